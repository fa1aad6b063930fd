// The program's real message box: its text is shown as it is, never as markup; it is shown without a
// nested event loop and runs what waits for the user's confirmation once it is closed. A test's
// stand-in takes its place while installed.

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "fakes/recording_boxes.h"
#include "ui/message_box.h"

using namespace brv;

namespace {

// The message box on the screen, if there is one.
QMessageBox* openBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  }
  return nullptr;
}

int openBoxes() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) ++n;
  }
  return n;
}

}  // namespace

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
      QMessageBox* box = openBox();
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
    QTRY_VERIFY(seen);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownText, text);
  }

  // The call returns while the box is open; the callback runs once, when the box is confirmed (OK,
  // Escape or the close box alike), and the box is gone afterwards.
  void returnsAtOnceAndTellsWhenClosed_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void returnsAtOnceAndTellsWhenClosed() {
    QFETCH(int, how);
    int closed = 0;
    messageBoxes().show(QStringLiteral("Kann datei  /x  nicht finden"), kAppTitle, MsgIcon::None,
                        [&closed] { ++closed; });
    QPointer<QMessageBox> box = openBox();
    QVERIFY(box);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(closed, 0);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    if (how == 0) box->button(QMessageBox::Ok)->click();
    if (how == 1) QTest::keyClick(box, Qt::Key_Escape);
    if (how == 2) box->close();
    QCOMPARE(closed, 1);
    QTRY_VERIFY(!box);
    QCOMPARE(closed, 1);
  }

  void ctrlCCopiesTitleAndText() {
    messageBoxes().show(QStringLiteral("Pfad:  /home/a"), QStringLiteral("FEHLER"), MsgIcon::Critical);
    QPointer<QMessageBox> box = openBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(box));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QString line = QStringLiteral("---------------------------\n");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             line + QStringLiteral("FEHLER\n") + line + QStringLiteral("Pfad:  /home/a\n") + line);
    box->accept();
    QTRY_VERIFY(!box);
  }

  // A test's stand-in takes every box while it is installed and shows none; once it is removed the
  // real boxes are back, the same as before: the box of a key it had open is still known and
  // brought to the front instead of a second one.
  void standInTakesTheBoxesAndTheRealOnesComeBackUnchanged() {
    messageBoxes().showSingle(QStringLiteral("info"), QStringLiteral("erste"));
    QPointer<QMessageBox> box = openBox();
    QVERIFY(box);
    {
      fake::ScopedBoxes standIn;
      messageBoxes().showSingle(QStringLiteral("info"), QStringLiteral("zweite"));
      messageBoxes().show(QStringLiteral("dritte"));
      QCOMPARE(standIn.boxes.shown.size(), std::size_t(2));
      QCOMPARE(standIn.boxes.shown[0].text, QStringLiteral("zweite"));
      QCOMPARE(openBoxes(), 1);
    }
    messageBoxes().showSingle(QStringLiteral("info"), QStringLiteral("vierte"));
    QCOMPARE(openBoxes(), 1);
    QCOMPARE(box->text(), QStringLiteral("erste"));
    box->accept();
    QTRY_VERIFY(!box);
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
