#include "canvas/replay_record.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "canvas/raster.h"

namespace brv {
namespace {

QColor qColour(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The pixels an operation may set, its pen included.
QRect opRect(const ReplayOp& op) {
  const int lo = (op.width - 1) / 2, hi = op.width / 2;
  const QRect r = QRect(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1)).normalized();
  if (op.kind == ReplayOp::Kind::Slanted || op.kind == ReplayOp::Kind::Dots)
    return r.adjusted(-lo, -lo, hi, hi);
  return r;
}

// The part of the pixels x0..x1 x y0..y1 (either order) on a canvas of `bounds`, found by comparisons
// alone, so no coordinate however far out overflows; nothing when no pixel lies on the canvas.
std::optional<QRect> onCanvas(int x0, int y0, int x1, int y1, QSize bounds) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (x1 < 0 || y1 < 0 || x0 >= bounds.width() || y0 >= bounds.height()) return std::nullopt;
  return QRect(QPoint(std::max(x0, 0), std::max(y0, 0)),
               QPoint(std::min(x1, bounds.width() - 1), std::min(y1, bounds.height() - 1)));
}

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

ReplayRecord::ReplayRecord(QSize bounds, std::size_t maxOps)
    : bounds_(bounds.expandedTo(QSize(0, 0))), maxOps_(maxOps) {}

void ReplayRecord::setBounds(QSize bounds) {
  bounds_ = bounds.expandedTo(QSize(0, 0));
}

void ReplayRecord::setKept(bool kept) {
  if (kept == kept_) return;
  kept_ = kept;
  record_.clear();
  overlay_.clear();
  // Drawing made before the record was kept again is not in it: it waits for the next clear.
  replayable_ = false;
  nextCompaction_ = 4096;
}

void ReplayRecord::clear(Colour back) {
  record_.clear();
  overlay_.clear();
  replayable_ = kept_;
  nextCompaction_ = 4096;
  addFill(ReplayTarget::Record, 0, 0, bounds_.width() - 1, bounds_.height() - 1, back, true);
}

ReplayRecord::List* ReplayRecord::list(ReplayTarget target) {
  if (!kept_) return nullptr;
  switch (target) {
    case ReplayTarget::Record:
      return replayable_ ? &record_ : nullptr;
    case ReplayTarget::Overlay:
      return &overlay_;
    case ReplayTarget::None:
      break;
  }
  return nullptr;
}

void ReplayRecord::addFill(ReplayTarget target, int x0, int y0, int x1, int y1, Colour colour,
                           bool filledBox) {
  List* into = list(target);
  if (!into) return;
  // Held to the canvas: what lies beyond it never shows.
  const std::optional<QRect> area = onCanvas(x0, y0, x1, y1, bounds_);
  if (!area) return;
  ReplayOp op;
  op.kind = ReplayOp::Kind::Fill;
  op.filledBox = filledBox;
  op.x0 = area->left();
  op.y0 = area->top();
  op.x1 = area->right();
  op.y1 = area->bottom();
  op.colour = colour;
  add(*into, op);
}

void ReplayRecord::addLine(ReplayTarget target, bool dotted, int width, int x0, int y0, int x1, int y1,
                           Colour colour) {
  List* into = list(target);
  if (!into) return;
  width = std::max(width, 1);
  if (!raster::clipLine(x0, y0, x1, y1, bounds_.width(), bounds_.height(), width)) return;
  ReplayOp op;
  op.kind = dotted ? ReplayOp::Kind::Dots : ReplayOp::Kind::Slanted;
  op.width = width;
  op.x0 = x0;
  op.y0 = y0;
  op.x1 = x1;
  op.y1 = y1;
  op.colour = colour;
  add(*into, op);
}

void ReplayRecord::addText(ReplayTarget target, const QString& text, const QFont& font, QPointF baseline,
                           QRectF ink, Colour colour) {
  List* into = list(target);
  if (!into || text.isEmpty()) return;
  const QRectF canvas(QPointF(0, 0), QSizeF(bounds_));
  if (!ink.isValid() || !ink.intersects(canvas)) return;
  // The glyphs' area, held one pixel beyond the canvas at most.
  const auto held = [](double v, int n) {
    return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(n)));
  };
  into->texts.push_back({text, font, baseline});
  ReplayOp op;
  op.kind = ReplayOp::Kind::Text;
  op.x0 = held(std::floor(ink.left()), bounds_.width());
  op.y0 = held(std::floor(ink.top()), bounds_.height());
  op.x1 = held(std::ceil(ink.right()), bounds_.width());
  op.y1 = held(std::ceil(ink.bottom()), bounds_.height());
  op.colour = colour;
  op.payload = static_cast<int>(into->texts.size()) - 1;
  add(*into, op);
}

