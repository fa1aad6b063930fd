#include "magnifier/frm_lupe.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <array>

#include "canvas/farbverlauf.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "texts/chart_descriptions.h"
#include "ui/program_icons.h"

namespace brv {

namespace {

enum class Pointing { Left, Right, Up, Down };

// The blue triangle of an arrow button on its 9 x 9 logical grid.
QPolygon triangleShape(Pointing towards) {
  switch (towards) {
    case Pointing::Left:
      return QPolygon({QPoint(6, 0), QPoint(6, 8), QPoint(2, 4)});
    case Pointing::Right:
      return QPolygon({QPoint(2, 0), QPoint(2, 8), QPoint(6, 4)});
    case Pointing::Up:
      return QPolygon({QPoint(0, 6), QPoint(8, 6), QPoint(4, 2)});
    case Pointing::Down:
      break;
  }
  return QPolygon({QPoint(0, 2), QPoint(8, 2), QPoint(4, 6)});
}

const QColor kTriangleBlue(0, 0, 255);

// The triangle as the button's icon, drawn at the screen's device pixel ratio.
QPixmap triangle(Pointing towards, qreal ratio) {
  QPixmap pm(QSize(9, 9) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(kTriangleBlue);
  p.drawPolygon(triangleShape(towards));
  return pm;
}

// An arrow button. On the screen the style draws it with its triangle icon; on paper (the magnifier
// printed) it draws itself flat, the triangle as a path: the style's face and the icon are pictures
// with transparency, which a PostScript printer cannot carry.
class ArrowButton final : public QPushButton {
 public:
  ArrowButton(Pointing towards, QWidget* parent)
      : QPushButton(QStringLiteral(" "), parent), towards_(towards) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    if (!paintsForPaper(p)) {
      p.end();
      QPushButton::paintEvent(event);
      return;
    }
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.translate((r.width() - 9) / 2.0, (r.height() - 9) / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kTriangleBlue);
    p.drawPolygon(triangleShape(towards_));
  }

 private:
  Pointing towards_;
};

// The button that only holds the focus. It lies below the window's visible area, where a rendering
// for paper would still record the style's face, a picture with transparency: on paper it draws
// nothing.
class FocusButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    if (paintsForPaper(p)) return;
    p.end();
    QPushButton::paintEvent(event);
  }
};

constexpr Colour kLineBackground = rgb(192, 255, 255);

}  // namespace

