#include "canvas/twip_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/font_names.h"

namespace brv {
namespace {

constexpr double kMetresPerInch = 0.0254;

// The widest pen, in pixels: far wider than any screen, and small enough that a pen's half width
// added to a coordinate near the canvas cannot overflow.
constexpr int kMaxDrawWidth = 1 << 16;
// How far outside the canvas, in pixels, a coordinate is kept as it is. Further out nothing of a
// straight line, box, point, text or picture can show (pens, glyphs and the device ratio reach far
// less than this), so a coordinate there is held at this distance before any step adds to it.
constexpr int kFarOutside = 1 << 20;

// A 1 x 1 image at the canvas's resolution, for font metrics that do not depend on the canvas size.
QImage metricsDevice(double dpiX, double dpiY) {
  QImage img(1, 1, QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / kMetresPerInch)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / kMetresPerInch)));
  return img;
}

QString numberText(double value) {
  QString digits;
  const double magnitude = std::fabs(value);
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    digits = QString::number(static_cast<long long>(magnitude));
  } else {
    digits = QString::number(magnitude, 'g', 15);
    digits.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

}  // namespace

TwipCanvas::TwipCanvas(QSize pixelSize, double logicalDpiX, double logicalDpiY)
    : pixels_(pixelSize, rgb(255, 255, 255)), record_(pixels_.size()) {
  useMetricCompatibleFonts();
  setLogicalDpi(logicalDpiX, logicalDpiY);
  record_.clear(back_);
  updateFont();
}

void TwipCanvas::resize(QSize pixelSize) {
  pixelSize = pixelSize.expandedTo(QSize(0, 0));
  if (pixelSize == pixels_.size()) return;
  rebuild(pixelSize, pixels_.devicePixelRatio());
}

void TwipCanvas::setDevicePixelRatio(double ratio) {
  ratio = ratio > 0 ? ratio : 1.0;
  if (ratio == pixels_.devicePixelRatio()) return;
  rebuild(pixels_.size(), ratio);
}

// The pixels at `logical` size and `ratio`, the old drawing kept at its logical place, and new area
// in the back colour, which belongs to the drawing, for the replay too.
void TwipCanvas::rebuild(QSize logical, double ratio) {
  const QSize before = pixels_.size();
  pixels_.rebuild(logical, ratio, back_);
  record_.setBounds(logical);
  if (logical.width() > before.width())
    record_.addFill(ReplayTarget::Record, before.width(), 0, logical.width() - 1, logical.height() - 1, back_,
                    true);
  if (logical.height() > before.height())
    record_.addFill(ReplayTarget::Record, 0, before.height(), logical.width() - 1, logical.height() - 1,
                    back_, true);
  setLogicalDpi(dpiX_, dpiY_);
  changed();
}

void TwipCanvas::setLogicalDpi(double dpiX, double dpiY) {
  dpiX_ = dpiX > 0 ? dpiX : 96.0;
  dpiY_ = dpiY > 0 ? dpiY : 96.0;
  tppX_ = kTwipsPerInch / dpiX_;
  tppY_ = kTwipsPerInch / dpiY_;
  pixels_.setDpi(dpiX_, dpiY_);
}

void TwipCanvas::setScaleUnit(ScaleUnit unit) {
  unit_ = unit;  // the position is kept in twips, so it stays where it is
}

double TwipCanvas::scaleWidth() const {
  return fromTwipsX(pixels_.size().width() * tppX_);
}

double TwipCanvas::scaleHeight() const {
  return fromTwipsY(pixels_.size().height() * tppY_);
}

int TwipCanvas::toPixelX(double x) const {
  return pixelOfTwipsX(toTwipsX(x));
}

int TwipCanvas::toPixelY(double y) const {
  return pixelOfTwipsY(toTwipsY(y));
}

void TwipCanvas::setDrawWidth(int pixels) {
  drawWidth_ = std::clamp(pixels, 1, kMaxDrawWidth);
}

void TwipCanvas::setFontName(const QString& name) {
  fontName_ = name;
  updateFont();
}

void TwipCanvas::setFontSize(double points) {
  fontSize_ = points > 0 ? points : fontSize_;
  updateFont();
}

void TwipCanvas::setFontBold(bool bold) {
  bold_ = bold;
  updateFont();
}

void TwipCanvas::updateFont() {
  font_ = QFont(fontName_);
  font_.setPointSizeF(fontSize_);
  font_.setBold(bold_);
}

void TwipCanvas::setHooks(std::function<void()> changed, std::function<void()> immediate) {
  changedHook_ = std::move(changed);
  immediateHook_ = std::move(immediate);
}

