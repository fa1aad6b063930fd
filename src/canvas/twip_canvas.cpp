#include "canvas/twip_canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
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

// Every pixel of the line from (x0, y0) to (x1, y1), both ends included, in order from the first;
// `pixel(x, y, index)` is called for each.
template <typename PixelFn>
void walkLine(int x0, int y0, int x1, int y1, PixelFn pixel) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (int i = 0;; ++i) {
    pixel(x0, y0, i);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

QRect opRect(const ReplayOp& op) {
  const int lo = (op.width - 1) / 2, hi = op.width / 2;
  const QRect r = QRect(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1)).normalized();
  if (op.kind == ReplayOp::Kind::Slanted || op.kind == ReplayOp::Kind::Dots)
    return r.adjusted(-lo, -lo, hi, hi);
  return r;
}

}  // namespace

unsigned int toQRgb(Colour c) {
  return 0xff000000u | (static_cast<unsigned>(redOf(c)) << 16) | (static_cast<unsigned>(greenOf(c)) << 8) |
         static_cast<unsigned>(blueOf(c));
}

Colour fromQRgb(unsigned int argb) {
  return rgb(static_cast<int>((argb >> 16) & 255u), static_cast<int>((argb >> 8) & 255u),
             static_cast<int>(argb & 255u));
}

TwipCanvas::TwipCanvas(QSize pixelSize, double logicalDpiX, double logicalDpiY)
    : size_(pixelSize.expandedTo(QSize(0, 0))) {
  useMetricCompatibleFonts();
  image_ = QImage(size_, QImage::Format_RGB32);
  setLogicalDpi(logicalDpiX, logicalDpiY);
  image_.fill(toQRgb(back_));
  if (!image_.isNull()) replayFill(0, 0, size_.width() - 1, size_.height() - 1, back_, true);
  updateFont();
}

void TwipCanvas::resize(QSize pixelSize) {
  pixelSize = pixelSize.expandedTo(QSize(0, 0));
  if (pixelSize == size_) return;
  rebuildImage(pixelSize, dpr_);
}

void TwipCanvas::setDevicePixelRatio(double ratio) {
  ratio = ratio > 0 ? ratio : 1.0;
  if (ratio == dpr_) return;
  rebuildImage(size_, ratio);
}

// A new image of `logical` pixels at `ratio`, with the old drawing painted into it at its logical
// place (scaled when the ratio changes) and new area in the back colour.
void TwipCanvas::rebuildImage(QSize logical, double ratio) {
  const QSize device(static_cast<int>(std::ceil(logical.width() * ratio - 1e-9)),
                     static_cast<int>(std::ceil(logical.height() * ratio - 1e-9)));
  QImage next(device, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(toQRgb(back_));
  if (!image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), image_);
  }
  const QSize before = size_;
  image_ = std::move(next);
  size_ = logical;
  dpr_ = ratio;
  // New area in the back colour belongs to the drawing, for the replay too.
  if (logical.width() > before.width())
    replayFill(before.width(), 0, logical.width() - 1, logical.height() - 1, back_, true);
  if (logical.height() > before.height())
    replayFill(0, before.height(), logical.width() - 1, logical.height() - 1, back_, true);
  setLogicalDpi(dpiX_, dpiY_);
  damage(logicalRect());
  changed();
}

int TwipCanvas::deviceOf(int a) const {
  return dpr_ == 1.0 ? a : static_cast<int>(std::floor(a * dpr_ + 1e-9));
}

void TwipCanvas::setLogicalDpi(double dpiX, double dpiY) {
  dpiX_ = dpiX > 0 ? dpiX : 96.0;
  dpiY_ = dpiY > 0 ? dpiY : 96.0;
  tppX_ = kTwipsPerInch / dpiX_;
  tppY_ = kTwipsPerInch / dpiY_;
  if (!image_.isNull()) {
    image_.setDotsPerMeterX(static_cast<int>(std::lround(dpiX_ / kMetresPerInch)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(dpiY_ / kMetresPerInch)));
  }
}

