#pragma once
// The info window: a long text (the program's help text) in a read-only text box, and its printout.
//
// A fixed tool window, not in the task bar, shaded from light blue at the top to light grey at the
// bottom once LIESMICH_ANZEIGEN has filled it. "&Drucken" prints the whole text on the default printer
// in 12-point "Courier New" through printService(); meanwhile the window is shaded from grey to red and
// its caption ends in "DRUCKEN". Once the printing system has taken the job (the print service asks it
// off the event loop), the window rests 2 seconds (a single-shot timer), then turns plain grey, gets
// its caption back and emits printFinished. From the press to the end of the rest the window takes no
// input (an application-wide event filter drops what is meant for it) and a close waits for the end;
// the event loop goes on, so the recorder's timer keeps ticking and the window still paints. A failed
// print is reported in a German message box; the rest starts once the box has been confirmed.
// "Als &PDF speichern …" writes the same pages as a PDF file.

#include <QFont>
#include <QPointer>
#include <QString>

#include "print/print_service.h"
#include "ui/program_window.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brv {

// frm (form) + Info: the info window with the help text.
class frmInfo : public ProgramWindow {
  Q_OBJECT

 public:
  // Outer size in twips.
  static constexpr double kWidthTwips = 6255;
  static constexpr double kHeightTwips = 5730;
  // How long the window rests after a print, in milliseconds.
  static constexpr int kPrintRestMs = 2000;

  explicit frmInfo(QWidget* parent = nullptr);
  ~frmInfo() override;

  // The load handler: centres the window, hides the buttons that are not offered and shows Text2.
  void Form_Load();
  // Fills the window with `S`: caption, gradient background, text box, "&Drucken".
  void LIESMICH_ANZEIGEN(const QString& S);
  // "&Drucken": shades the window red, then in the next pass of the event loop prints the text and
  // rests 2 seconds; ends plain grey with the caption as before (printFinished). Returns at once.
  void cmdDruck_Click();
  // "Als &PDF speichern …" (and Ctrl+Shift+P): asks for a file name, then savePdf.
  void Pdf_Click();
  // Writes the text as "&Drucken" prints it (12-point "Courier New", as many A4 pages as it needs)
  // as a PDF file under `path`; on failure a German message and nothing under `path`. Not during a
  // print.
  bool savePdf(const QString& path);
  // The name the PDF question suggests in the documents folder: Brenvolat_Hilfe.pdf.
  static QString suggestedPdfPath();
  // The font of the printout and the PDF file.
  static QFont printFont();
  // "&Schliessen".
  void cmdUnload_Click();

  // True from "&Drucken" until the rest after the print is over: the window takes no input then.
  bool printing() const { return printing_; }
  // True during the rest after a print.
  bool resting() const { return resting_; }

 signals:
  // The print and its rest are over and the window is grey with its caption back.
  void printFinished();

 public:
  QPlainTextEdit* const Text1;
  QLineEdit* const Text2;
  QPushButton* const cmdDruck;
  QPushButton* const cmdUnload;
  QPushButton* const cmdZeitenPCein;
  QPushButton* const cmdLiesmich;
  QPushButton* const cmdBestellTxt;
  QPushButton* const cmdPdf;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintBackground(int from, int to);
  void print();
  void rest();
  void endPrint();

  bool printing_ = false;
  bool resting_ = false;
  bool closeAfterRest_ = false;
  QString caption_;  // the caption before the print
};

// The German text of a failed print, for the message box.
QString printFailureText(PrintOutcome outcome);

}  // namespace brv
