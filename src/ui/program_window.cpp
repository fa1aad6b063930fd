#include "ui/program_window.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>

#include "canvas/font_names.h"
#include "canvas/twips.h"
#include "ui/viewer_links.h"
#include "ui/window_hints.h"

namespace brv {

namespace {

TaskbarHint installedTaskbarHint = nullptr;

Qt::WindowFlags flagsOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::FixedDialog:
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    case WindowKind::FixedToolWindow:
      return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::MSWindowsFixedSizeDialogHint;
    case WindowKind::Borderless:
      return Qt::Tool | Qt::FramelessWindowHint;
  }
  return Qt::Window;
}

}  // namespace

void setTaskbarHint(TaskbarHint hint) {
  installedTaskbarHint = hint;
}

TaskbarHint taskbarHint() {
  return installedTaskbarHint;
}

ProgramWindow::ProgramWindow(WindowKind kind, QWidget* parent) : CanvasWidget(parent), kind_(kind) {
  useMetricCompatibleFonts();
  setWindowFlags(flagsOf(kind));

  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, [this] {
    if (cancel_) {
      if (cancel_->isEnabled()) cancel_->click();
    } else if (closesOnEscape_) {
      close();
    }
  });
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), this);
    connect(enter, &QShortcut::activated, this, [this] {
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      QPushButton* target = focused && focused->isVisible() ? focused : default_.data();
      if (target && target->isEnabled()) target->click();
    });
  }
}

ProgramWindow::~ProgramWindow() = default;

void ProgramWindow::setOuterSizeTwips(double width, double height) {
  setFixedSize(twipSize(width, height, tppX()));
  // A hidden window hears of its new size only when it is shown; a window that draws before that
  // (its load handler) needs the canvas at the new size now.
  canvas().resize(size());
}

void ProgramWindow::centreOnScreen(double upTwips) {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  move(area.x() + (area.width() - width()) / 2,
       area.y() + (area.height() - height()) / 2 - twipsToPixels(upTwips, tppY()));
}

void ProgramWindow::moveToTwips(double left, double top) {
  move(twipsToPixels(left, tppX()), twipsToPixels(top, tppY()));
}

void ProgramWindow::place(QWidget* control, double left, double top, double width, double height) const {
  control->setGeometry(twipsToPixels(left, tppX()), twipsToPixels(top, tppY()), twipsToPixels(width, tppX()),
                       twipsToPixels(height, tppY()));
}

void ProgramWindow::adopt(QWidget* control, const char* name) {
  control->setObjectName(QString::fromUtf8(name));
  control->setAttribute(Qt::WA_NoMousePropagation, true);
}

QString ProgramWindow::accessibleCaption(const QString& caption) {
  QString text = caption;
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.simplified();
}

void ProgramWindow::name(QWidget* control, const QString& accessibleName, const QString& description) {
  control->setAccessibleName(accessibleName);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
}

QPushButton* ProgramWindow::addButton(const char* name, const QString& caption) {
  auto* b = addControl<QPushButton>(name, caption);
  b->setAccessibleName(accessibleCaption(caption));
  return b;
}

QLabel* ProgramWindow::addLabel(const char* name, const QString& caption) {
  auto* l = addControl<QLabel>(name, caption);
  l->setAccessibleName(accessibleCaption(caption));
  return l;
}

void ProgramWindow::showEvent(QShowEvent* event) {
  // Tool windows and borderless windows stay out of the task bar. The hint must be on the window
  // before the window manager sees it mapped, which happens right after this event.
  if (kind_ != WindowKind::FixedDialog && !event->spontaneous() && windowHandle() && installedTaskbarHint)
    installedTaskbarHint(*windowHandle());
  CanvasWidget::showEvent(event);
}

void ProgramWindow::bringToFront() {
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

}  // namespace brv

namespace brv {

ViewerLinks& noViewerLinks() {
  static ViewerLinks none;
  return none;
}

}  // namespace brv
