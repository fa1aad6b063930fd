#include "ui/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <map>
#include <utility>

#include "ui/installed_or_real.h"

namespace brv {
namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void show(const QString& text, const QString& title, MsgIcon icon, std::function<void()> closed) override {
    makeBox(text, title, icon, std::move(closed))->show();
  }

  void showSingle(const QString& key, const QString& text, const QString& title, MsgIcon icon) override {
    QPointer<QMessageBox>& open = single_[key];
    if (open && open->isVisible()) {
      open->raise();
      open->activateWindow();
      return;
    }
    open = makeBox(text, title, icon, {});
    open->show();
  }

 private:
  // A box not yet shown. It lives on its own: shown without a nested event loop, deleted once it is
  // closed.
  static QMessageBox* makeBox(const QString& text, const QString& title, MsgIcon icon,
                              std::function<void()> closed) {
    auto* box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(title);
    // Texts hold paths and user names: shown exactly as they are, never read as markup (a folder
    // named "<b>" would otherwise turn bold and swallow double spaces and line breaks).
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    // Ctrl+C puts the title and the text on the clipboard, so that a path or a message shown in a
    // box can be pasted elsewhere.
    auto* copy = new QShortcut(QKeySequence::Copy, box);
    QObject::connect(copy, &QShortcut::activated, box, [box] {
      const QString line = QStringLiteral("---------------------------\n");
      QGuiApplication::clipboard()->setText(line + box->windowTitle() + QLatin1Char('\n') + line +
                                            box->text() + QLatin1Char('\n') + line);
    });
    switch (icon) {
      case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
      case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
      case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    }
    // OK, Escape and the window's close box all end in finished.
    if (closed)
      QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    return box;
  }

  // The open box of each key of showSingle; a deleted box leaves a null pointer.
  std::map<QString, QPointer<QMessageBox>> single_;
};

constinit InstalledOrReal<MessageBoxes, QtMessageBoxes> programWide;

}  // namespace

void MessageBoxes::showSingle(const QString&, const QString& text, const QString& title, MsgIcon icon) {
  show(text, title, icon);
}

MessageBoxes& messageBoxes() {
  return programWide.get();
}

void setMessageBoxes(MessageBoxes* boxes) {
  programWide.install(boxes);
}

}  // namespace brv
