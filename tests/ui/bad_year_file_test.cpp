// Bad year log files never crash a viewer. A seeded property test: every reader of the year file
// is given real files of random length (0 to 600,000 bytes) and random content, a directory in
// the file's place, and files whose reads start failing part-way (the disk turns unreadable; the
// tests run as root, for whom a mode never makes a file unreadable, so the failure is injected
// behind the real file system). Run under AddressSanitizer, a reader that reads or writes out of
// bounds ends the test. Each reader must write nothing (no file created, written or removed, the
// file's bytes unchanged) and draw exactly the sums of what could be read.
//
// A new reader is one more entry in readers(): a name and a function that runs it on the file of a
// case and returns the texts it drew plus the texts that case should draw. BRV_SEED and
// BRV_CASES choose another seed and more cases.

#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "canvas/twip_canvas.h"
#include "evaluation/month_core.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "magnifier/frm_lupe.h"
#include "month/frm_grafik.h"
#include "month/month_chart.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "year/frm_dia.h"

using namespace brv;
namespace stdfs = std::filesystem;

namespace {

// One bad file: its bytes (or a directory), and after how many reads the disk fails (-1: never).
struct Case {
  int year = 2026, month = 1, day = 1;
  std::vector<std::uint8_t> bytes;
  bool directory = false;
  int readsBeforeFailure = -1;
  std::string describe() const {
    return "year " + std::to_string(year) + " month " + std::to_string(month) + " day " +
           std::to_string(day) +
           (directory ? ", a directory" : ", " + std::to_string(bytes.size()) + " bytes") +
           (readsBeforeFailure >= 0 ? ", reads fail after " + std::to_string(readsBeforeFailure) : "");
  }
  // Whether the n-th read (from 1) of a reader succeeds.
  bool readable(int n) const { return !directory && (readsBeforeFailure < 0 || n <= readsBeforeFailure); }
  // Day `dayOfYear` as a reader should see it: the bytes, 0 beyond the end.
  DayBlock block(int dayOfYear) const {
    DayBlock b{};
    for (int k = 0; k < kMinutesPerDay; ++k) {
      const std::size_t at = dayOffset(dayOfYear) + static_cast<std::size_t>(k);
      b[static_cast<std::size_t>(k)] = at < bytes.size() ? bytes[at] : 0;
    }
    return b;
  }
};

// The real file system for reading; every attempt to change a file is counted and refused. Reads
// fail with an I/O error once a case's reads are used up.
class ReadOnlyFiles final : public FileSystem {
 public:
  explicit ReadOnlyFiles(const Case& c) : case_(c) {}
  int changes = 0;

  bool exists(const std::string& path) override { return real_.exists(path); }
  IoStatus createZeroFile(const std::string&, std::uint64_t) override { return refuse(); }
  IoStatus orByte(const std::string&, std::uint64_t, std::uint8_t) override { return refuse(); }
  IoStatus removeFile(const std::string&) override { return refuse(); }
  std::unique_ptr<ReadableFile> openForReading(const std::string& path, IoStatus& status) override {
    auto file = real_.openForReading(path, status);
    if (!file) return nullptr;
    return std::make_unique<Failing>(std::move(file), case_, reads_);
  }

 private:
  IoStatus refuse() {
    ++changes;
    return IoStatus::failure("Read-only file system");
  }
  class Failing final : public ReadableFile {
   public:
    Failing(std::unique_ptr<ReadableFile> f, const Case& c, int& reads)
        : f_(std::move(f)), c_(c), reads_(reads) {}
    IoStatus read(std::uint64_t offset, std::span<std::uint8_t> out) override {
      ++reads_;
      if (c_.readsBeforeFailure >= 0 && reads_ > c_.readsBeforeFailure)
        return IoStatus::failure("Input/output error");
      return f_->read(offset, out);
    }

