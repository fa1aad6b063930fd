#pragma once
// The drawing layer every window and picture box of the program draws on.
//
// A TwipCanvas is a persistent drawing surface: what is drawn on it stays in an image and is shown
// from there, so a window repaints itself from memory and is changed only by the program's own
// drawing calls. Coordinates are fractional numbers in the canvas's unit (twips unless the unit is
// switched to pixels); a coordinate becomes a device pixel by dividing by the pixel size of the unit
// and rounding to the nearest whole number, an exact half to the even one.
//
// The rules, one implementation each:
// - Twips: 1440 per inch; twips per pixel = 1440 / logical dpi (15 at 96 dpi).
// - Lines: every pixel of the line from the first to the second point, both end points included,
//   with a square pen `drawWidth()` pixels wide centred on the line; dotted lines (width 1 only: a
//   wider pen always draws solid) set every other pixel, starting with the first. Afterwards the
//   current position is the second point.
// - Boxes: the rectangle with both corner points included. An outline box is its four sides drawn as
//   lines; a filled box fills the rectangle and, with a pen wider than 1, also draws the outline.
//   Afterwards the current position is the second corner.
// - Lines and boxes without a colour take the foreground colour.
// - Points: pset sets one point (a square of the pen width) and moves the current position there;
//   point reads the colour of one pixel.
// - Text: drawn with its top left corner at the current position, on a transparent background, in the
//   current font and foreground colour. A write leaves the position just after the text, on the same
//   line, so consecutive writes continue the line; a write that ends the line moves the position to
//   x = 0 and one line height (textHeight) down. A number is written with a blank before it (a minus
//   sign when negative) and one blank after it; a text is written as it stands.
// - cls fills the whole canvas with the back colour and moves the current position to (0, 0). It
//   erases the drawing only: child widgets lying on the canvas's widget are not touched.
// - The back colour takes effect at the next cls (and for area added by resize).
//
// Colours are 0x00BBGGRR integers (shared/colour.h). No anti-aliasing is used for lines, boxes and
// points, so every pixel they set has exactly the colour given; text is rendered by the font engine.
//
// For tests (and anyone who wants to know what was drawn where), recording can be switched on: each
// drawing operation is then appended to drawOps(), in twips whatever the unit, with its colour, pen and
// font. cls empties the record and starts it with the Clear operation. Recording is off by default,
// because a window that redraws for hours would otherwise collect operations without end.
//
// The canvas is three units: this one holds the drawing state (unit, colours, pen, font, current
// position) and turns every call into logical pixels; PixelSurface (pixel_surface.h) sets the pixels;
// ReplayRecord (replay_record.h) keeps what was drawn since the last cls as drawing operations, so
// replay() can draw it onto any painter (a printout at the printer's resolution, text as text). Each
// drawing call says where its drawing goes besides the pixels (ReplayTarget, the record unless told
// otherwise): drawing kept out of the record changes only the pixels, drawing into the overlay is
// replayed after the record and replaced by the next overlay. A canvas whose replay record is not
// kept (setReplayKept(false): a window that prints only what it draws for paper) records nothing;
// a printout of it, like one of a record given up for its size, shows the canvas's pixels.
//
// Text needs fonts, so a QGuiApplication (or QApplication) must exist before text is drawn or measured.
//
// Device pixel ratio: on a screen that scales (200 %: ratio 2) the image holds ratio x ratio device
// pixels per logical pixel (see pixel_surface.h). Every coordinate rule above stays in logical pixels
// (twips per pixel, rounding, the pen width).
//
// The canvas itself knows nothing of widgets: CanvasWidget (canvas_widget.h) shows one on the screen
// and installs the repaint hooks; a canvas without a widget (printout, tests, benchmarks) works alike.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "canvas/pixel_surface.h"
#include "canvas/replay_record.h"
#include "canvas/twips.h"
#include "shared/colour.h"

class QPainter;

namespace brv {

enum class DrawStyle { Solid, Dot };
enum class ScaleUnit { Twips, Pixels };

// One recorded drawing operation. Coordinates are twips; unused fields keep their defaults.
struct DrawOp {
  enum class Kind { Clear, Line, Box, FilledBox, Point, Text, Picture };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0;  // line start, box first corner, point, text top left, picture top left
  double x2 = 0, y2 = 0;  // line end, box second corner, picture bottom right
  Colour colour = 0;      // pen, fill, point or text colour; back colour for Clear
  int width = 1;          // pen width in pixels
  DrawStyle style = DrawStyle::Solid;
  QString text;  // Text: the text as drawn
  QString fontName;
  double fontSize = 0;  // points
  bool bold = false;
};

class TwipCanvas {
 public:
  // A canvas of `pixelSize` logical pixels (device pixels at ratio 1) at the given logical resolution, filled
  // with the back colour (white); foreground black, draw width 1, solid, font "Arial" 8.25 points, unit
  // twips.
  explicit TwipCanvas(QSize pixelSize = QSize(0, 0), double logicalDpiX = 96.0, double logicalDpiY = 96.0);

