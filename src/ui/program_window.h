#pragma once
// The base of every window of the program: a CanvasWidget whose size, position and controls are
// given in twips.
//
// A window says what kind of window it is (the month window's fixed dialog, a small tool window,
// a borderless window), gives its outer size in twips, centres itself on the screen, creates its
// controls as typed members (addButton, addLabel, addControl) and places them in twips of its inner
// area (place). Escape clicks its cancel button; Enter clicks the button that has the focus, else
// its default button. The base knows no particular window's title bar: a window that carries the
// program's colour caption bar puts it up itself (FarbCapt3::attach).
//
// All twip values go through twipsToPixels (canvas/twips.h) at the window's own twips per pixel:
// the screen's, or the fixed value of setTwipsPerPixel (tests lay windows out as on a 120-dpi
// screen that way).

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <utility>

#include "canvas/canvas_widget.h"
#include "shared/colour.h"

namespace brv {

enum class WindowKind {
  // A fixed window with a frame and without maximise and minimise buttons, shown in the task bar.
  FixedDialog,
  // A fixed tool window: small caption with a close box only, not in the task bar.
  FixedToolWindow,
  // No caption and no border, not in the task bar.
  Borderless,
};

class ProgramWindow : public CanvasWidget {
  Q_OBJECT

 public:
  explicit ProgramWindow(WindowKind kind, QWidget* parent = nullptr);
  ~ProgramWindow() override;

  WindowKind kind() const { return kind_; }

  // Twips per pixel of the window's layout, across and down.
  double tppX() const { return canvas().twipsPerPixelX(); }
  double tppY() const { return canvas().twipsPerPixelY(); }

  // The window's outer size in twips; the window keeps that size. The canvas takes it at once, so
  // a window can draw before it is shown.
  void setOuterSizeTwips(double width, double height);
  // The outer size in twips, as it is now.
  double outerWidthTwips() const { return width() * tppX(); }
  double outerHeightTwips() const { return height() * tppY(); }
  // Centres the window on its screen; a positive `upTwips` puts it that much above the middle.
  void centreOnScreen(double upTwips = 0);
  // Moves the window's top left corner to (left, top) twips of the screen.
  void moveToTwips(double left, double top);

  // Puts `control` at (left, top) with the given size, all in twips of the window's inner area.
  void place(QWidget* control, double left, double top, double width, double height) const;

  // New controls of this window. Their presses stay with them and never reach the window's own
  // mouse handlers (the chart below them). A button or label takes its caption, without the
  // mnemonic '&' and surplus blanks, as its accessible name (what a screen reader says); a control
  // whose caption does not say what it does (an arrow, a blank) gets a name with `name(...)`.
  QPushButton* addButton(const char* name, const QString& caption);
  QLabel* addLabel(const char* name, const QString& caption);
  template <class T, class... Args>
  T* addControl(const char* name, Args&&... args) {
    auto* c = new T(std::forward<Args>(args)..., this);
    adopt(c, name);
    return c;
  }

  // Gives `control` the German accessible name a screen reader says and, optionally, a description.
  static void name(QWidget* control, const QString& accessibleName, const QString& description = QString());
  // A caption as an accessible name: without '&' and with blanks collapsed ("&Starts  " -> "Starts").
  static QString accessibleCaption(const QString& caption);

  // Escape clicks the cancel button; Enter clicks the focused button, else the default button.
  // A window without a cancel button but with a close box closes on Escape when asked to.
  void setCancelButton(QPushButton* button) { cancel_ = button; }
  void setDefaultButton(QPushButton* button) { default_ = button; }
  QPushButton* cancelButton() const { return cancel_; }
  void setClosesOnEscape(bool on) { closesOnEscape_ = on; }
  QPushButton* defaultButton() const { return default_; }

  // Brings the window to the front: restored if it was minimised, shown, raised and activated.
  void bringToFront();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void adopt(QWidget* control, const char* name);

  WindowKind kind_;
  QPointer<QPushButton> cancel_;
  QPointer<QPushButton> default_;
  bool closesOnEscape_ = false;
};

}  // namespace brv
