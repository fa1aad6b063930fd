#pragma once
// The info window: a long text (the program's help text) in a read-only text box, and its printout.
//
// A fixed tool window, not in the task bar, shaded from light blue at the top to light grey at the
// bottom once LIESMICH_ANZEIGEN has filled it. "&Drucken" prints the whole text on the default printer
// in 12-point "Courier New" through printService(); meanwhile the window is shaded from grey to red and
// its caption ends in "DRUCKEN". After the print the window waits 2 seconds without taking input (the
// event loop goes on, so the recorder's timer keeps ticking and the window still paints), then turns
// plain grey and gets its caption back. A failed print is reported in a German message box.

#include <QPointer>
#include <QString>

#include "print/print_service.h"
#include "ui/program_window.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brv {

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
  // "&Drucken": prints the text, rests 2 seconds, ends plain grey with the caption as before.
  void cmdDruck_Click();
  // "&Schliessen".
  void cmdUnload_Click();

  // True during the rest after a print: the window takes no input then.
  bool resting() const { return resting_; }

  QPlainTextEdit* const Text1;
  QLineEdit* const Text2;
  QPushButton* const cmdDruck;
  QPushButton* const cmdUnload;
  QPushButton* const cmdZeitenPCein;
  QPushButton* const cmdLiesmich;
  QPushButton* const cmdBestellTxt;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintBackground(int from, int to);
  void rest();

  bool printing_ = false;
  bool resting_ = false;
  bool closeAfterRest_ = false;
};

// The German text of a failed print, for the message box.
QString printFailureText(PrintOutcome outcome);

}  // namespace brv