  // --- Size and units -------------------------------------------------------------------------
  // The size in logical pixels; image() is devicePixelRatio() times larger.
  QSize pixelSize() const { return pixels_.size(); }
  // Changes the size in logical pixels, keeping what is drawn; new area is filled with the back colour.
  void resize(QSize pixelSize);
  // Device pixels per logical pixel (2 on a 200 % screen). A change keeps the drawing, scaled.
  double devicePixelRatio() const { return pixels_.devicePixelRatio(); }
  void setDevicePixelRatio(double ratio);
  // Changes the logical resolution (and so twips per pixel); the drawing stays as it is.
  void setLogicalDpi(double dpiX, double dpiY);
  double twipsPerPixelX() const { return tppX_; }
  double twipsPerPixelY() const { return tppY_; }
  ScaleUnit scaleUnit() const { return unit_; }
  // Switches the unit of all coordinates given and returned from now on (the current position is
  // kept at the same place).
  void setScaleUnit(ScaleUnit unit);
  // The inner width and height in the current unit.
  double scaleWidth() const;
  double scaleHeight() const;
  // A coordinate in the current unit to a device pixel (rounded half to even).
  int toPixelX(double x) const;
  int toPixelY(double y) const;

  // --- Drawing state --------------------------------------------------------------------------
  Colour foreColour() const { return fore_; }
  void setForeColour(Colour c) { fore_ = c; }
  Colour backColour() const { return back_; }
  void setBackColour(Colour c) { back_ = c; }
  int drawWidth() const { return drawWidth_; }
  void setDrawWidth(int pixels);  // 1 to 65536
  DrawStyle drawStyle() const { return style_; }
  void setDrawStyle(DrawStyle s) { style_ = s; }

  QString fontName() const { return fontName_; }
  void setFontName(const QString& name);
  double fontSize() const { return fontSize_; }  // points, fractional
  void setFontSize(double points);
  bool fontBold() const { return bold_; }
  void setFontBold(bool bold);
  // The font as text is drawn with it.
  const QFont& font() const { return font_; }

  // The current position, in the current unit: where text is drawn and where the last line, box or
  // point ended.
  double currentX() const { return fromTwipsX(curX_); }
  double currentY() const { return fromTwipsY(curY_); }
  void setCurrentX(double x) { curX_ = toTwipsX(x); }
  void setCurrentY(double y) { curY_ = toTwipsY(y); }
  void setCurrentPos(double x, double y) {
    setCurrentX(x);
    setCurrentY(y);
  }