void TwipCanvas::refresh() {
  if (immediateHook_) immediateHook_();
}

void TwipCanvas::changed() {
  if (dirty_) return;
  dirty_ = true;
  if (changedHook_) changedHook_();
}

QRect TwipCanvas::changedRect() const {
  return pixels_.changedRect();
}

QRect TwipCanvas::takeChanges() {
  dirty_ = false;
  return pixels_.takeChanges();
}

void TwipCanvas::markShown(const QRect& painted) {
  if (pixels_.markShown(painted)) dirty_ = false;
}

void TwipCanvas::record(DrawOp op) {
  ops_.push_back(std::move(op));
}

DrawOp TwipCanvas::penOp(DrawOp::Kind kind, double x1, double y1, double x2, double y2, Colour c) const {
  DrawOp op;
  op.kind = kind;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = c;
  op.width = drawWidth_;
  op.style = style_;
  return op;
}

// ---- from twips to pixels --------------------------------------------------------------------

int TwipCanvas::nearX(int px) const {
  return std::clamp(px, -kFarOutside, pixels_.size().width() + kFarOutside);
}

int TwipCanvas::nearY(int py) const {
  return std::clamp(py, -kFarOutside, pixels_.size().height() + kFarOutside);
}

void TwipCanvas::fill(int x0, int y0, int x1, int y1, Colour c, ReplayTarget target, bool filledBox) {
  record_.addFill(target, x0, y0, x1, y1, c, filledBox);
  pixels_.fill(x0, y0, x1, y1, c);
}

void TwipCanvas::drawLineTwips(double x1, double y1, double x2, double y2, Colour c, ReplayTarget target) {
  const bool dotted = style_ == DrawStyle::Dot && drawWidth_ == 1;
  const int x0 = pixelOfTwipsX(x1), y0 = pixelOfTwipsY(y1), xe = pixelOfTwipsX(x2), ye = pixelOfTwipsY(y2);
  const int width = drawWidth_;
  if (!dotted && (x0 == xe || y0 == ye)) {
    // A straight line with a solid pen covers exactly this rectangle; its ends are held near the
    // canvas before the pen's half width is added.
    const int lo = (width - 1) / 2, hi = width / 2;
    fill(nearX(std::min(x0, xe)) - lo, nearY(std::min(y0, ye)) - lo, nearX(std::max(x0, xe)) + hi,
         nearY(std::max(y0, ye)) + hi, c, target);
    return;
  }
  // The line is one operation of the replay record; its pixels are walked by the surface.
  record_.addLine(target, dotted, width, x0, y0, xe, ye, c);
  pixels_.line(x0, y0, xe, ye, c, width, dotted);
}

// ---- drawing operations ----------------------------------------------------------------------

void TwipCanvas::cls() {
  pixels_.fillAll(back_);
  curX_ = curY_ = 0;
  ops_.clear();
  record_.clear(back_);
  if (recording_) {
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    op.colour = back_;
    record(op);
  }
  changed();
}