   private:
    std::unique_ptr<ReadableFile> f_;
    const Case& c_;
    int& reads_;
  };
  PosixFileSystem real_;
  const Case& case_;
  int reads_ = 0;
};

QStringList textsDrawn(const TwipCanvas& canvas) {
  QStringList out;
  for (const DrawOp& op : canvas.drawOps())
    if (op.kind == DrawOp::Kind::Text) out << op.text;
  out.sort();
  return out;
}

// The texts a row shows for a day's sums: the first always, the other two when not 0.
void addDaySumTexts(QStringList& out, const SeriesCounts& s) {
  out << QString::fromStdString(daySumText(s.pcAn));
  if (s.tasteMaus != 0) out << QString::fromStdString(daySumText(s.tasteMaus));
  if (s.online != 0) out << QString::fromStdString(daySumText(s.online));
}

struct Outcome {
  QStringList drawn, expected;
};

struct Reader {
  const char* name;
  std::function<Outcome(FileSystem&, const std::string& progPfad, const Case&)> run;
};

// The month chart's loader: every day of the month, the day sums of days with the computer on,
// the three month sums.
Outcome monthChart(FileSystem& files, const std::string&, const Case& c) {
  fake::FakeClock clock;
  clock.t = {c.year, c.month, c.day, 12, 0, 0};
  MonthState state;
  state.GrafJahr = c.year;
  state.GrafMonat = c.month;
  TwipCanvas canvas(QSize(735, 556));
  MonthChart chart(state, canvas, files, clock);
  chart.GRAFIK();
  canvas.setRecording(true);
  chart.DATEILESEN();

  Outcome o;
  o.drawn = textsDrawn(canvas);
  SeriesCounts month;
  const int before = daysBeforeMonth(c.year, c.month);
  for (int d = 1; d <= daysInMonth(c.year, c.month); ++d) {
    if (!c.readable(d)) continue;
    const SeriesCounts s = daySums(walkDay(c.block(before + d), ZeroByte::ClearsPair));
    if (s.pcAn == 0) continue;
    addDaySumTexts(o.expected, s);
    month.add(s);
  }
  for (int m : {month.pcAn, month.tasteMaus, month.online})
    o.expected << QString::fromStdString(monthSumText(m));
  o.expected.sort();
  return o;
}

// The month window's refresh of today's row, after a load of the same month.
Outcome refresh(FileSystem& files, const std::string&, const Case& c) {
  fake::FakeClock clock;
  clock.t = {c.year, c.month, c.day, 12, 0, 0};
  fake::FakeUserName user;
  frmGrafik window(files, clock, user);
  window.Form_Load();
  // The load used up its reads; the refresh's one read is the next.
  const int loadReads = daysInMonth(c.year, c.month);
  window.canvas().setRecording(true);
  window.AKT_DATUM_LS();
  Outcome o;
  o.drawn = textsDrawn(window.canvas());
  if (c.readable(loadReads + 1)) {
    const SeriesCounts s =
        daySums(walkDay(c.block(daysBeforeMonth(c.year, c.month) + c.day), ZeroByte::KeepsPair));
    if (s.pcAn != 0) addDaySumTexts(o.expected, s);
  }
  o.expected.sort();
  window.close();
  return o;
}

// The magnifier and the year window draw bars and statistics, not the day sums: for them the case
// checks that they neither crash nor write; what they draw of a file is their own window tests'.
Outcome magnifier(FileSystem& files, const std::string& progPfad, const Case& c) {
  frmLupe lupe(files);
  lupe.lupenform(0, 0, c.day, 11, c.month, c.year, daysInMonth(c.year, c.month),
                 Jahresdatei(progPfad, c.year));
  lupe.close();
  return {};
}

Outcome yearWindow(FileSystem& files, const std::string&, const Case& c) {
  fake::FakeClock clock;
  clock.t = {c.year, c.month, c.day, 12, 0, 0};
  frmDia dia(files, clock);
  dia.Form_Load();
  QSignalSpy ended(&dia, &frmDia::readEnded);
  dia.VAR_ANMELDEN(c.year);
  // The read goes on in the event loop; the window is closed once it has read the whole year.
  if (dia.reading() && !ended.wait(10000)) QTest::qFail("the year read did not end", __FILE__, __LINE__);
  dia.close();
  return {};
}

// Every viewer that reads the year file.
std::vector<Reader> readers() {
  return {
      {"month chart", monthChart},
      {"refresh of today's row", refresh},
      {"magnifier", magnifier},
      {"year window", yearWindow},
  };
}

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A random bad case. Lengths favour the edges: empty, a part of a day, whole days, the full size,
// beyond it.
Case randomCase(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Case c;
  c.year = pick(1999, 2101);
  c.month = pick(1, 12);
  c.day = pick(1, daysInMonth(c.year, c.month));
  const int kind = pick(0, 9);
  if (kind == 0) {
    c.directory = true;
    return c;
  }
  static const int edges[] = {0, 1, 1439, 1440, 1441, 525'600, 527'040, 555'554, 555'555, 600'000};
  const int length = kind == 1 ? edges[pick(0, 9)] : pick(0, 600'000);
  c.bytes.resize(static_cast<std::size_t>(length));
  const int content = pick(0, 2);  // any byte; only written flag values; every bit set
  static const std::uint8_t written[] = {0, 16, 48, 80, 112, 144, 176, 208, 240};
  for (auto& b : c.bytes)
    b = content == 0 ? static_cast<std::uint8_t>(pick(0, 255)) : content == 1 ? written[pick(0, 8)] : 0xFF;
  if (pick(0, 3) == 0) c.readsBeforeFailure = pick(0, 31);
  return c;
}

}  // namespace

class BadYearFileTest : public QObject {
  Q_OBJECT

 private slots:
  void noReaderCrashesWritesOrDrawsWhatIsNotThere() {
    const unsigned seed = static_cast<unsigned>(envInt("BRV_SEED", 20261213));
    const int cases = envInt("BRV_CASES", 24);
    qInfo("seed %u, %d cases per reader (BRV_SEED, BRV_CASES)", seed, cases);
    char tmpl[] = "/tmp/brv-badfile-XXXXXX";
    QVERIFY(::mkdtemp(tmpl));
    const stdfs::path dir = tmpl;
    const std::string progPfad = dir.string() + "/";
    Var_Setzen(dir.string());
    QCOMPARE(Var_Deklar().ProgPfad, progPfad);
    fake::ScopedBoxes boxes;

    std::mt19937 rng(seed);
    for (const Reader& reader : readers()) {
      for (int i = 0; i < cases; ++i) {
        const Case c = randomCase(rng);
        const std::string path = Jahresdatei(progPfad, c.year);
        stdfs::remove_all(path);
        if (c.directory) {
          stdfs::create_directory(path);
        } else {
          std::ofstream(path, std::ios::binary)
              .write(reinterpret_cast<const char*>(c.bytes.data()),
                     static_cast<std::streamsize>(c.bytes.size()));
        }
        const QByteArray what = (QString(reader.name) + ", case " + QString::number(i) + ": " +
                                 QString::fromStdString(c.describe()))
                                    .toUtf8();
        ReadOnlyFiles files(c);
        const Outcome o = reader.run(files, progPfad, c);
        QVERIFY2(files.changes == 0, what.constData());
        if (!c.directory) {
          std::ifstream in(path, std::ios::binary);
          const std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(in)),
                                                std::istreambuf_iterator<char>());
          QVERIFY2(after == c.bytes, what.constData());
        }
        QVERIFY2(o.drawn == o.expected, (what + "\ndrawn:    " + o.drawn.join('|').toUtf8() +
                                         "\nexpected: " + o.expected.join('|').toUtf8())
                                            .constData());
        stdfs::remove_all(path);
      }
    }
    // Every failed read was told, never silently drawn as data.
    QVERIFY(!boxes.boxes.shown.empty());
    stdfs::remove_all(dir);
  }
};

QTEST_MAIN(BadYearFileTest)
#include "bad_year_file_test.moc"