void TwipCanvas::setScaleUnit(ScaleUnit unit) {
  unit_ = unit;  // the position is kept in twips, so it stays where it is
}

double TwipCanvas::scaleWidth() const {
  return fromTwipsX(size_.width() * tppX_);
}

double TwipCanvas::scaleHeight() const {
  return fromTwipsY(size_.height() * tppY_);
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

void TwipCanvas::damage(const QRect& pixels) {
  damage_ |= pixels;
}

void TwipCanvas::damageDevice(const QRect& device) {
  if (dpr_ == 1.0) {
    damage(device);
    return;
  }
  // The logical pixels that hold the device pixels: widgets repaint in logical pixels.
  const int x0 = static_cast<int>(std::floor(device.left() / dpr_));
  const int y0 = static_cast<int>(std::floor(device.top() / dpr_));
  const int x1 = static_cast<int>(std::ceil((device.right() + 1) / dpr_)) - 1;
  const int y1 = static_cast<int>(std::ceil((device.bottom() + 1) / dpr_)) - 1;
  damage(QRect(QPoint(x0, y0), QPoint(x1, y1)));
}

QRect TwipCanvas::logicalRect() const {
  return QRect(QPoint(0, 0), size_);
}

QRect TwipCanvas::changedRect() const {
  return damage_.intersected(logicalRect());
}

QRect TwipCanvas::takeChanges() {
  const QRect r = changedRect();
  damage_ = QRect();
  dirty_ = false;
  return r;
}

void TwipCanvas::markShown(const QRect& painted) {
  const QRect changes = damage_.intersected(logicalRect());
  if (changes.isEmpty() || painted.contains(changes)) {
    damage_ = QRect();
    dirty_ = false;
  }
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

// ---- pixel primitives ------------------------------------------------------------------------

int TwipCanvas::nearX(int px) const {
  return std::clamp(px, -kFarOutside, size_.width() + kFarOutside);
}

int TwipCanvas::nearY(int py) const {
  return std::clamp(py, -kFarOutside, size_.height() + kFarOutside);
}

void TwipCanvas::fillPixels(int x0, int y0, int x1, int y1, Colour c, bool filledBox) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Coordinates far outside the canvas (huge twip values) are cut to just outside it first, so the
  // step to device pixels and the replay record's sizes cannot overflow; what lies outside is not
  // drawn either way.
  const auto cut = [](int v, int n) { return std::clamp(v, -1, n); };
  x0 = cut(x0, size_.width());
  x1 = cut(x1, size_.width());
  y0 = cut(y0, size_.height());
  y1 = cut(y1, size_.height());
  if (replayTarget_ != ReplayTarget::None) replayFill(x0, y0, x1, y1, c, filledBox);
  fillDevicePixels(deviceOf(x0), deviceOf(y0), deviceOf(x1 + 1) - 1, deviceOf(y1 + 1) - 1, c);
}

void TwipCanvas::fillDevicePixels(int x0, int y0, int x1, int y1, Colour c) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image_.width() - 1);
  y1 = std::min(y1, image_.height() - 1);
  if (x0 > x1 || y0 > y1) return;
  damageDevice(QRect(QPoint(x0, y0), QPoint(x1, y1)));
  const QRgb value = toQRgb(c);
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = y0; y <= y1; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + stride * y);
    std::fill(row + x0, row + x1 + 1, value);
  }
}