frmLupe::frmLupe(FileSystem& files, QWidget* parent)
    : ProgramWindow(WindowKind::FixedToolWindow, parent),
      cmdStdZurück(addControl<ArrowButton>("cmdStdZurück", Pointing::Left)),
      cmdStdVor(addControl<ArrowButton>("cmdStdVor", Pointing::Right)),
      cmdtag_zurück(addControl<ArrowButton>("cmdtag_zurück", Pointing::Up)),
      cmdtag_vor(addControl<ArrowButton>("cmdtag_vor", Pointing::Down)),
      cmdFocus(addControl<FocusButton>("cmdFocus", QStringLiteral("Für Focus"))),
      files_(files) {
  setObjectName(QStringLiteral("frmLupe"));
  setMouseTracking(true);
  frameWatch_.setParent(this);  // found among the window's children
  frameWatch_.setInterval(50);
  connect(&frameWatch_, &QTimer::timeout, this, &frmLupe::watchFrame);
  struct Arrow {
    QPushButton* button;
    Pointing towards;
    const char* tip;
    void (frmLupe::*click)();
  };
  const Arrow arrows[] = {
      {cmdStdZurück, Pointing::Left, "Stunde zurück", &frmLupe::cmdStdZurück_Click},
      {cmdStdVor, Pointing::Right, "Stunde vor", &frmLupe::cmdStdVor_Click},
      {cmdtag_zurück, Pointing::Up, "Tag zurück", &frmLupe::cmdtag_zurück_Click},
      {cmdtag_vor, Pointing::Down, "Tag vor", &frmLupe::cmdtag_vor_Click},
  };
  for (const Arrow& a : arrows) {
    const QPixmap pm = triangle(a.towards, devicePixelRatioF());
    a.button->setIcon(QIcon(pm));
    a.button->setIconSize(pm.deviceIndependentSize().toSize());
    a.button->setToolTip(QString::fromUtf8(a.tip));
    name(a.button, QString::fromUtf8(a.tip));
    connect(a.button, &QPushButton::clicked, this, a.click);
  }
  name(cmdFocus, QStringLiteral("Tageslupe"),
       QStringLiteral(
           "Pfeiltasten links und rechts: Stunde zurück und vor; hoch und runter: Tag zurück und vor; "
           "Escape schließt die Lupe"));
  // The keyboard does what the four arrow buttons do, whichever control has the focus; Escape
  // closes the window as its close box does.
  const std::pair<int, void (frmLupe::*)()> keys[] = {{Qt::Key_Left, &frmLupe::cmdStdZurück_Click},
                                                      {Qt::Key_Right, &frmLupe::cmdStdVor_Click},
                                                      {Qt::Key_Up, &frmLupe::cmdtag_zurück_Click},
                                                      {Qt::Key_Down, &frmLupe::cmdtag_vor_Click}};
  for (const auto& [key, click] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, click);
  }
  setClosesOnEscape(true);
  // cmdFocus comes first in the tab order; it only holds the focus.
  setTabOrder(cmdFocus, cmdStdZurück);
  setTabOrder(cmdStdZurück, cmdStdVor);
  setTabOrder(cmdStdVor, cmdtag_zurück);
  setTabOrder(cmdtag_zurück, cmdtag_vor);
  fitOuterSize();
  place();
}

frmLupe::~frmLupe() = default;

void frmLupe::place() {
  ProgramWindow::place(cmdStdZurück, 660, 120, 255, 255);
  ProgramWindow::place(cmdStdVor, 5700, 120, 255, 255);
  ProgramWindow::place(cmdtag_zurück, 180, 420, 255, 255);
  ProgramWindow::place(cmdtag_vor, 180, 1560, 255, 255);
  ProgramWindow::place(cmdFocus, 1980, 1860, 1095, 495);
}

void frmLupe::fitOuterSize() {
  // The outer size includes the frame the window system draws around the window, so the canvas is
  // that much smaller; without a frame (none known yet, or no window manager) it is the whole size.
  setOuterSizeTwips(lupe::kOuterWidth - frameExtra_.width() * tppX(),
                    lupe::kOuterHeight - frameExtra_.height() * tppY());
}

void frmLupe::showEvent(QShowEvent* e) {
  ProgramWindow::showEvent(e);
  // The window manager frames the window some time after it is shown, and tells nobody: look for
  // the frame every 50 ms during the first two seconds.
  frameTries_ = 0;
  frameWatch_.start();
}

void frmLupe::watchFrame() {
  const QSize extra = frameGeometry().size() - size();
  if (extra != frameExtra_ && extra.width() >= 0 && extra.height() >= 0) {
    frameExtra_ = extra;
    fitOuterSize();
    move(placedAt_);  // the frame, not the canvas, where lupenform put it
  }
  // The frame may pass through a makeshift size while the window manager takes the window on, so
  // the watch goes on for its whole time rather than stopping at the first frame it sees.
  if (++frameTries_ >= kFrameTries) frameWatch_.stop();
}

int frmLupe::lineFirstRow() const {
  return canvas().toPixelY(lupe::kLineTop);
}
int frmLupe::lineLastRow() const {
  return canvas().toPixelY(lupe::kLineBottom);
}

