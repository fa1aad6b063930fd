#include "caption/farbcapt3.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

#include "canvas/twips.h"
#include "caption/button_strip.h"
#include "ui/program_icons.h"

namespace brv {

using namespace caption;

namespace {

const QImage& strip() {
  static const QImage picture = buttonStrip();
  return picture;
}

// The mask of held mouse buttons: 1 left, 2 right, 4 middle.
int buttonMask(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= 1;
  if (buttons & Qt::RightButton) mask |= 2;
  if (buttons & Qt::MiddleButton) mask |= 4;
  return mask;
}

bool isPress(const QEvent* e) {
  return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

}  // namespace

FarbCapt3::FarbCapt3(QObject* parent)
    : QObject(parent),
      quit_([] { QCoreApplication::exit(0); }),
      systemMove_([](QWindow* w) { return w->startSystemMove(); }) {}

FarbCapt3::~FarbCapt3() = default;

CanvasWidget* FarbCapt3::PicX() const {
  return picX_;
}

CanvasWidget* FarbCapt3::PicB(int ind) const {
  return ind >= 0 && ind < static_cast<int>(picB_.size()) ? picB_[ind].data() : nullptr;
}

QImage FarbCapt3::buttonImage(int ind, bool pressed) {
  ButtonLook look;
  if (!buttonLook(ind, pressed, look)) return {};
  return strip().copy(look.wholeStrip ? 0 : look.stripX, 0, kStripImageSize, kStripImageSize);
}

void FarbCapt3::createControls() {
  picX_ = new CanvasWidget(host_);
  picX_->setObjectName(QStringLiteral("PicX"));
  picX_->canvas().setFontName(QStringLiteral("MS Sans Serif"));
  picX_->installEventFilter(this);

  picW_ = new QLabel(picX_);
  picW_->setObjectName(QStringLiteral("PicW"));
  picW_->setPixmap(QPixmap::fromImage(strip()));
  picW_->resize(strip().size());

  picB_[0] = new CanvasWidget(picX_);
  picB_[0]->setObjectName(QStringLiteral("PicB0"));

  // The clock: its pixmap on the screen, its drawing on paper.
  imgX_ = new ClockLabel(picX_);
  imgX_->setObjectName(QStringLiteral("ImgX"));
  imgX_->setScaledContents(true);
  // Presses on the icon belong to the bar, so the window can be dragged by it too.
  imgX_->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgX_->setAccessibleName(QStringLiteral("Programmsymbol"));
  picW_->setAccessibleName(QStringLiteral("Schaltflächenbild"));
  picX_->setAccessibleName(QStringLiteral("Titelleiste"));
}

FarbCapt3* FarbCapt3::attach(CanvasWidget& window, const QString& caption, Colour from, Colour to) {
  delete of(window);
  auto* bar = new FarbCapt3(&window);
  if (window.fixedTwipsPerPixel() > 0) bar->setTwipsPerPixel(static_cast<float>(window.fixedTwipsPerPixel()));
  bar->Init(window, caption, from, to);
  return bar;
}

FarbCapt3* FarbCapt3::of(const QObject& window) {
  return window.findChild<FarbCapt3*>(QString(), Qt::FindDirectChildrenOnly);
}

void FarbCapt3::Init(CanvasWidget& FM, const QString& T, Colour Farb1, Colour Farb2) {
  host_ = &FM;
  text_ = T;
  f1_ = Farb1;
  f2_ = Farb2;
  tpp_ = fixedTpp_ > 0 ? fixedTpp_ : static_cast<float>(screenTwipsPerPixel(FM));

  TwipCanvas& hostCanvas = FM.canvas();
  const ScaleUnit savedUnit = hostCanvas.scaleUnit();
  hostCanvas.setScaleUnit(ScaleUnit::Pixels);
  if (!picX_) createControls();
  picX_->setTwipsPerPixel(tpp_);
  picX_->canvas().setScaleUnit(ScaleUnit::Twips);
  picB_[0]->setTwipsPerPixel(tpp_);
  picB_[0]->canvas().setScaleUnit(ScaleUnit::Pixels);

  const QSize bar(std::max(0, FM.width() - 6), kBarHeightPx);
  picX_->setGeometry(QRect(QPoint(0, 0), bar));
  picX_->canvas().resize(bar);  // at once, even while the window is still hidden
  imgX_->setGeometry(kIconLeftPx, kIconTopPx, kIconSizePx, kIconSizePx);
  // Controls made while the window is already on the screen must be shown themselves.
  picX_->show();
  imgX_->show();

  RemoveTitleBar();
  PicLaden();
  FarbVerlauf(0);
  hostCanvas.setScaleUnit(savedUnit);
}

void FarbCapt3::RemoveTitleBar() {
  if (!host_) return;
  if (host_->isWindow() && !host_->windowFlags().testFlag(Qt::FramelessWindowHint)) {
    const bool visible = host_->isVisible();
    const QPoint pos = host_->pos();
    // The title bar's hints go too: with any of them Qt would keep the frame.
    const Qt::WindowFlags titleBar = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                     Qt::WindowContextHelpButtonHint;
    host_->setWindowFlags((host_->windowFlags() & ~titleBar) | Qt::FramelessWindowHint);
    host_->move(pos);
    if (visible) host_->show();
  }
  const int shorter = twipsToPixels(kTitleBarTwips, tpp_);
  const QSize size(host_->width(), std::max(0, host_->height() - shorter));
  if (host_->minimumSize() == host_->maximumSize())
    host_->setFixedSize(size);
  else
    host_->resize(size);
  host_->canvas().resize(size);
}

void FarbCapt3::PicLaden() {
  if (!host_ || !picX_) return;
  if (picW_) picW_->hide();
  if (picB_[0]) picB_[0]->hide();
  const float hostWidthTwips = static_cast<float>(host_->width()) * tpp_;
  for (int i = 1; i <= 3; ++i) {
    if (!buttonsCreated_ && !picB_[i]) {
      auto* b = new CanvasWidget(picX_);
      b->setObjectName(QStringLiteral("PicB%1").arg(i));
      // What a screen reader says for the drawn buttons: close, maximise (it does nothing), minimise.
      static const char* const names[] = {"", "Schließen", "Maximieren", "Minimieren"};
      b->setAccessibleName(QString::fromUtf8(names[i]));
      b->setTwipsPerPixel(tpp_);
      b->canvas().setScaleUnit(ScaleUnit::Pixels);
      b->installEventFilter(this);
      picB_[i] = b;
    }
    CanvasWidget* b = picB_[i];
    if (!b) continue;
    const QSize size(kButtonSizePx, kButtonSizePx);
    b->setGeometry(
        QRect(QPoint(roundHalfEven(buttonLeftPixels(hostWidthTwips, tpp_, i)), kButtonTopPx), size));
    b->canvas().resize(size);
    b->show();
  }
  buttonsCreated_ = true;
  for (int i = 1; i <= 3; ++i) showLook(i, false);
}

void FarbCapt3::FarbVerlauf(int R) {
  if (!host_ || !picX_) return;
  const float bandWidth = bandWidthTwips(static_cast<float>(host_->width()) * tpp_);
  TwipCanvas& hostCanvas = host_->canvas();
  hostCanvas.cls();
  hostCanvas.newLine();
  hostCanvas.newLine();
  Umrandung();

  if (R > 0) {
    f1_ = kGreyStart;
    f2_ = kGreyEnd;
  }
  TwipCanvas& bar = picX_->canvas();
  const auto bands = bandColours(f1_, f2_);
  float x = 0;
  for (const Colour c : bands) {
    bar.setForeColour(c);
    bar.filledBox(x, 0, x + bandWidth, kBandHeightPx * tpp_, c);
    x += bandWidth;
  }
  bar.setCurrentPos(0, kTextTopPx * tpp_);
  bar.setFontSize(8);
  bar.setForeColour(paletteColour(15));
  bar.setFontBold(true);
  bar.print(QStringLiteral("       ") + text_, true);
}

void FarbCapt3::Umrandung() {
  if (!host_) return;
  TwipCanvas& c = host_->canvas();
  const ScaleUnit savedUnit = c.scaleUnit();
  c.setScaleUnit(ScaleUnit::Pixels);
  const double W = host_->width();
  const double H = host_->height();
  const Colour grey = paletteColour(8), black = paletteColour(0);
  c.box(0, 0, W - 1, H - 1, rgb(230, 230, 230));
  c.box(1, 1, W - 2, H - 2, paletteColour(15));
  c.line(W - 1, 0, W - 1, H, black);
  c.line(0, H - 1, W - 1, H - 1, black);
  c.line(W - 2, 0, W - 2, H - 1, grey);
  c.line(1, H - 2, W - 2, H - 2, grey);
  c.setScaleUnit(savedUnit);
}

void FarbCapt3::PicXDown(double stX, double stY) {
  press_ = QPointF(stX, stY);
  systemMoveTried_ = false;
  systemMoving_ = false;
}

void FarbCapt3::PicXMove(int But, double MX, double MY) {
  if (But != 1 || !host_) return;
  if (!systemMoveTried_) {
    systemMoveTried_ = true;
    QWindow* window = host_->window()->windowHandle();
    systemMoving_ = window && systemMove_ && systemMove_(window);
  }
  if (systemMoving_) return;  // the window system moves the window until the button is released
  const int dx = twipsToPixels(MX - press_.x(), tpp_);
  const int dy = twipsToPixels(MY - press_.y(), tpp_);
  if (dx != 0 || dy != 0) host_->move(host_->x() + dx, host_->y() + dy);
}

void FarbCapt3::PicBDown(int ind) {
  if (ind == kCloseButton) {
    if (quit_) quit_();
  } else if (ind == kMinimiseButton) {
    if (host_) host_->showMinimized();
  }
}

void FarbCapt3::PicBTief(int ind) {
  if (ind == kCloseButton || ind == kMinimiseButton) showLook(ind, true);
}

void FarbCapt3::PicBHoch(int ind) {
  if (ind == kCloseButton || ind == kMinimiseButton) showLook(ind, false);
}

void FarbCapt3::showLook(int ind, bool pressed) {
  CanvasWidget* b = (ind >= 1 && ind <= 3) ? picB_[ind].data() : nullptr;
  ButtonLook look;
  if (!b || !buttonLook(ind, pressed, look)) return;
  if (look.wholeStrip)
    b->canvas().paintPicture(strip(), 0, 0);
  else
    b->canvas().paintPicture(strip(), 0, 0, 0, 0, QRect(look.stripX, 0, kStripImageSize, kStripImageSize));
}

int FarbCapt3::buttonIndexOf(QObject* o) const {
  for (int i = 1; i <= 3; ++i)
    if (picB_[i] && picB_[i].data() == o) return i;
  return 0;
}

bool FarbCapt3::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = isPress(event) || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
  if (!mouse) return QObject::eventFilter(watched, event);
  const auto* me = static_cast<QMouseEvent*>(event);

  if (picX_ && watched == picX_.data()) {
    const QPointF p = me->position() * static_cast<double>(tpp_);
    if (isPress(event) && me->button() == Qt::LeftButton) PicXDown(p.x(), p.y());
    if (type == QEvent::MouseMove) PicXMove(buttonMask(me->buttons()), p.x(), p.y());
    return true;  // the bar's presses are not the window's
  }

  const int ind = buttonIndexOf(watched);
  if (ind == 0) return QObject::eventFilter(watched, event);
  if (isPress(event)) {
    PicBTief(ind);
    if (me->button() == Qt::LeftButton) pressedButton_ = ind;
  } else if (type == QEvent::MouseButtonRelease) {
    PicBHoch(ind);
    const bool click = me->button() == Qt::LeftButton && pressedButton_ == ind &&
                       static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
    if (me->button() == Qt::LeftButton) pressedButton_ = 0;
    if (click) emit buttonClicked(ind);
  }
  return true;
}

}  // namespace brv
