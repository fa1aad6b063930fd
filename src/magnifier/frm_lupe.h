#pragma once
// The day magnifier: three hours of three days of one month at minute resolution, with a measuring
// line that follows the pointer and measures the span between two presses.
//
// lupenform stores its eight arguments, reads the three days from the year log file and redraws the
// whole canvas (twips, 30 twips per minute column), then shows the window next to the month window
// (its anchor). The window is a fixed tool window; its four arrow buttons move by an hour or a day
// within the month, cmdFocus (below the visible chart) only holds the keyboard focus.
//
// The year log file is only ever opened for reading: a missing file, and the part of a short file
// beyond its end, read as zero bytes (no bars). The magnifier never creates a file.

#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

#include "evaluation/lupe_core.h"
#include "shared/file_system.h"
#include "ui/program_window.h"
#include "ui/viewer_links.h"

class QPushButton;

namespace brv {

// frm (form) + Lupe (magnifying glass): the day magnifier.
class frmLupe : public ProgramWindow {
  Q_OBJECT

 public:
  explicit frmLupe(FileSystem& files, QWidget* parent = nullptr);
  ~frmLupe() override;

  // The window whose outer top-left corner x1 and y1 are measured from (the month window). Without
  // one they are measured from the screen's corner.
  void setAnchor(QWidget* anchor) { anchor_ = anchor; }

  void lupenform(int x1, int y1, int tag, int std, int a_m, int jahr, int tim, const std::string& uhr_dat);
  void lupenform(const LupenArgs& a) { lupenform(a.x1, a.y1, a.tag, a.std, a.a_m, a.jahr, a.tim, a.uhr_dat); }
  // Focus to cmdFocus and a redraw with the stored arguments: wipes lines, marks and span.
  void curs_löschen();

  void cmdStdZurück_Click();
  void cmdStdVor_Click();
  void cmdtag_zurück_Click();
  void cmdtag_vor_Click();
  // Pointer move and press at (x, y) twips of the canvas.
  void Form_MouseMove(double x, double y);
  void Form_MouseDown(double x, double y);

  // The arguments of the last lupenform call (std limited, x1/y1 as the pointer moves left them).
  const LupenArgs& stored() const { return stored_; }
  const lupe::Measure& measure() const { return measure_; }
  // The canvas colours saved under the moving line, top to bottom, one per pixel row it covers.
  const std::vector<Colour>& LinienGrund() const { return linienGrund_; }

  QPushButton* const cmdStdZurück;
  QPushButton* const cmdStdVor;
  QPushButton* const cmdtag_zurück;
  QPushButton* const cmdtag_vor;
  QPushButton* const cmdFocus;

 signals:
  // The window closes (its close box, or closed by the month window).
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  // The window's description for screen readers: days, hours and the measured span (< 0: none).
  void describe(int middleDay, int middleHour, int span);
  void place();
  void fitOuterSize();
  void watchFrame();
  void drawBars(int d);
  void buttonStep(int LupenArgs::*field, int value);
  // First and last pixel row of the measuring line.
  int lineFirstRow() const;
  int lineLastRow() const;

  FileSystem& files_;
  QPointer<QWidget> anchor_;
  LupenArgs stored_;
  lupe::Measure measure_;
  std::vector<Colour> linienGrund_;
  QSize frameExtra_;  // the window manager's frame around the canvas, in pixels
  QPoint placedAt_;   // where lupenform put the window's outer top-left corner
  QTimer frameWatch_;
  int frameTries_ = 0;
  static constexpr int kFrameTries = 40;
};

}  // namespace brv