void frmLupe::lupenform(int x1, int y1, int tag, int std, int a_m, int jahr, int tim,
                        const std::string& uhr_dat) {
  TwipCanvas& c = canvas();
  c.cls();
  stored_ = LupenArgs{x1, y1, tag, std, a_m, jahr, tim, std::string(uhr_dat)};
  setWindowTitle(QString::fromStdString(Var_Deklar().ProgTitel) + QStringLiteral(" - Lupe"));
  FarbVerlauf(c, paletteColour(15), paletteColour(11), 0, 0, 6060, 2000, 0);
  measure_.redrawn();

  const lupe::Offset at = lupe::windowOffset(stored_.x1, stored_.y1);
  const QPoint origin = anchor_ ? anchor_->frameGeometry().topLeft() : QPoint(0, 0);
  moveToTwips(origin.x() * tppX() + at.x, origin.y() * tppY() + at.y);
  placedAt_ = pos();
  fitOuterSize();
  c.setDrawWidth(1);

  stored_.std = lupe::middleHour(stored_.std);
  const int h = stored_.std;
  const int d = lupe::middleDay(stored_.tag, stored_.tim);

  c.setForeColour(paletteColour(1));
  const double hourX[] = {1200, 3000, 4800};
  for (int i = 0; i < 3; ++i) {
    c.setCurrentPos(hourX[i], 45);
    c.printNumber(h - 1 + i);
    c.print(QStringLiteral(" Std"));
  }
  for (double y : {420, 450, 900, 1350, 1800}) c.line(0, y, lupe::kOuterWidth, y);
  const double dayY[] = {690, 1020, 1380};
  const QString suffix = QString::fromStdString(lupe::monthSuffix(stored_.a_m));
  for (int k = -1; k <= 1; ++k) {
    c.setCurrentPos(lupe::dayLabelX(d + k), dayY[k + 1]);
    c.printNumber(d + k);
    c.print(suffix);
  }
  for (double x : {570, 2400, 4200}) c.line(x, 0, x, lupe::kOuterHeight);

  drawBars(d);

  c.setForeColour(paletteColour(9));
  c.line(600, 0, 600, lupe::kOuterHeight);
  c.setDrawWidth(3);
  c.box(15, 0, 6000, 1800, paletteColour(1));
  describe(d, h, -1);
  show();
}

void frmLupe::drawBars(int d) {
  // Three days, all zero unless read: no file, a short file or a failed read draw no bars.
  std::array<DayBlock, 3> days{};
  if (const auto base = lupe::dayBase(stored_.jahr, stored_.a_m)) {
    IoStatus st;
    if (const auto file = files_.openForReading(stored_.uhr_dat, st)) {
      for (int k = -1; k <= 1; ++k) {
        DayBlock& block = days[static_cast<std::size_t>(k + 1)];
        if (!readDay(*file, *base + d + k, block)) block.fill(0);
      }
    }
  }
  TwipCanvas& c = canvas();
  const int h = stored_.std;
  for (int k = -1; k <= 1; ++k) {
    const DayBlock& block = days[static_cast<std::size_t>(k + 1)];
    const double top = lupe::rowTop(k);
    for (int col = -1; col <= 1; ++col) {
      for (int m = 1; m <= 60; ++m) {
        const unsigned flags = decodeMinutenbyte(block[static_cast<std::size_t>((h + col) * 60 + m - 1)]);
        if (flags == 0) continue;
        const double x = lupe::minuteColumnX(col, m);
        for (const lupe::BarKind& bar : lupe::kBars) {
          if (flags & bar.flag)
            c.filledBox(x, top + bar.top, x + lupe::kLupenRaster, top + bar.bottom, bar.colour);
        }
      }
    }
  }
}

void frmLupe::describe(int middleDay, int middleHour, int span) {
  setAccessibleName(QStringLiteral("Tageslupe"));
  setAccessibleDescription(QString::fromStdString(magnifierDescription(
      stored_.jahr, stored_.a_m, middleDay - 1, middleDay + 1, middleHour - 1, middleHour + 1, span)));
}

void frmLupe::curs_löschen() {
  cmdFocus->setFocus();
  const LupenArgs a = stored_;
  lupenform(a);
}

void frmLupe::buttonStep(int LupenArgs::*field, int value) {
  cmdFocus->setFocus();
  LupenArgs a = stored_;
  a.*field = value;
  lupenform(a);
}

