// The program's real message box: its text is shown as it is, never as markup.

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "ui/message_box.h"

using namespace brv;

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void textLooksLikeMarkupButIsShownUnchanged() {
    // A program folder whose name holds tags, double spaces and the box's line breaks.
    const QString text =
        QStringLiteral("Pfad:  /home/a/<b>fett</b> <i>x</i>/\r\n       Version   4.3.23\nEnde");
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QMessageBox* box = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
      }
      if (!box) return;
      // The label that draws the text is what the user sees.
      for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().contains(QStringLiteral("Pfad"))) {
          seen = true;
          shownText = label->text();
          format = label->textFormat();
        }
      }
      box->accept();
    });
    messageBoxes().show(text, QStringLiteral("Brenvolat    -    INFO"), MsgIcon::Information);
    QVERIFY(seen);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownText, text);
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
