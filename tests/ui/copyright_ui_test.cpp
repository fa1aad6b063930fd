// The author label and the about box.

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "canvas/canvas_widget.h"
#include "fakes/recording_boxes.h"
#include "info/copyright_ui.h"
#include "shared/settings.h"
#include "ui/message_box.h"

namespace brv {

using fake::RecordingBoxes;

class CopyrightUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Var_Setzen("/opt/brenvolat"); }

  void labelSizeInPixelAndTwipWindows_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("tpp");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("pixels, 96 dpi") << int(ScaleUnit::Pixels) << 15.0 << 12.0 << 72.0
                                    << QRect(12, 72, 64, 14);
    QTest::newRow("twips, 96 dpi") << int(ScaleUnit::Twips) << 15.0 << 180.0 << 1080.0
                                   << QRect(12, 72, 64, 14);
    // 960 / 12 = 80, 210 / 12 = 17.5, which goes to the even 18.
    QTest::newRow("pixels, 120 dpi") << int(ScaleUnit::Pixels) << 12.0 << 15.0 << 90.0
                                     << QRect(15, 90, 80, 18);
  }

  void labelSizeInPixelAndTwipWindows() {
    QFETCH(int, unit);
    QFETCH(double, tpp);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QRect, expected);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("lblCopyRight"), &window);
    label->setObjectName(QStringLiteral("lblCopyRight"));
    CR_Label(window, left, top, static_cast<ScaleUnit>(unit), tpp);
    QCOMPARE(label->geometry(), expected);
  }

  void labelOnACanvasWindowTakesItsUnit() {
    CanvasWidget window;
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("lblCopyRight"));
    window.canvas().setScaleUnit(ScaleUnit::Twips);
    CR_Label(window, 180, 1080);
    QCOMPARE(label->geometry(), QRect(12, 72, 64, 14));
    window.canvas().setScaleUnit(ScaleUnit::Pixels);
    CR_Label(window, 20, 30);
    QCOMPARE(label->geometry(), QRect(20, 30, 64, 14));
  }

  void labelLooks() {
    QWidget window;
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("lblCopyRight"));
    CR_Label(window, 0, 0, ScaleUnit::Pixels, 15.0);
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->toolTip(), QStringLiteral("  Info  "));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(200, 255, 255));
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
  }

  void labelMissingChangesNothing() {
    QWidget window;
    auto* other = new QLabel(QStringLiteral("x"), &window);
    other->setGeometry(1, 2, 3, 4);
    CR_Label(window, 100, 100, ScaleUnit::Pixels, 15.0);
    QCOMPARE(other->geometry(), QRect(1, 2, 3, 4));
    QCOMPARE(other->text(), QStringLiteral("x"));
  }

  void infoBoxShowsFifteenLinesWithoutIcon() {
    RecordingBoxes boxes;
    setMessageBoxes(&boxes);
    CR_Info();
    setMessageBoxes(nullptr);
    QCOMPARE(boxes.shown.size(), 1);
    const auto& box = boxes.shown.front();
    QCOMPARE(box.title, QStringLiteral("Brenvolat               - INFO -"));
    QCOMPARE(box.icon, MsgIcon::None);
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 16);  // fifteen lines, each ended by a line break
    QCOMPARE(lines[0], QStringLiteral("Das Programm  Brenvolat  1.0\"  ermittelt automatisch die  "));
    QCOMPARE(lines[4], QStringLiteral("   Diese Zeiten werden in einer Monatsübersicht "));
    QVERIFY(lines[15].isEmpty());
  }
};

}  // namespace brv

QTEST_MAIN(brv::CopyrightUiTest)
#include "copyright_ui_test.moc"