void frmLupe::cmdStdZurück_Click() {
  buttonStep(&LupenArgs::std, lupe::hourBack(stored_.std));
}
void frmLupe::cmdStdVor_Click() {
  buttonStep(&LupenArgs::std, lupe::hourForward(stored_.std));
}
void frmLupe::cmdtag_zurück_Click() {
  buttonStep(&LupenArgs::tag, lupe::dayBack(stored_.tag, stored_.tim));
}
void frmLupe::cmdtag_vor_Click() {
  buttonStep(&LupenArgs::tag, lupe::dayForward(stored_.tag, stored_.tim));
}

void frmLupe::Form_MouseMove(double x, double /*y*/) {
  // Where the user has put the window, so the next redraw keeps it there (within the limits).
  const QPoint origin = anchor_ ? anchor_->frameGeometry().topLeft() : QPoint(0, 0);
  const QPoint here = frameGeometry().topLeft();
  stored_.x1 = roundHalfEven((here.x() - origin.x()) * tppX());
  stored_.y1 = roundHalfEven((here.y() - origin.y()) * tppY());

  TwipCanvas& c = canvas();
  c.setDrawWidth(1);
  const lupe::MoveStep step = lupe::pointerMove(measure_, x);
  const int first = lineFirstRow(), last = lineLastRow();
  if (step.forgetLine) {
    linienGrund_.assign(static_cast<std::size_t>(last - first + 1), kLineBackground);
    c.keepOverlay();  // the line stays standing, on paper too
  }
  if (!step.draw) return;

  // Put back what lay under the line drawn last, then keep what lies under the new one. The line
  // and its putting back stay out of the canvas's replay record: the line alone is its overlay, so a
  // printout shows the drawing with the line where it stands now and no trace of the old one.
  const double tpp = tppY();
  for (int r = first; r <= last; ++r)
    c.pset(measure_.LinieX, r * tpp, linienGrund_[static_cast<std::size_t>(r - first)], ReplayTarget::None);
  for (int r = first; r <= last; ++r)
    linienGrund_[static_cast<std::size_t>(r - first)] = c.point(x, r * tpp).value_or(kLineBackground);
  c.clearOverlay();
  c.line(x, lupe::kLineTop, x, lupe::kLineBottom, paletteColour(12), ReplayTarget::Overlay);
  measure_.LinieX = x;

  c.filledBox(45, 45, 540, 390, rgb(255, 255, 255));
  c.setCurrentPos(120, 230);
  c.setForeColour(paletteColour(12));
  c.printNumber(step.mi, true);
}

void frmLupe::Form_MouseDown(double x, double y) {
  const lupe::PressStep step = lupe::press(measure_, x, y);
  TwipCanvas& c = canvas();
  switch (step.kind) {
    case lupe::PressStep::Kind::Nothing:
      return;
    case lupe::PressStep::Kind::Wipe:
      curs_löschen();
      return;
    case lupe::PressStep::Kind::Start:
      c.setCurrentPos(step.labelX, 230);
      c.printNumber(step.mi);
      return;
    case lupe::PressStep::Kind::End:
      c.setCurrentPos(step.labelX, 230);
      if (step.endLabel) c.printNumber(step.mi, true);
      c.filledBox(45, 45, 555, 410, rgb(192, 255, 0));
      c.setCurrentPos(60, 10 * lupe::kRaster);
      c.print(QString::fromStdString(lupe::spanText(step.span)), true);
      describe(lupe::middleDay(stored_.tag, stored_.tim), stored_.std, step.span);
      return;
  }
}

void frmLupe::closeEvent(QCloseEvent* event) {
  emit closing();
  ProgramWindow::closeEvent(event);
}

void frmLupe::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Form_MouseMove(p.x() * tppX(), p.y() * tppY());
}

void frmLupe::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Form_MouseDown(p.x() * tppX(), p.y() * tppY());
}

}  // namespace brv