// Every pixel of the line from (x0, y0) to (x1, y1), both ends included, with a square pen of
// `width` pixels; `dotted` sets every other pixel along the line, the first one included.
void TwipCanvas::rasterLine(int x0, int y0, int x1, int y1, Colour c, int width, bool dotted) {
  const int lo = (width - 1) / 2;
  const int hi = width / 2;
  if (!dotted && (x0 == x1 || y0 == y1)) {
    // A straight line with a solid pen covers exactly this rectangle; its ends are held near the
    // canvas before the pen's half width is added.
    fillPixels(nearX(std::min(x0, x1)) - lo, nearY(std::min(y0, y1)) - lo, nearX(std::max(x0, x1)) + hi,
               nearY(std::max(y0, y1)) + hi, c);
    return;
  }
  // Far outside the canvas nothing is visible: clip the line to the canvas (with the pen's margin)
  // first, so a huge coordinate costs no time.
  const double left = -width - 1.0, top = -width - 1.0;
  const double right = size_.width() + width + 1.0, bottom = size_.height() + width + 1.0;
  const auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  if (!inside(x0, y0) || !inside(x1, y1)) {
    double t0 = 0, t1 = 1;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, r);
      } else {
        t1 = std::min(t1, r);
      }
    }
    if (t0 > t1) return;
    const int nx0 = static_cast<int>(std::lround(x0 + t0 * dx)),
              ny0 = static_cast<int>(std::lround(y0 + t0 * dy));
    const int nx1 = static_cast<int>(std::lround(x0 + t1 * dx)),
              ny1 = static_cast<int>(std::lround(y0 + t1 * dy));
    x0 = nx0;
    y0 = ny0;
    x1 = nx1;
    y1 = ny1;
  }
  // The line is one operation of the replay record, in logical pixels; its pixels below are written
  // straight into the image and not recorded one by one.
  if (replayList()) {
    ReplayOp op;
    op.kind = dotted ? ReplayOp::Kind::Dots : ReplayOp::Kind::Slanted;
    op.width = width;
    op.x0 = x0;
    op.y0 = y0;
    op.x1 = x1;
    op.y1 = y1;
    op.colour = c;
    replayAdd(op);
  }
  // A slanted line is walked in device pixels, with the pen as wide as `width` logical pixels, so
  // it is as fine as the screen allows; at ratio 1 device and logical pixels are the same.
  if (dpr_ != 1.0) {
    const int deviceWidth = std::max(1, static_cast<int>(std::lround(width * dpr_)));
    const int deviceLo = (deviceWidth - 1) / 2;
    x0 = deviceOf(x0 - lo) + deviceLo;
    y0 = deviceOf(y0 - lo) + deviceLo;
    x1 = deviceOf(x1 - lo) + deviceLo;
    y1 = deviceOf(y1 - lo) + deviceLo;
    width = deviceWidth;
  }
  const int dLo = (width - 1) / 2;
  const int dHi = width / 2;
  // Dots stay one logical pixel long.
  const int dotLength = std::max(1, static_cast<int>(std::lround(dpr_)));
  walkLine(x0, y0, x1, y1, [&](int x, int y, int step) {
    if (!dotted || (step / dotLength) % 2 == 0) fillDevicePixels(x - dLo, y - dLo, x + dHi, y + dHi, c);
  });
}

void TwipCanvas::drawLineTwips(double x1, double y1, double x2, double y2, Colour c) {
  const bool dotted = style_ == DrawStyle::Dot && drawWidth_ == 1;
  rasterLine(pixelOfTwipsX(x1), pixelOfTwipsY(y1), pixelOfTwipsX(x2), pixelOfTwipsY(y2), c, drawWidth_,
             dotted);
}

// ---- drawing operations ----------------------------------------------------------------------

void TwipCanvas::cls() {
  image_.fill(toQRgb(back_));
  damage(logicalRect());
  curX_ = curY_ = 0;
  ops_.clear();
  record_.clear();
  overlay_.clear();
  replayable_ = true;
  nextCompaction_ = 4096;
  if (!image_.isNull()) {
    const ReplayTarget kept = replayTarget_;
    replayTarget_ = ReplayTarget::Record;
    replayFill(0, 0, size_.width() - 1, size_.height() - 1, back_, true);
    replayTarget_ = kept;
  }
  if (recording_) {
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    op.colour = back_;
    record(op);
  }
  changed();
}

