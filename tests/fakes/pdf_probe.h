#pragma once
// Reading a PDF file in window tests with the poppler tools: its text, its page count, and what on
// its pages a PostScript printer path cannot carry.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace brv::fake {

// The text of the PDF at `path` (pdftotext -layout), empty when it cannot be read.
inline QString pdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages pdfinfo reads, -1 when it cannot read the file.
inline int pdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What in the PDF at `path` would make a PostScript step (a PostScript printer, Debian's PDF printer)
// turn the page into one picture, or blur it: pictures with an alpha mask (/SMask n 0 R), graphics states
// with an opacity below 1 (/ca, /CA), JPEG-compressed pictures (/DCTDecode). Qt writes the object
// dictionaries uncompressed, so they are found as text. Empty when there is none.
inline QStringList paperFaults(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("unreadable")};
  const QByteArray pdf = f.readAll();
  QStringList faults;
  // Qt's graphics state names "/SMask /None", no mask; a picture's mask is a reference ("/SMask 7 0 R").
  static const QRegularExpression mask(QStringLiteral("/SMask\\s+\\d"));
  if (mask.match(QString::fromLatin1(pdf)).hasMatch()) faults << QStringLiteral("alpha mask");
  if (pdf.contains("/DCTDecode")) faults << QStringLiteral("JPEG picture");
  static const QRegularExpression opacity(QStringLiteral("/(ca|CA) +(0(\\.\\d*)?|\\.\\d+)\\b"));
  if (opacity.match(QString::fromLatin1(pdf)).hasMatch()) faults << QStringLiteral("opacity below 1");
  return faults;
}

}  // namespace brv::fake