void TwipCanvas::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                      ReplayTarget target) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  drawLineTwips(tx1, ty1, tx2, ty2, c, target);
  endShape(DrawOp::Kind::Line, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::lineTo(double x2, double y2, std::optional<Colour> colour, ReplayTarget target) {
  line(currentX(), currentY(), x2, y2, colour, target);
}

void TwipCanvas::box(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                     ReplayTarget target) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  drawOutlineTwips(tx1, ty1, tx2, ty2, c, target);
  endShape(DrawOp::Kind::Box, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                           ReplayTarget target) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  fill(pixelOfTwipsX(tx1), pixelOfTwipsY(ty1), pixelOfTwipsX(tx2), pixelOfTwipsY(ty2), c, target, true);
  if (drawWidth_ > 1) drawOutlineTwips(tx1, ty1, tx2, ty2, c, target);
  endShape(DrawOp::Kind::FilledBox, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::drawOutlineTwips(double tx1, double ty1, double tx2, double ty2, Colour c,
                                  ReplayTarget target) {
  drawLineTwips(tx1, ty1, tx2, ty1, c, target);
  drawLineTwips(tx2, ty1, tx2, ty2, c, target);
  drawLineTwips(tx2, ty2, tx1, ty2, c, target);
  drawLineTwips(tx1, ty2, tx1, ty1, c, target);
}

void TwipCanvas::endShape(DrawOp::Kind kind, double tx1, double ty1, double tx2, double ty2, Colour c) {
  curX_ = tx2;
  curY_ = ty2;
  if (recording_) record(penOp(kind, tx1, ty1, tx2, ty2, c));
  changed();
}

void TwipCanvas::pset(double x, double y, std::optional<Colour> colour, ReplayTarget target) {
  const double tx = toTwipsX(x), ty = toTwipsY(y);
  const Colour c = colour.value_or(fore_);
  const int px = nearX(pixelOfTwipsX(tx)), py = nearY(pixelOfTwipsY(ty));
  fill(px - (drawWidth_ - 1) / 2, py - (drawWidth_ - 1) / 2, px + drawWidth_ / 2, py + drawWidth_ / 2, c,
       target);
  curX_ = tx;
  curY_ = ty;
  if (recording_) record(penOp(DrawOp::Kind::Point, tx, ty, tx, ty, c));
  changed();
}

std::optional<Colour> TwipCanvas::point(double x, double y) const {
  return pixels_.pixel(toPixelX(x), toPixelY(y));
}

double TwipCanvas::textWidth(const QString& text) const {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  return fromTwipsX(QFontMetricsF(font_, &device).horizontalAdvance(text) * tppX_);
}

double TwipCanvas::textHeight() const {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  return fromTwipsY(QFontMetricsF(font_, &device).height() * tppY_);
}

void TwipCanvas::print(const QString& text, bool endLine, ReplayTarget target) {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  const QFontMetricsF metrics(font_, &device);
  const double x = curX_, y = curY_;
  const double widthTwips = metrics.horizontalAdvance(text) * tppX_;
  if (!text.isEmpty() && !pixels_.image().isNull()) {
    // Text starts at the pixel its top left corner falls on; the baseline lies one ascent lower.
    const QPointF baseline(nearX(pixelOfTwipsX(x)), nearY(pixelOfTwipsY(y)) + metrics.ascent());
    // Glyphs may reach a little beyond their advance and line height (overhangs, accents): a pixel
    // of margin keeps them inside what counts as changed.
    const QRectF reach =
        metrics.boundingRect(text).translated(baseline) |
        QRectF(baseline.x(), baseline.y() - metrics.ascent(), widthTwips / tppX_, metrics.height());
    pixels_.text(text, font_, baseline, fore_, reach.toAlignedRect().adjusted(-1, -1, 1, 1));
    if (record_.kept() && target != ReplayTarget::None) {
      QFont f = font_;
      // The size as the canvas's device draws it, in pixels; replay converts it for its device.
      f.setPointSizeF(fontSize_ * dpiY_ / 72.0);
      record_.addText(target, text, f, baseline, metrics.tightBoundingRect(text).translated(baseline), fore_);
    }
  }
  if (recording_ && !text.isEmpty()) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + widthTwips;
    op.y2 = y + metrics.height() * tppY_;
    op.colour = fore_;
    op.text = text;
    op.fontName = fontName_;
    op.fontSize = fontSize_;
    op.bold = bold_;
    record(std::move(op));
  }
  if (endLine) {
    curX_ = 0;
    curY_ = y + metrics.height() * tppY_;
  } else {
    curX_ = x + widthTwips;
  }
  if (!text.isEmpty()) changed();
}

void TwipCanvas::printNumber(double value, bool endLine, ReplayTarget target) {
  print(numberText(value), endLine, target);
}

void TwipCanvas::paintPicture(const QImage& picture, double x, double y, double width, double height,
                              QRect source, ReplayTarget target) {
  if (source.isNull()) source = picture.rect();
  const double tx = toTwipsX(x), ty = toTwipsY(y);
  const double tw = width > 0 ? toTwipsX(width) : source.width() * tppX_;
  const double th = height > 0 ? toTwipsY(height) : source.height() * tppY_;
  const int px0 = nearX(pixelOfTwipsX(tx)), py0 = nearY(pixelOfTwipsY(ty));
  const QRect to(QPoint(px0, py0),
                 QPoint(nearX(pixelOfTwipsX(tx + tw)) - 1, nearY(pixelOfTwipsY(ty + th)) - 1));
  if (!pixels_.image().isNull() && !picture.isNull() && to.isValid()) {
    pixels_.picture(to, picture, source);
    record_.addPicture(target, picture, source, to);
  }
  if (recording_) {
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.x1 = tx;
    op.y1 = ty;
    op.x2 = tx + tw;
    op.y2 = ty + th;
    record(op);
  }
  changed();
}

void TwipCanvas::replay(QPainter& painter) {
  painter.save();
  const QRect canvas(QPoint(0, 0), pixels_.size());
  painter.setClipRect(canvas, Qt::IntersectClip);
  // Without a record the image, which holds device pixels, drawn at the logical size covers the same
  // area.
  if (!record_.replay(painter)) painter.drawImage(QRectF(canvas), pixels_.image());
  painter.restore();
}

}  // namespace brv