void ReplayRecord::addPicture(ReplayTarget target, const QImage& picture, QRect source, QRect to) {
  List* into = list(target);
  if (!into || picture.isNull() || !to.isValid()) return;
  const std::optional<QRect> shown = onCanvas(to.left(), to.top(), to.right(), to.bottom(), bounds_);
  if (!shown) return;
  QImage kept = picture;
  QRect from = source;
  if (source.size() == to.size()) {
    from = shown->translated(source.topLeft() - to.topLeft());
    kept = picture.copy(from);
    from = kept.rect();
    to = *shown;
  }
  into->pictures.push_back({kept, from, to});
  ReplayOp op;
  op.kind = ReplayOp::Kind::Picture;
  op.x0 = shown->left();
  op.y0 = shown->top();
  op.x1 = shown->right();
  op.y1 = shown->bottom();
  op.payload = static_cast<int>(into->pictures.size()) - 1;
  add(*into, op);
}

void ReplayRecord::clearOverlay() {
  overlay_.clear();
}

void ReplayRecord::keepOverlay() {
  List overlay = std::move(overlay_);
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

void ReplayRecord::add(List& into, ReplayOp op) {
  std::vector<ReplayOp>& ops = into.ops;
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
  if (&into == &record_ && ops.size() >= nextCompaction_) {
    compact();
    nextCompaction_ = std::max<std::size_t>(4096, 2 * record_.ops.size());
    if (record_.ops.size() > maxOps_) {
      replayable_ = false;
      record_.clear();
    }
  }
}

void ReplayRecord::compact() {
  std::vector<ReplayOp>& ops = record_.ops;
  // From the last operation back: what later fills cover wholly is never seen, nor is text under a
  // later filled box, nor a line drawn again unchanged later.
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
  List kept;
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

std::vector<ReplayOp> ReplayRecord::ops() {
  if (replayable_) compact();
  std::vector<ReplayOp> all = record_.ops;
  all.insert(all.end(), overlay_.ops.begin(), overlay_.ops.end());
  return all;
}

std::size_t ReplayRecord::opCount() {
  if (replayable_) compact();
  return record_.ops.size() + overlay_.ops.size();
}

ReplayRecord::Stored ReplayRecord::stored() const {
  return {record_.ops.size() + overlay_.ops.size(), record_.texts.size() + overlay_.texts.size(),
          record_.pictures.size() + overlay_.pictures.size()};
}

bool ReplayRecord::replay(QPainter& painter) {
  if (!replayable_) return false;
  compact();
  drawList(painter, record_);
  drawList(painter, overlay_);
  return true;
}

void ReplayRecord::drawList(QPainter& p, const List& list) const {
  const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96.0;
  for (const ReplayOp& op : list.ops) {
    const QColor colour = qColour(op.colour);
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
          raster::walkLine(op.x0, op.y0, op.x1, op.y1, [&](int x, int y, int i) {
            if (i % 2 == 0) p.fillRect(QRectF(x, y, 1, 1), colour);
          });
        }
        break;
      case ReplayOp::Kind::Text: {
        const Text& t = list.texts[static_cast<std::size_t>(op.payload)];
        QFont f = t.font;
        f.setPointSizeF(t.font.pointSizeF() * 72.0 / deviceDpi);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(t.baseline, t.text);
        break;
      }
      case ReplayOp::Kind::Picture: {
        const Picture& pic = list.pictures[static_cast<std::size_t>(op.payload)];
        p.drawImage(QRectF(pic.target), pic.picture, QRectF(pic.source));
        break;
      }
    }
  }
}

}  // namespace brv
