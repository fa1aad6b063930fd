#pragma once
// The colour caption bar: takes the place of a window's title bar with a bar the program draws
// itself - a horizontal colour gradient, the clock icon at the left, the caption in white bold
// letters and three caption buttons at the right (minimise, a greyed maximise without action,
// close). The bar lets the user drag the window and minimise it, and draws a raised 3D frame
// round the window.
//
// Hosting a bar:
//
//   1. The host is a top-level CanvasWidget with a fixed size (setFixedSize), its size in pixels
//      being the window's outer size. Give it its size before Init.
//   2. Create one FarbCapt3 per window, kept as long as the window lives (e.g. as a member or
//      with the window as its QObject parent), and call Init once:
//
//        caption_ = new FarbCapt3(this);
//        caption_->Init(*this, text, paletteColour(9), paletteColour(10));
//
//      Init makes the window frameless and 300 twips shorter (the top stays where it is), creates
//      the bar's controls as children of the window - PicX (the bar, 19 pixels high, along the
//      top), in it PicB(1..3) (the buttons, 16 x 16 pixels), ImgX (the clock icon, 20 x 20 pixels)
//      and the hidden PicW (the button strip) and PicB(0) (the buttons' template) - and draws
//      everything: the bar, the buttons and the frame on the window's own canvas.
//   3. The bar handles the mouse on its own controls itself: a press of the left button on the
//      bar and moves with the left button alone drag the window; a press on a button shows it
//      pressed, the release shows it raised again. After the release a left click on a button
//      emits buttonClicked(ind) - the order press, release, click is kept. What a click does is
//      the host's choice: connect buttonClicked to PicBDown for the bar's own actions (1 ends the
//      program, 3 minimises the window), or to handlers of the window's own:
//
//        connect(caption_, &FarbCapt3::buttonClicked, this, [this](int ind) {
//          if (ind == 1) closeViewer();                            // instead of ending the program
//          if (ind == 3) { closeMagnifier(); caption_->PicBDown(3); }
//        });
//
//   A handler that closes and deletes the window on a click deletes it with deleteLater (as
//   WA_DeleteOnClose does), since the click is emitted from within the button's own event.
//
//   A window that clears its canvas later erases the frame but not the bar, which is a control of
//   its own; nothing in the bar redraws after Init.
//
// Coordinates given to PicXDown and PicXMove are twips in the bar.

#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "canvas/canvas_widget.h"
#include "shared/colour.h"
#include "texts/caption_layout.h"

class QImage;
class QWindow;

namespace brv {

// FarbCapt3 ("Farb-Caption", colour caption): the product's historical name of the caption bar.
class FarbCapt3 : public QObject {
  Q_OBJECT

 public:
  explicit FarbCapt3(QObject* parent = nullptr);
  ~FarbCapt3() override;

  // Puts up the colour caption bar on `window` with `caption` and the gradient from `from` to `to`:
  // the window loses its title bar and becomes 300 twips shorter. A second call replaces the bar.
  // The bar is a child of the window and lives as long as it.
  static FarbCapt3* attach(CanvasWidget& window, const QString& caption, Colour from, Colour to);
  // The bar attach put up on `window`, or null.
  static FarbCapt3* of(const QObject& window);

  // The gradient's start (left) and end (right) colour; a change shows at the next FarbVerlauf.
  Colour F1() const { return f1_; }
  void setF1(Colour c) { f1_ = c; }
  Colour F2() const { return f2_; }
  void setF2(Colour c) { f2_ = c; }

  // Binds the bar to `FM` with the caption `T` and the gradient from `Farb1` to `Farb2` and draws
  // everything (see above). A second call repaints the bar, keeps the buttons and shortens the
  // window by another 300 twips.
  void Init(CanvasWidget& FM, const QString& T, Colour Farb1, Colour Farb2);

  // Stores the press point (twips in the bar); the host's left-button press on the bar.
  void PicXDown(double stX, double stY);
  // Drags the window while `But` (1 left, 2 right, 4 middle) is exactly 1: the window moves so that
  // the press point stays under the pointer at (MX, MY), twips in the bar. Where the window system
  // can move the window itself, the move is handed to it at the first such call after a press.
  void PicXMove(int But, double MX, double MY);
  // The button's action: 1 ends the whole program, 3 minimises the window; others do nothing.
  void PicBDown(int ind);
  // Pressed look of button 1 or 3; others do nothing.
  void PicBTief(int ind);
  // Raised look of button 1 or 3; others do nothing.
  void PicBHoch(int ind);

  // The steps of Init: the frameless window 300 twips shorter; the buttons; bar and frame.
  void RemoveTitleBar();
  void PicLaden();
  // Clears the window's canvas and draws the frame, then paints the gradient and the caption into
  // the bar. R > 0 paints the inactive grey gradient, and F1 and F2 keep the grey from then on.
  void FarbVerlauf(int R);
  // The raised 3D frame round the window, on its canvas.
  void Umrandung();

  // The controls, once Init has created them (null before). PicB(0) is the hidden template.
  CanvasWidget* PicX() const;
  CanvasWidget* PicB(int ind) const;
  QLabel* ImgX() const { return imgX_; }
  QLabel* PicW() const { return picW_; }
  CanvasWidget* host() const { return host_; }
  const QString& captionText() const { return text_; }
  float twipsPerPixel() const { return tpp_; }
  QPointF pressPoint() const { return press_; }

  // The 16 x 16 picture of the strip that button `ind` shows raised or pressed (a null image for
  // a look the button does not have).
  static QImage buttonImage(int ind, bool pressed);

  // --- For tests and special hosts -------------------------------------------------------------
  // Twips per pixel to use instead of the screen's; must be set before Init. 0: the screen's.
  void setTwipsPerPixel(float tpp) { fixedTpp_ = tpp; }
  // What ends the program (default: the application's event loop ends, the recorder writes the
  // minute in progress on its way out).
  void setQuitFunction(std::function<void()> quit) { quit_ = std::move(quit); }
  // What hands a drag to the window system; returns false when it cannot (default:
  // QWindow::startSystemMove).
  void setSystemMove(std::function<bool(QWindow*)> move) { systemMove_ = std::move(move); }

 signals:
  // A left click on button `ind` (1 close, 2 maximise, 3 minimise), after its release.
  void buttonClicked(int ind);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void showLook(int ind, bool pressed);
  int buttonIndexOf(QObject* o) const;

  QPointer<CanvasWidget> host_;
  QString text_;
  Colour f1_ = 0;
  Colour f2_ = 0;
  float tpp_ = 15.0f;
  float fixedTpp_ = 0.0f;
  QPointF press_{0, 0};
  bool buttonsCreated_ = false;
  // Per press on the bar: whether the window system was asked to move the window, and took it.
  bool systemMoveTried_ = false;
  bool systemMoving_ = false;
  // The button a left press began on, for its click.
  int pressedButton_ = 0;

  // Children of the host: they go with the window.
  QPointer<CanvasWidget> picX_;
  std::array<QPointer<CanvasWidget>, 4> picB_{};
  QPointer<QLabel> imgX_;
  QPointer<QLabel> picW_;

  std::function<void()> quit_;
  std::function<bool(QWindow*)> systemMove_;
};

}  // namespace brv
