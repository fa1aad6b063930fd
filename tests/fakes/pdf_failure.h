#pragma once
// The failures every window's "Als PDF speichern" meets the same way, as rows of a data-driven window
// test: a folder the program cannot write into, and a PDF writer that fails half-way. Either way the
// window tells one German message that names the file, and the folder is as it was.
//
//   void pdfFailure_data() { fake::PdfFailureCase::addRows(); }
//   void pdfFailure() {
//     fake::ScopedPrinter printer;
//     fake::ScopedBoxes boxes;
//     fake::PdfFailureCase failure(printer.printer);
//     QVERIFY(!w->savePdf(failure.path("Name.pdf")));
//     failure.expectTold(boxes.boxes, "Die ... kann nicht als PDF gespeichert werden");
//   }

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "fakes/recording_boxes.h"
#include "fakes/recording_printer.h"

namespace brv::fake {

class PdfFailureCase {
 public:
  static void addRows() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("writer fails half-way") << false;
  }

  // Reads the row's column and prepares its failure.
  explicit PdfFailureCase(RecordingPrinter& printer) {
    QFETCH(bool, readOnlyFolder);
    folder_ = out_.path();
    if (readOnlyFolder) {
      QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      // The superuser writes into any folder of a normal file system; sysfs refuses even it.
      if (::geteuid() == 0) folder_ = QStringLiteral("/sys/kernel");
    } else {
      printer.failWith = PrintOutcome::JobFailed;
    }
    before_ = entries();
  }
  ~PdfFailureCase() {
    QFile::setPermissions(out_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  PdfFailureCase(const PdfFailureCase&) = delete;
  PdfFailureCase& operator=(const PdfFailureCase&) = delete;

  QString path(const QString& name) {
    path_ = QDir(folder_).filePath(name);
    return path_;
  }

  // One message starting with `start` and naming the file; no file, the folder unchanged.
  void expectTold(const RecordingBoxes& boxes, const QString& start) const {
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QVERIFY2(boxes.shown[0].text.startsWith(start), qPrintable(boxes.shown[0].text));
    QVERIFY(boxes.shown[0].text.contains(path_));
    QVERIFY(!QFile::exists(path_));
    QCOMPARE(entries(), before_);
  }

 private:
  QStringList entries() const {
    return QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir out_;
  QString folder_;
  QString path_;
  QStringList before_;
};

}  // namespace brv::fake
