#pragma once
// The replay record of a canvas: what was drawn since the last clear, kept as drawing operations in
// the canvas's own (logical) pixels, so a printout can draw it again at the printer's resolution with
// text as text.
//
// Filled rectangles stand for everything whose pixels are a rectangle (straight lines, boxes, points,
// gradient bands); slanted and dotted lines, text (with its font and baseline) and pictures are kept
// as they are. replay() draws the record onto any painter, whose transform scales it.
//
// The record takes every input as it comes and holds it to the canvas itself: a fill is cut to the
// canvas's bounds, a line to the bounds widened by its pen, and text or a picture that lies wholly
// off the canvas is left out, so no sum made from a recorded coordinate can overflow and nothing that
// cannot show is kept.
//
// Where an operation goes is given with it (ReplayTarget): into the record, into the overlay, or
// nowhere. The overlay is replayed after the record and replaced by the next overlay (the
// magnifier's measuring line, which restores the pixels under it as it moves, lives there).
//
// The record stays small by itself: a fill merges with an earlier one of the same colour that it
// continues into one rectangle, and from time to time what a later fill covers wholly, text under a
// later filled box and a line drawn again unchanged later are dropped. A record that grows beyond
// its limit in spite of this is given up until the next clear: replayable() is then false, and the
// owner draws its pixels instead.
//
// A record that is not kept (setKept(false): a window that never prints what it shows on the
// screen) takes nothing and costs nothing; it is not replayable until it is kept again and cleared.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/colour.h"

class QPainter;

namespace brv {

// Where drawing goes besides the pixels.
enum class ReplayTarget { Record, Overlay, None };

// One operation of the replay record, in canvas pixels (both corners included).
struct ReplayOp {
  enum class Kind : std::uint8_t { Fill, Slanted, Dots, Text, Picture };
  Kind kind = Kind::Fill;
  bool filledBox = false;  // a Fill made by filledBox, whose area hides text drawn before it
  int width = 1;           // pen width of Slanted and Dots
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Colour colour = 0;
  int payload = -1;  // index into the record's texts or pictures
};

class ReplayRecord {
 public:
  static constexpr std::size_t kMaxOps = 400000;

  // A record for a canvas of `bounds` pixels, given up beyond `maxOps` operations.
  explicit ReplayRecord(QSize bounds = QSize(0, 0), std::size_t maxOps = kMaxOps);

  // The canvas's size in pixels, to which the input is held. A change keeps what is recorded.
  void setBounds(QSize bounds);
  QSize bounds() const { return bounds_; }

  // Whether anything is recorded. Off: the record and the overlay are emptied and not replayable;
  // on again: replayable from the next clear().
  void setKept(bool kept);
  bool kept() const { return kept_; }

  // Empties the record and the overlay and starts the record with the whole canvas filled with
  // `back` (a cls); the record is replayable again when it is kept.
  void clear(Colour back);

  // The pixels x0..x1 x y0..y1 (in either order) filled with `colour`; `filledBox` when the fill is
  // a filled box, whose area hides text drawn before it.
  void addFill(ReplayTarget target, int x0, int y0, int x1, int y1, Colour colour, bool filledBox = false);
  // A slanted or dotted line with a square pen `width` pixels wide, both ends included.
  void addLine(ReplayTarget target, bool dotted, int width, int x0, int y0, int x1, int y1, Colour colour);
  // Text as drawn with `font` (its point size as the canvas's device draws it, in pixels) on
  // `baseline`; `ink` covers its glyphs.
  void addText(ReplayTarget target, const QString& text, const QFont& font, QPointF baseline, QRectF ink,
               Colour colour);
  // `picture`'s `source` rectangle drawn into `to`. A picture drawn at its own size keeps only the part
  // that lies on the canvas (a button takes its face out of a strip of faces larger than itself).
  void addPicture(ReplayTarget target, const QImage& picture, QRect source, QRect to);

  // Empties the overlay.
  void clearOverlay();
  // Moves the overlay to the end of the record: what it shows stays, and the next overlay is new.
  void keepOverlay();

  bool replayable() const { return replayable_; }
  // The record's operations (after merging and dropping what is hidden) followed by the overlay's.
  std::vector<ReplayOp> ops();
  // The number of ops().
  std::size_t opCount();
  // What the record and the overlay hold at this moment, as stored (before any merging that ops()
  // would do first): operations, texts, pictures. Changes nothing; for measuring the record's size.
  struct Stored {
    std::size_t ops = 0, texts = 0, pictures = 0;
  };
  Stored stored() const;
  // Draws the record and then the overlay onto `painter` in canvas pixel coordinates (the caller
  // clips); the painter's transform sets the scale. Text keeps the canvas's font sizes whatever the
  // resolution of the painter's device. Draws nothing and returns false when not replayable.
  bool replay(QPainter& painter);

 private:
  struct Text {
    QString text;
    QFont font;
    QPointF baseline;  // canvas pixels
  };
  struct Picture {
    QImage picture;
    QRect source, target;
  };
  struct List {
    std::vector<ReplayOp> ops;
    std::vector<Text> texts;
    std::vector<Picture> pictures;
    void clear() {
      ops.clear();
      texts.clear();
      pictures.clear();
    }
  };
  List* list(ReplayTarget target);
  void add(List& list, ReplayOp op);
  void compact();
  void drawList(QPainter& painter, const List& list) const;

  QSize bounds_;
  std::size_t maxOps_;
  bool kept_ = true;
  bool replayable_ = true;
  List record_;
  List overlay_;
  std::size_t nextCompaction_ = 4096;
};

}  // namespace brv
