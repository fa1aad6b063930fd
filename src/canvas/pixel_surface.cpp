#include "canvas/pixel_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/raster.h"

namespace brv {
namespace {
constexpr double kMetresPerInch = 0.0254;
}  // namespace

unsigned int toQRgb(Colour c) {
  return 0xff000000u | (static_cast<unsigned>(redOf(c)) << 16) | (static_cast<unsigned>(greenOf(c)) << 8) |
         static_cast<unsigned>(blueOf(c));
}

Colour fromQRgb(unsigned int argb) {
  return rgb(static_cast<int>((argb >> 16) & 255u), static_cast<int>((argb >> 8) & 255u),
             static_cast<int>(argb & 255u));
}

PixelSurface::PixelSurface(QSize logical, Colour back)
    : image_(logical.expandedTo(QSize(0, 0)), QImage::Format_RGB32), size_(logical.expandedTo(QSize(0, 0))) {
  image_.fill(toQRgb(back));
}

void PixelSurface::rebuild(QSize logical, double ratio, Colour back) {
  const QSize device(static_cast<int>(std::ceil(logical.width() * ratio - 1e-9)),
                     static_cast<int>(std::ceil(logical.height() * ratio - 1e-9)));
  QImage next(device, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.setDotsPerMeterX(image_.dotsPerMeterX());
  next.setDotsPerMeterY(image_.dotsPerMeterY());
  next.fill(toQRgb(back));
  if (!image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(next);
  size_ = logical;
  dpr_ = ratio;
  damage(logicalRect());
}

void PixelSurface::setDpi(double dpiX, double dpiY) {
  if (image_.isNull()) return;
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / kMetresPerInch)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / kMetresPerInch)));
}

int PixelSurface::deviceOf(int a) const {
  return dpr_ == 1.0 ? a : static_cast<int>(std::floor(a * dpr_ + 1e-9));
}

void PixelSurface::fillAll(Colour c) {
  image_.fill(toQRgb(c));
  damage(logicalRect());
}

void PixelSurface::fill(int x0, int y0, int x1, int y1, Colour c) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Coordinates far outside are cut to just outside the image first, so the step to device pixels
  // cannot overflow; what lies outside is not drawn either way.
  const auto cut = [](int v, int n) { return std::clamp(v, -1, n); };
  x0 = cut(x0, size_.width());
  x1 = cut(x1, size_.width());
  y0 = cut(y0, size_.height());
  y1 = cut(y1, size_.height());
  fillDevice(deviceOf(x0), deviceOf(y0), deviceOf(x1 + 1) - 1, deviceOf(y1 + 1) - 1, c);
}

void PixelSurface::fillDevice(int x0, int y0, int x1, int y1, Colour c) {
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

void PixelSurface::line(int x0, int y0, int x1, int y1, Colour c, int width, bool dotted) {
  width = std::max(width, 1);
  // Far outside the image nothing is visible: the line is cut to the image (with the pen's margin)
  // first, so a huge coordinate costs no time.
  if (!raster::clipLine(x0, y0, x1, y1, size_.width(), size_.height(), width)) return;
  // A slanted line is walked in device pixels, with the pen as wide as `width` logical pixels, so
  // it is as fine as the screen allows; at ratio 1 device and logical pixels are the same.
  if (dpr_ != 1.0) {
    const int lo = (width - 1) / 2;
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
  raster::walkLine(x0, y0, x1, y1, [&](int x, int y, int step) {
    if (!dotted || (step / dotLength) % 2 == 0) fillDevice(x - dLo, y - dLo, x + dHi, y + dHi, c);
  });
}

void PixelSurface::text(const QString& text, const QFont& font, QPointF baseline, Colour c,
                        const QRect& area) {
  if (text.isEmpty() || image_.isNull()) return;
  QPainter p(&image_);
  p.setFont(font);
  p.setPen(QColor::fromRgb(toQRgb(c)));
  p.drawText(baseline, text);
  damage(area);
}

void PixelSurface::picture(const QRect& target, const QImage& picture, const QRect& source) {
  if (image_.isNull() || picture.isNull() || !target.isValid()) return;
  QPainter p(&image_);
  p.drawImage(target, picture, source);
  damage(target);
}

std::optional<Colour> PixelSurface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.width() || y >= size_.height()) return std::nullopt;
  return fromQRgb(image_.pixel(deviceOf(x), deviceOf(y)));
}

void PixelSurface::damageDevice(const QRect& device) {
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

QRect PixelSurface::changedRect() const {
  return damage_.intersected(logicalRect());
}

QRect PixelSurface::takeChanges() {
  const QRect r = changedRect();
  damage_ = QRect();
  return r;
}

bool PixelSurface::markShown(const QRect& painted) {
  const QRect changes = changedRect();
  if (!changes.isEmpty() && !painted.contains(changes)) return false;
  damage_ = QRect();
  return true;
}

}  // namespace brv
