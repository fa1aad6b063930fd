// The figures log of long test runs: it writes only into a regular file named by an absolute path,
// never through a link or into a FIFO, and its figures follow what the program holds (canvases,
// their replay records, running timers).

#include "app/figures_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <map>

#include "canvas/canvas_widget.h"

using namespace brv;

namespace {

const QDateTime kNow(QDate(2026, 11, 21), QTime(12, 0));

// The name=value pairs of a figures line.
std::map<QString, long> pairsOf(const QString& line) {
  std::map<QString, long> pairs;
  for (const QString& part : line.split(QLatin1Char(' ')).mid(1)) {
    const auto kv = part.split(QLatin1Char('='));
    if (kv.size() == 2) pairs[kv[0]] = kv[1].toLong();
  }
  return pairs;
}

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class FiguresLogTest : public QObject {
  Q_OBJECT

 private slots:
  void pathFromEnvironment_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("path");
    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("relative") << QByteArray("figures.log") << QString();
    QTest::newRow("absolute") << QByteArray("/tmp/x/figures.log") << QStringLiteral("/tmp/x/figures.log");
  }
  void pathFromEnvironment() {
    QFETCH(QByteArray, value);
    QFETCH(QString, path);
    if (value.isNull())
      ::unsetenv(FiguresLog::kVariable);
    else
      ::setenv(FiguresLog::kVariable, value.constData(), 1);
    QCOMPARE(QString::fromStdString(FiguresLog::pathFromEnvironment()), path);
    ::unsetenv(FiguresLog::kVariable);
  }

  void appendsLinesToARegularFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figures.log"));
    FiguresLog log(path.toStdString(), {});
    QVERIFY(log.active());
    QVERIFY(log.append(kNow));
    QVERIFY(log.append(kNow.addSecs(3600)));
    const QList<QByteArray> lines = contents(path).split('\n');
    QCOMPARE(lines.size(), 3);  // two lines and the empty rest after the last line break
    QVERIFY(lines[0].startsWith("2026-11-21T12:00:00 widgets="));
    QVERIFY(lines[1].startsWith("2026-11-21T13:00:00 widgets="));
    struct stat st {};
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
  }

  void refusesWhatIsNoRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a file") << QStringLiteral("link");
    QTest::newRow("a FIFO nobody reads") << QStringLiteral("fifo");
    QTest::newRow("a directory") << QStringLiteral("dir");
    QTest::newRow("a missing folder") << QStringLiteral("missing");
  }
  void refusesWhatIsNoRegularFile() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    {
      QFile f(target);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("kept\n");
    }
    QString path = dir.filePath(QStringLiteral("figures.log"));
    if (kind == QLatin1String("link")) QVERIFY(QFile::link(target, path));
    if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    if (kind == QLatin1String("dir")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("figures.log")));
    if (kind == QLatin1String("missing")) path = dir.filePath(QStringLiteral("no/figures.log"));
    FiguresLog log(path.toStdString(), {});
    QElapsedTimer took;
    took.start();
    QVERIFY(!log.append(kNow));
    QVERIFY(!log.append(kNow));
    QVERIFY(took.elapsed() < 2000);  // a FIFO without a reader does not hold the program
    QCOMPARE(contents(target), QByteArray("kept\n"));
  }

  void unsetDoesNothing() {
    FiguresLog log({}, {});
    QVERIFY(!log.active());
    QVERIFY(!log.append(kNow));
  }

  // The figures follow the program's state: a canvas and what its record holds, a timer on a
  // window's child and one on an extra root, counted while they run.
  void figuresFollowTheProgram() {
    QObject extra;
    QTimer extraTimer(&extra);
    FiguresLog log({}, [&extra] { return std::vector<QObject*>{&extra}; });
    const auto before = pairsOf(log.figuresLine(kNow));

    CanvasWidget window;
    window.resize(200, 100);
    window.canvas().cls();
    for (int i = 0; i < 5; ++i) window.canvas().line(100 * i, 0, 100 * i + 500, 700, 0x0000FF);
    window.canvas().print(QStringLiteral("Text"));
    QTimer windowTimer(&window);
    windowTimer.start(60000);
    extraTimer.start(60000);

    const auto during = pairsOf(log.figuresLine(kNow));
    QCOMPARE(during.at(QStringLiteral("canvases")), before.at(QStringLiteral("canvases")) + 1);
    QCOMPARE(during.at(QStringLiteral("widgets")), before.at(QStringLiteral("widgets")) + 1);
    QVERIFY(during.at(QStringLiteral("ops")) >= before.at(QStringLiteral("ops")) + 5);
    QCOMPARE(during.at(QStringLiteral("texts")), before.at(QStringLiteral("texts")) + 1);
    QCOMPARE(during.at(QStringLiteral("timers")), before.at(QStringLiteral("timers")) + 2);

    windowTimer.stop();
    extraTimer.stop();
    QCOMPARE(pairsOf(log.figuresLine(kNow)).at(QStringLiteral("timers")),
             before.at(QStringLiteral("timers")));
  }
};

QTEST_MAIN(FiguresLogTest)
#include "figures_log_test.moc"