void TwipCanvas::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  drawLineTwips(tx1, ty1, tx2, ty2, c);
  endShape(DrawOp::Kind::Line, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::lineTo(double x2, double y2, std::optional<Colour> colour) {
  line(currentX(), currentY(), x2, y2, colour);
}

void TwipCanvas::box(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  drawOutlineTwips(tx1, ty1, tx2, ty2, c);
  endShape(DrawOp::Kind::Box, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  const double tx1 = toTwipsX(x1), ty1 = toTwipsY(y1), tx2 = toTwipsX(x2), ty2 = toTwipsY(y2);
  const Colour c = colour.value_or(fore_);
  fillPixels(pixelOfTwipsX(tx1), pixelOfTwipsY(ty1), pixelOfTwipsX(tx2), pixelOfTwipsY(ty2), c, true);
  if (drawWidth_ > 1) drawOutlineTwips(tx1, ty1, tx2, ty2, c);
  endShape(DrawOp::Kind::FilledBox, tx1, ty1, tx2, ty2, c);
}

void TwipCanvas::drawOutlineTwips(double tx1, double ty1, double tx2, double ty2, Colour c) {
  drawLineTwips(tx1, ty1, tx2, ty1, c);
  drawLineTwips(tx2, ty1, tx2, ty2, c);
  drawLineTwips(tx2, ty2, tx1, ty2, c);
  drawLineTwips(tx1, ty2, tx1, ty1, c);
}

void TwipCanvas::endShape(DrawOp::Kind kind, double tx1, double ty1, double tx2, double ty2, Colour c) {
  curX_ = tx2;
  curY_ = ty2;
  if (recording_) record(penOp(kind, tx1, ty1, tx2, ty2, c));
  changed();
}

void TwipCanvas::pset(double x, double y, std::optional<Colour> colour) {
  const double tx = toTwipsX(x), ty = toTwipsY(y);
  const Colour c = colour.value_or(fore_);
  const int px = nearX(pixelOfTwipsX(tx)), py = nearY(pixelOfTwipsY(ty));
  fillPixels(px - (drawWidth_ - 1) / 2, py - (drawWidth_ - 1) / 2, px + drawWidth_ / 2, py + drawWidth_ / 2,
             c);
  curX_ = tx;
  curY_ = ty;
  if (recording_) record(penOp(DrawOp::Kind::Point, tx, ty, tx, ty, c));
  changed();
}

std::optional<Colour> TwipCanvas::point(double x, double y) const {
  const int px = toPixelX(x), py = toPixelY(y);
  if (px < 0 || py < 0 || px >= size_.width() || py >= size_.height()) return std::nullopt;
  return fromQRgb(image_.pixel(deviceOf(px), deviceOf(py)));
}

double TwipCanvas::textWidth(const QString& text) const {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  return fromTwipsX(QFontMetricsF(font_, &device).horizontalAdvance(text) * tppX_);
}

double TwipCanvas::textHeight() const {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  return fromTwipsY(QFontMetricsF(font_, &device).height() * tppY_);
}

void TwipCanvas::print(const QString& text, bool endLine) {
  const QImage device = metricsDevice(dpiX_, dpiY_);
  const QFontMetricsF metrics(font_, &device);
  const double x = curX_, y = curY_;
  const double widthTwips = metrics.horizontalAdvance(text) * tppX_;
  if (!text.isEmpty() && !image_.isNull()) {
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(QColor::fromRgb(toQRgb(fore_)));
    // Text starts at the pixel its top left corner falls on; the baseline lies one ascent lower.
    const QPointF baseline(nearX(pixelOfTwipsX(x)), nearY(pixelOfTwipsY(y)) + metrics.ascent());
    p.drawText(baseline, text);
    // Glyphs may reach a little beyond their advance and line height (overhangs, accents): a pixel
    // of margin keeps them inside what counts as changed.
    const QRectF ink =
        metrics.boundingRect(text).translated(baseline) |
        QRectF(baseline.x(), baseline.y() - metrics.ascent(), widthTwips / tppX_, metrics.height());
    damage(ink.toAlignedRect().adjusted(-1, -1, 1, 1));
    if (ReplayList* list = replayList()) {
      QFont f = font_;
      // The size as the canvas's device draws it, in pixels; replay converts it for its device.
      f.setPointSizeF(fontSize_ * dpiY_ / 72.0);
      const QRectF ink = metrics.tightBoundingRect(text).translated(baseline);
      list->texts.push_back({text, f, baseline, ink});
      ReplayOp op;
      op.kind = ReplayOp::Kind::Text;
      op.x0 = static_cast<int>(std::floor(ink.left()));
      op.y0 = static_cast<int>(std::floor(ink.top()));
      op.x1 = static_cast<int>(std::ceil(ink.right()));
      op.y1 = static_cast<int>(std::ceil(ink.bottom()));
      op.colour = fore_;
      op.payload = static_cast<int>(list->texts.size()) - 1;
      replayAdd(op);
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

void TwipCanvas::printNumber(double value, bool endLine) {
  print(numberText(value), endLine);
}

void TwipCanvas::paintPicture(const QImage& picture, double x, double y, double width, double height,
                              QRect source) {
  if (source.isNull()) source = picture.rect();
  const double tx = toTwipsX(x), ty = toTwipsY(y);
  const double tw = width > 0 ? toTwipsX(width) : source.width() * tppX_;
  const double th = height > 0 ? toTwipsY(height) : source.height() * tppY_;
  const int px0 = nearX(pixelOfTwipsX(tx)), py0 = nearY(pixelOfTwipsY(ty));
  const QRect target(QPoint(px0, py0),
                     QPoint(nearX(pixelOfTwipsX(tx + tw)) - 1, nearY(pixelOfTwipsY(ty + th)) - 1));
  if (!image_.isNull() && !picture.isNull() && target.isValid()) {
    QPainter p(&image_);
    p.drawImage(target, picture, source);
    damage(target);
    if (ReplayList* list = replayList()) {
      // A picture drawn at its own size keeps only the part that lies on the canvas (a button takes
      // its face out of a strip of faces larger than itself).
      QImage kept = picture;
      QRect from = source, to = target;
      if (source.size() == target.size()) {
        to = target.intersected(logicalRect());
        from = to.translated(source.topLeft() - target.topLeft());
        kept = picture.copy(from);
        from = kept.rect();
      }
      list->pictures.push_back({kept, from, to});
      ReplayOp op;
      op.kind = ReplayOp::Kind::Picture;
      op.x0 = to.left();
      op.y0 = to.top();
      op.x1 = to.right();
      op.y1 = to.bottom();
      op.payload = static_cast<int>(list->pictures.size()) - 1;
      replayAdd(op);
    }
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

// ---- replay record -------------------------------------------------------------------------

TwipCanvas::ReplayList* TwipCanvas::replayList() {
  switch (replayTarget_) {
    case ReplayTarget::Record:
      return replayable_ ? &record_ : nullptr;
    case ReplayTarget::Overlay:
      return &overlay_;
    case ReplayTarget::None:
      break;
  }
  return nullptr;
}

void TwipCanvas::clearOverlay() {
  overlay_.clear();
}

void TwipCanvas::keepOverlay() {
  ReplayList overlay = std::move(overlay_);
  overlay_.clear();
  if (!replayable_) return;
  for (ReplayOp op : overlay.ops) {
    if (op.kind == ReplayOp::Kind::Text) {
      record_.texts.push_back(overlay.texts[static_cast<std::size_t>(op.payload)]);
      op.payload = static_cast<int>(record_.texts.size()) - 1;
    } else if (op.kind == ReplayOp::Kind::Picture) {
      record_.pictures.push_back(overlay.pictures[static_cast<std::size_t>(op.payload)]);
      op.payload = static_cast<int>(record_.pictures.size()) - 1;
    }
    record_.ops.push_back(op);
  }
}

void TwipCanvas::replayFill(int x0, int y0, int x1, int y1, Colour c, bool filledBox) {
  if (!replayList()) return;
  ReplayOp op;
  op.kind = ReplayOp::Kind::Fill;
  op.filledBox = filledBox;
  op.x0 = std::min(x0, x1);
  op.y0 = std::min(y0, y1);
  op.x1 = std::max(x0, x1);
  op.y1 = std::max(y0, y1);
  op.colour = c;
  replayAdd(op);
}

void TwipCanvas::replayAdd(ReplayOp op) {
  ReplayList* list = replayList();
  if (!list) return;
  std::vector<ReplayOp>& ops = list->ops;
  if (op.kind == ReplayOp::Kind::Fill) {
    // A fill that continues a recent fill of the same colour into one rectangle joins it, when
    // nothing drawn in between touches the new fill's area (which is then drawn earlier).
    const QRect area(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1));
    constexpr std::size_t kLookBack = 4;
    const std::size_t n = ops.size();
    for (std::size_t back = 1; back <= kLookBack && back <= n; ++back) {
      ReplayOp& e = ops[n - back];
      if (e.kind == ReplayOp::Kind::Fill && e.colour == op.colour) {
        const bool rows = e.y0 == op.y0 && e.y1 == op.y1 && op.x0 <= e.x1 + 1 && op.x1 >= e.x0 - 1;
        const bool columns = e.x0 == op.x0 && e.x1 == op.x1 && op.y0 <= e.y1 + 1 && op.y1 >= e.y0 - 1;
        if (rows || columns) {
          e.x0 = std::min(e.x0, op.x0);
          e.y0 = std::min(e.y0, op.y0);
          e.x1 = std::max(e.x1, op.x1);
          e.y1 = std::max(e.y1, op.y1);
          e.filledBox = e.filledBox && op.filledBox;
          return;
        }
      }
      if (opRect(e).intersects(area)) break;
    }
  }
  ops.push_back(op);
  if (list == &record_ && ops.size() >= nextCompaction_) {
    compactReplay();
    nextCompaction_ = std::max<std::size_t>(4096, 2 * record_.ops.size());
    if (record_.ops.size() > kMaxReplayOps) {
      replayable_ = false;
      record_.clear();
    }
  }
}

namespace {
// Adds the columns a..b to `runs` (disjoint, start -> end), joining runs it overlaps or touches.
void coverRun(std::map<int, int>& runs, int a, int b) {
  auto it = runs.upper_bound(a);
  if (it != runs.begin() && std::prev(it)->second >= a - 1) {
    --it;
    a = it->first;
    b = std::max(b, it->second);
    it = runs.erase(it);
  }
  while (it != runs.end() && it->first <= b + 1) {
    b = std::max(b, it->second);
    it = runs.erase(it);
  }
  runs.emplace(a, b);
}
}  // namespace

void TwipCanvas::compactReplay() {
  std::vector<ReplayOp>& ops = record_.ops;
  // From the last operation back: what later fills cover wholly is never seen, nor is text under a
  // later filled box, nor a line or picture drawn again unchanged later.
  // Rows -> the columns later fills of exactly those rows cover, as disjoint runs (start -> end).
  std::map<std::pair<int, int>, std::map<int, int>> laterFills;
  std::vector<QRect> laterBoxes;
  std::set<std::tuple<int, int, int, int, int, int, Colour>> laterLines;
  std::vector<bool> keep(ops.size(), true);
  for (std::size_t i = ops.size(); i-- > 0;) {
    const ReplayOp& op = ops[i];
    switch (op.kind) {
      case ReplayOp::Kind::Fill: {
        std::map<int, int>& runs = laterFills[{op.y0, op.y1}];
        auto at = runs.upper_bound(op.x0);
        if (at != runs.begin() && std::prev(at)->second >= op.x1) keep[i] = false;
        if (keep[i]) coverRun(runs, op.x0, op.x1);
        if (keep[i] && op.filledBox) laterBoxes.emplace_back(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1));
        break;
      }
      case ReplayOp::Kind::Slanted:
      case ReplayOp::Kind::Dots:
        keep[i] =
            laterLines.emplace(static_cast<int>(op.kind), op.x0, op.y0, op.x1, op.y1, op.width, op.colour)
                .second;
        break;
      case ReplayOp::Kind::Text: {
        const QRect ink(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1));
        for (const QRect& box : laterBoxes) {
          if (box.contains(ink)) {
            keep[i] = false;
            break;
          }
        }
        break;
      }
      case ReplayOp::Kind::Picture:
        break;
    }
  }
  ReplayList kept;
  kept.ops.reserve(ops.size());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (!keep[i]) continue;
    ReplayOp op = ops[i];
    if (op.kind == ReplayOp::Kind::Text) {
      kept.texts.push_back(std::move(record_.texts[static_cast<std::size_t>(op.payload)]));
      op.payload = static_cast<int>(kept.texts.size()) - 1;
    } else if (op.kind == ReplayOp::Kind::Picture) {
      kept.pictures.push_back(std::move(record_.pictures[static_cast<std::size_t>(op.payload)]));
      op.payload = static_cast<int>(kept.pictures.size()) - 1;
    }
    kept.ops.push_back(op);
  }
  record_ = std::move(kept);
}

std::size_t TwipCanvas::replayOpCount() {
  if (replayable_) compactReplay();
  return record_.ops.size() + overlay_.ops.size();
}

void TwipCanvas::replay(QPainter& painter) {
  painter.save();
  painter.setClipRect(logicalRect(), Qt::IntersectClip);
  if (!replayable_) {
    // The image holds device pixels; drawn at the logical size it covers the same area.
    painter.drawImage(QRectF(logicalRect()), image_);
  } else {
    compactReplay();
    replayListOnto(painter, record_);
    replayListOnto(painter, overlay_);
  }
  painter.restore();
}

void TwipCanvas::replayListOnto(QPainter& p, const ReplayList& list) const {
  const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96.0;
  for (const ReplayOp& op : list.ops) {
    const QColor colour = QColor::fromRgb(toQRgb(op.colour));
    switch (op.kind) {
      case ReplayOp::Kind::Fill:
        p.fillRect(QRectF(op.x0, op.y0, op.x1 - op.x0 + 1, op.y1 - op.y0 + 1), colour);
        break;
      case ReplayOp::Kind::Slanted: {
        // The square pen's centre: a pen of even width reaches one pixel further right and down.
        const double shift = 0.5 + (op.width / 2 - (op.width - 1) / 2) / 2.0;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(colour, op.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(QPointF(op.x0 + shift, op.y0 + shift), QPointF(op.x1 + shift, op.y1 + shift));
        break;
      }
      case ReplayOp::Kind::Dots:
        if (op.x0 == op.x1 || op.y0 == op.y1) {
          // Every other pixel from the first: a dash pattern of one pixel on, one off.
          QPen pen(colour, 1, Qt::CustomDashLine, Qt::FlatCap);
          pen.setDashPattern({1.0, 1.0});
          p.setPen(pen);
          const double dx = op.x1 > op.x0 ? 1 : (op.x1 < op.x0 ? -1 : 0);
          const double dy = op.y1 > op.y0 ? 1 : (op.y1 < op.y0 ? -1 : 0);
          // From the outer edge of the first pixel to the outer edge of the last one.
          const QPointF first(op.x0 + 0.5 - dx * 0.5, op.y0 + 0.5 - dy * 0.5);
          const QPointF last(op.x1 + 0.5 + dx * 0.5, op.y1 + 0.5 + dy * 0.5);
          if (op.x0 == op.x1 && op.y0 == op.y1) {
            p.fillRect(QRectF(op.x0, op.y0, 1, 1), colour);
          } else {
            p.drawLine(first, last);
          }
        } else {
          walkLine(op.x0, op.y0, op.x1, op.y1, [&](int x, int y, int i) {
            if (i % 2 == 0) p.fillRect(QRectF(x, y, 1, 1), colour);
          });
        }
        break;
      case ReplayOp::Kind::Text: {
        const ReplayText& t = list.texts[static_cast<std::size_t>(op.payload)];
        QFont f = t.font;
        f.setPointSizeF(t.font.pointSizeF() * 72.0 / deviceDpi);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(t.baseline, t.text);
        break;
      }
      case ReplayOp::Kind::Picture: {
        const ReplayPicture& pic = list.pictures[static_cast<std::size_t>(op.payload)];
        p.drawImage(QRectF(pic.target), pic.picture, QRectF(pic.source));
        break;
      }
    }
  }
}

}  // namespace brv