  // --- Drawing --------------------------------------------------------------------------------
  // `target`: where the drawing goes besides the pixels (the replay record unless told otherwise).
  void cls();
  void line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = std::nullopt,
            ReplayTarget target = ReplayTarget::Record);
  // A line from the current position.
  void lineTo(double x2, double y2, std::optional<Colour> colour = std::nullopt,
              ReplayTarget target = ReplayTarget::Record);
  void box(double x1, double y1, double x2, double y2, std::optional<Colour> colour = std::nullopt,
           ReplayTarget target = ReplayTarget::Record);
  void filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour = std::nullopt,
                 ReplayTarget target = ReplayTarget::Record);
  void pset(double x, double y, std::optional<Colour> colour = std::nullopt,
            ReplayTarget target = ReplayTarget::Record);
  // The colour of the pixel at (x, y); nothing outside the canvas.
  std::optional<Colour> point(double x, double y) const;

  // Writes `text` at the current position; see the rules above.
  void print(const QString& text, bool endLine = false, ReplayTarget target = ReplayTarget::Record);
  // Writes a number: a blank (or the minus sign), the digits, one blank. Whole values without a
  // fraction; others with up to 15 significant digits and a decimal comma.
  void printNumber(double value, bool endLine = false, ReplayTarget target = ReplayTarget::Record);
  // Ends the line without writing anything (an empty write that ends the line).
  void newLine() { print(QString(), true); }
  // Width of `text` and height of one line in the current font, in the current unit.
  double textWidth(const QString& text) const;
  double textHeight() const;

  // Draws `picture` (or its `source` rectangle, in the picture's pixels) with its top left corner at
  // (x, y); `width` and `height` in the current unit scale it, 0 keeps the picture's pixel size.
  void paintPicture(const QImage& picture, double x, double y, double width = 0, double height = 0,
                    QRect source = QRect(), ReplayTarget target = ReplayTarget::Record);

  // --- Showing --------------------------------------------------------------------------------
  // The persistent drawing.
  const QImage& image() const { return pixels_.image(); }
  // Shows the drawing on the screen at once (through the immediate hook; nothing without one).
  void refresh();
  // `changed` is called when the drawing changes after it was last shown (so a widget can schedule a
  // paint), `immediate` by refresh(). CanvasWidget installs both.
  void setHooks(std::function<void()> changed, std::function<void()> immediate);
  // The pixels drawn on since the drawing was last shown (a bounding rectangle, inside the image).
  QRect changedRect() const;
  // Returns changedRect() and counts it as shown: the next change calls `changed` again.
  QRect takeChanges();
  // A widget calls this after it has painted `painted` of the drawing; when that covers every change,
  // the drawing counts as shown and the next change calls `changed` again.
  void markShown(const QRect& painted);

  // --- Record of drawing operations -----------------------------------------------------------
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const std::vector<DrawOp>& drawOps() const { return ops_; }
  void clearDrawOps() { ops_.clear(); }

  // --- Replay record --------------------------------------------------------------------------
  // Whether the replay record is kept (it is by default). Not kept, drawing costs nothing beyond its
  // pixels and a replay draws the pixels; kept again, the record starts at the next cls.
  void setReplayKept(bool kept) { record_.setKept(kept); }
  bool replayKept() const { return record_.kept(); }
  // Empties the overlay (cls does too).
  void clearOverlay() { record_.clearOverlay(); }
  // Moves the overlay to the end of the record: what it shows stays, and the next overlay is new.
  void keepOverlay() { record_.keepOverlay(); }
  bool replayable() const { return record_.replayable(); }
  // Operations held in the record (after merging and dropping what is hidden) and in the overlay.
  std::size_t replayOpCount() { return record_.opCount(); }
  // What the record holds as stored, without merging first (a measurement that changes nothing).
  ReplayRecord::Stored replayStored() const { return record_.stored(); }
  // Draws the record and then the overlay onto `painter` in canvas pixel coordinates, clipped to the
  // canvas; the painter's transform sets the scale. Without a record (not kept, or given up) the
  // pixels are drawn. Text keeps the canvas's font sizes whatever the resolution of the painter's device.
  void replay(QPainter& painter);

 private:
  double toTwipsX(double v) const { return unit_ == ScaleUnit::Twips ? v : v * tppX_; }
  double toTwipsY(double v) const { return unit_ == ScaleUnit::Twips ? v : v * tppY_; }
  double fromTwipsX(double t) const { return unit_ == ScaleUnit::Twips ? t : t / tppX_; }
  double fromTwipsY(double t) const { return unit_ == ScaleUnit::Twips ? t : t / tppY_; }
  int pixelOfTwipsX(double t) const { return twipsToPixels(t, tppX_); }
  int pixelOfTwipsY(double t) const { return twipsToPixels(t, tppY_); }

  void updateFont();
  void rebuild(QSize logical, double ratio);
  void changed();
  void record(DrawOp op);
  DrawOp penOp(DrawOp::Kind kind, double x1, double y1, double x2, double y2, Colour c) const;

  // A pixel coordinate held within kFarOutside pixels of the canvas (twip_canvas.cpp), where nothing
  // further out could show: what a coordinate passes through before a pen's width or a pixel more is
  // added to it, so no sum overflows.
  int nearX(int px) const;
  int nearY(int py) const;
  // Logical pixels filled, on the surface and where `target` says; a fill made by filledBox hides text
  // drawn before it in the replay record.
  void fill(int x0, int y0, int x1, int y1, Colour c, ReplayTarget target, bool filledBox = false);
  void drawLineTwips(double x1, double y1, double x2, double y2, Colour c, ReplayTarget target);
  void drawOutlineTwips(double tx1, double ty1, double tx2, double ty2, Colour c, ReplayTarget target);
  // After a line or box: the current position is its second point; record it; tell the widget.
  void endShape(DrawOp::Kind kind, double tx1, double ty1, double tx2, double ty2, Colour c);

  PixelSurface pixels_;
  ReplayRecord record_;
  double dpiX_ = 96, dpiY_ = 96;
  double tppX_ = 15, tppY_ = 15;
  ScaleUnit unit_ = ScaleUnit::Twips;
  Colour fore_ = 0;
  Colour back_ = rgb(255, 255, 255);
  int drawWidth_ = 1;
  DrawStyle style_ = DrawStyle::Solid;
  QString fontName_ = QStringLiteral("Arial");
  double fontSize_ = 8.25;
  bool bold_ = false;
  QFont font_;
  double curX_ = 0, curY_ = 0;  // twips
  bool recording_ = false;
  std::vector<DrawOp> ops_;
  bool dirty_ = false;
  std::function<void()> changedHook_;
  std::function<void()> immediateHook_;
};

}  // namespace brv
