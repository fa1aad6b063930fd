#include "canvas/twip_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/font_names.h"

namespace brv {
namespace {

constexpr double kMetresPerInch = 0.0254;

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
  image_ = std::move(next);
  size_ = logical;
  dpr_ = ratio;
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
  drawWidth_ = std::max(1, pixels);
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

void TwipCanvas::fillPixels(int x0, int y0, int x1, int y1, Colour c) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Coordinates far outside the canvas (huge twip values) are cut to just outside it first, so the
  // step to device pixels cannot overflow; what lies outside is not drawn either way.
  const auto cut = [](int v, int n) { return std::clamp(v, -1, n); };
  x0 = cut(x0, size_.width());
  x1 = cut(x1, size_.width());
  y0 = cut(y0, size_.height());
  y1 = cut(y1, size_.height());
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
    // A straight line with a solid pen covers exactly this rectangle.
    fillPixels(std::min(x0, x1) - lo, std::min(y0, y1) - lo, std::max(x0, x1) + hi, std::max(y0, y1) + hi, c);
    return;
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
  // Far outside the canvas nothing is visible: clip the line to the canvas (with the pen's margin)
  // first, so a huge coordinate costs no time.
  const double left = -width - 1.0, top = -width - 1.0;
  const double right = image_.width() + width + 1.0, bottom = image_.height() + width + 1.0;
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
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int step = 0;
  for (;;) {
    if (!dotted || (step / dotLength) % 2 == 0) fillDevicePixels(x0 - dLo, y0 - dLo, x0 + dHi, y0 + dHi, c);
    ++step;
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
  fillPixels(pixelOfTwipsX(tx1), pixelOfTwipsY(ty1), pixelOfTwipsX(tx2), pixelOfTwipsY(ty2), c);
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
  const int px = pixelOfTwipsX(tx), py = pixelOfTwipsY(ty);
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
    const QPointF baseline(pixelOfTwipsX(x), pixelOfTwipsY(y) + metrics.ascent());
    p.drawText(baseline, text);
    // Glyphs may reach a little beyond their advance and line height (overhangs, accents): a pixel
    // of margin keeps them inside what counts as changed.
    const QRectF ink =
        metrics.boundingRect(text).translated(baseline) |
        QRectF(baseline.x(), baseline.y() - metrics.ascent(), widthTwips / tppX_, metrics.height());
    damage(ink.toAlignedRect().adjusted(-1, -1, 1, 1));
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
  const int px0 = pixelOfTwipsX(tx), py0 = pixelOfTwipsY(ty);
  const QRect target(QPoint(px0, py0), QPoint(pixelOfTwipsX(tx + tw) - 1, pixelOfTwipsY(ty + th) - 1));
  if (!image_.isNull() && !picture.isNull() && target.isValid()) {
    QPainter p(&image_);
    p.drawImage(target, picture, source);
    damage(target);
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

}  // namespace brv
