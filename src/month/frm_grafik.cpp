#include "month/frm_grafik.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <cmath>

#include "caption/farbcapt3.h"
#include "info/copyright.h"
#include "shared/about.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "ui/message_box.h"
#include "ui/program_icons.h"

namespace brv {

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void setColours(QWidget* w, const QColor& text, const QColor& back) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Window, back);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

QFont legendFont() {
  QFont f(QStringLiteral("MS Serif"));
  f.setPointSizeF(6.75);
  return f;
}

}  // namespace

frmGrafik::frmGrafik(FileSystem& files, Clock& clock, UserNameProbe& user, ViewerHooks hooks, QWidget* parent)
    : CanvasWidget(parent),
      files_(files),
      clock_(clock),
      user_(user),
      hooks_(std::move(hooks)),
      state_(monthState()),
      chart_(state_, canvas(), files_, clock_) {
  setObjectName(QStringLiteral("frmGrafik"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  setFont(f);
  chart_.hooks.closeMagnifier = [this] {
    if (hooks_.closeMagnifier) hooks_.closeMagnifier();
  };
  chart_.hooks.outerSize = [this] { return QSizeF(width() * tpp(), height() * canvas().twipsPerPixelY()); };
  chart_.hooks.showNow = [this] { refresh(); };
  chart_.hooks.busyPointer = [this](bool busy) {
    if (busy) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
  };
  timer1_.setObjectName(QStringLiteral("Timer1"));
  connect(&timer1_, &QTimer::timeout, this, &frmGrafik::Timer1_Timer);
  createControls();
}

frmGrafik::~frmGrafik() = default;

QWidget* frmGrafik::control(const QString& name) const {
  return findChild<QWidget*>(name);
}

void frmGrafik::createControls() {
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromUtf8(name));
    return b;
  };
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromUtf8(name));
    return l;
  };

  command1_ = button("Command1", QStringLiteral("&Beenden"));
  command4_ = button("Command4", QStringLiteral("&Info"));
  command9_ = button("Command9", QStringLiteral("&Lupe"));
  connect(command1_, &QPushButton::clicked, this, &frmGrafik::Form_Unload);
  connect(command4_, &QPushButton::clicked, this, &frmGrafik::Command4_Click);
  connect(command9_, &QPushButton::clicked, this, &frmGrafik::Command9_Click);

  struct Nav {
    QPushButton** slot;
    const char* name;
    ArrowDirection dir;
    bool twice;
    const char* tip;
    void (frmGrafik::*click)();
  };
  const Nav navs[] = {
      {&cmdJahrZurück_, "cmdJahrZurück", ArrowDirection::Left, true, "Jahr zurück",
       &frmGrafik::cmdJahrZurück_Click},
      {&cmdMonatZurück_, "cmdMonatZurück", ArrowDirection::Left, false, "Monat zurück",
       &frmGrafik::cmdMonatZurück_Click},
      {&cmdMonatVor_, "cmdMonatVor", ArrowDirection::Right, false, "Monat vor",
       &frmGrafik::cmdMonatVor_Click},
      {&cmdJahrVor_, "cmdJahrVor", ArrowDirection::Right, true, "Jahr vor", &frmGrafik::cmdJahrVor_Click},
  };
  for (const Nav& n : navs) {
    QPushButton* b = button(n.name, QStringLiteral(" "));
    const QPixmap arrow = navigationArrow(n.dir, n.twice);
    b->setIcon(QIcon(arrow));
    b->setIconSize(arrow.size());
    b->setToolTip(QString::fromUtf8(n.tip));
    connect(b, &QPushButton::clicked, this, n.click);
    *n.slot = b;
  }

  label6_ = label("Label6", qs(kMakerWebAddress));
  label6_->setToolTip(QStringLiteral(" Internet  Link "));
  label6_->setAlignment(Qt::AlignCenter);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  label6_->setFont(linkFont);
  setColours(label6_, QColor(0, 0, 128), QColor(128, 250, 250));
  label6_->setCursor(Qt::PointingHandCursor);
  label6_->installEventFilter(this);

  QLabel* l1 = label("Label1", QStringLiteral("  PC-an"));
  l1->setToolTip(QStringLiteral("PC Einschaltzeit"));
  setColours(l1, Qt::white, QColor(0, 0, 255));
  QLabel* l2 = label("Label2", QStringLiteral("   T + M "));
  l2->setToolTip(QStringLiteral("Taste + Maus betätigt"));
  setColours(l2, Qt::black, QColor(255, 255, 0));
  QLabel* l3 = label("Label3", QStringLiteral("Online"));
  l3->setToolTip(QStringLiteral("Internet Betrieb"));
  l3->setAlignment(Qt::AlignCenter);
  setColours(l3, Qt::white, QColor(255, 0, 0));
  for (QLabel* l : {l1, l2, l3}) l->setFont(legendFont());

  // Controls the window carries but keeps hidden.
  button("Command7", QStringLiteral("&Druck"));
  button("Command2", QStringLiteral("&Jahres-Diagr."));
  button("Command10", QStringLiteral("&Tabelle"));
  button("Command8", QStringLiteral("&Starts  "));
  button("Command11", QStringLiteral("&Kosten"));
  QLabel* copyRight = label("lblCopyRight", QStringLiteral("lblCopyRight"));
  setColours(copyRight, Qt::black, QColor(192, 255, 255));
  QLabel* l5 = label("Label5", QStringLiteral("Label5"));
  l5->setAlignment(Qt::AlignCenter);
  QLabel* l4 = label("Label4", QStringLiteral(" "));
  l4->setFrameShape(QFrame::Box);
  setColours(l4, Qt::black, QColor(255, 255, 192));
  auto* picture1 = new QWidget(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  setColours(picture1, Qt::black, QColor(255, 0, 0));

  // Escape is the cancel button's key; Enter clicks the focused button or else the default "&Info".
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, command1_, &QPushButton::click);
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), this);
    connect(enter, &QShortcut::activated, this, [this] {
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      (focused ? focused : command4_)->click();
    });
  }

  // Presses on controls belong to the controls, never to the chart below them.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    w->setAttribute(Qt::WA_NoMousePropagation, true);
}

void frmGrafik::place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(roundHalfEven(left / tpp()), roundHalfEven(top / canvas().twipsPerPixelY()),
                 roundHalfEven(width / tpp()), roundHalfEven(height / canvas().twipsPerPixelY()));
}

void frmGrafik::placeControls() {
  const MonthState& s = state_;
  const double R = s.Raster, S = s.StundenBreite, L = s.LinksRand, O = s.ObenRand;
  for (const char* hidden : {"Command2", "Command7", "Command10"}) control(QString::fromUtf8(hidden))->hide();
  place(control(QStringLiteral("Command7")), 1920, 6720, 615, 255);
  place(control(QStringLiteral("Command2")), 6240, 7560, 1095, 315);
  place(control(QStringLiteral("Command10")), 2760, 6720, 675, 255);
  place(command1_, L + 15, O + 7150, 935, 340);
  place(command4_, 4 * S + L, O + 7150, 935, 340);
  place(command9_, 8 * S + L, O + 7150, 935, 340);

  place(label6_, L, O - 360, 1700, 200);
  label6_->adjustSize();  // the link label's size follows its text

  const double navTop = O - 23 * R, navW = 30 * R, navH = 15 * R;
  place(cmdJahrZurück_, 9 * S + L, navTop, navW, navH);
  place(cmdMonatZurück_, 11 * S + L, navTop, navW, navH);
  place(cmdMonatVor_, 19.5 * S + L, navTop, navW, navH);
  place(cmdJahrVor_, 21.5 * S + L, navTop, navW, navH);

  place(control(QStringLiteral("Command8")), 180, 5280, 615, 255);
  place(control(QStringLiteral("Command11")), 180, 5640, 735, 255);
  control(QStringLiteral("Command8"))->hide();
  control(QStringLiteral("Command11"))->hide();

  place(control(QStringLiteral("Label1")), 9 * R + 26 * S + L, O - 2 * R, 31 * R, 12 * R);
  place(control(QStringLiteral("Label2")), 5 * R + 28 * S + L, O - 2 * R, 31 * R, 12 * R);
  place(control(QStringLiteral("Label3")), R + 30 * S + L, O - 2 * R, 31 * R, 12 * R);

  place(control(QStringLiteral("lblCopyRight")), 180, 1080, 1515, 195);
  control(QStringLiteral("lblCopyRight"))->hide();
  place(control(QStringLiteral("Label5")), 1680, 660, 7635, 330);
  control(QStringLiteral("Label5"))->hide();
  place(control(QStringLiteral("Label4")), 2400, 1200, 690, 495);
  control(QStringLiteral("Label4"))->hide();
  place(control(QStringLiteral("Picture1")), 2640, 5520, 3075, 975);
  control(QStringLiteral("Picture1"))->hide();
}

void frmGrafik::Form_Load() {
  const ProgramSettings& settings = Var_Deklar();
  setWindowTitle(QString::fromStdString(settings.ProgTitel));
  canvas().setBackColour(rgb(192, 255, 255));

  state_.setLayout(17);
  const LocalDateTime now = clock_.now();
  state_.GrafMonat = now.month;
  state_.GrafJahr = now.year;
  Log_Dat_Name(state_.GrafJahr);
  state_.WochenendFarbe = paletteColour(11);
  state_.DruckModus = 0;
  if (hooks_.closeMagnifier) hooks_.closeMagnifier();

  const QSize size(roundHalfEven(kWidthTwips / tpp()),
                   roundHalfEven((17 * state_.Raster + 8350) / canvas().twipsPerPixelY()));
  setFixedSize(size);
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
  }

  placeControls();

  const QString name = QString::fromStdString(Benutzer_Name(user_));
  delete caption_;
  caption_ = new FarbCapt3(this);
  caption_->Init(*this,
                 QString::fromStdString(settings.ProgTitel) + QStringLiteral("            PC von:  ") + name,
                 paletteColour(9), paletteColour(10));
  connect(caption_, &FarbCapt3::buttonClicked, this, [this](int ind) {
    if (ind == 1) {
      Form_Unload();
    } else if (ind == 3) {
      if (hooks_.closeMagnifier) hooks_.closeMagnifier();
      caption_->PicBDown(3);
    }
  });
  show();
  drawMonth();
  timer1_.start(kRefreshMs);
}

void frmGrafik::drawMonth() {
  chart_.GRAFIK();
  chart_.DATEILESEN();
}

void frmGrafik::Log_Dat_Name(int j) {
  state_.GrafDatei = Jahresdatei(Var_Deklar().ProgPfad, j);
}

void frmGrafik::JM_Button_ausbl() {
  for (QPushButton* b : {cmdMonatZurück_, cmdMonatVor_, cmdJahrZurück_, cmdJahrVor_}) b->setEnabled(false);
}

void frmGrafik::JM_Button_einbl() {
  for (QPushButton* b : {cmdMonatZurück_, cmdMonatVor_, cmdJahrZurück_, cmdJahrVor_}) b->setEnabled(true);
}

void frmGrafik::cmdMonatZurück_Click() {
  stepMonth(-1);
}
void frmGrafik::cmdMonatVor_Click() {
  stepMonth(+1);
}

void frmGrafik::stepMonth(int delta) {
  JM_Button_ausbl();
  // The month buttons cycle through the twelve months of the shown year.
  state_.GrafMonat = (state_.GrafMonat - 1 + delta + 12) % 12 + 1;
  command4_->setFocus();
  drawMonth();
  JM_Button_einbl();
}

void frmGrafik::cmdJahrZurück_Click() {
  stepYear(-1);
}
void frmGrafik::cmdJahrVor_Click() {
  stepYear(+1);
}

void frmGrafik::stepYear(int delta) {
  JM_Button_ausbl();
  const int before = state_.GrafJahr;
  state_.GrafJahr += delta;
  Log_Dat_Name(state_.GrafJahr);
  if (files_.exists(state_.GrafDatei)) {
    command4_->setFocus();
    drawMonth();
  } else {
    messageBoxes().show(QStringLiteral("Die Datei für das Jahr  ") + QString::number(state_.GrafJahr) +
                        QStringLiteral("  kann nicht gefunden werden."));
    state_.GrafJahr = before;
    Log_Dat_Name(before);
  }
  JM_Button_einbl();
}

void frmGrafik::Form_MouseDown(double X, double Y) {
  const MonthState& s = state_;
  if (X < 10 * s.Raster && Y < 30 * s.Raster) {
    if (hooks_.showTrayInfo) hooks_.showTrayInfo();
    return;
  }
  if (Y < 50 * s.Raster || Y > 455 * s.Raster) return;
  LupenArgs a;
  a.tag = static_cast<int>(std::floor((Y - 3.0 * s.ZeilenHoehe) / s.ZeilenHoehe));
  a.std = static_cast<int>(std::floor((X - 840.0) / s.StundenBreite));
  a.x1 = roundHalfEven(X - 3000);
  a.y1 = roundHalfEven(Y - 2250);
  a.a_m = s.GrafMonat;
  a.jahr = s.GrafJahr;
  a.tim = s.TageImMonat;
  a.uhr_dat = s.GrafDatei;
  if (hooks_.lupenform) hooks_.lupenform(a);
}

void frmGrafik::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Form_MouseDown(p.x() * tpp(), p.y() * canvas().twipsPerPixelY());
}

void frmGrafik::Command9_Click() {
  const LocalDateTime now = clock_.now();
  if (hooks_.magnifierVisible && hooks_.magnifierVisible()) {
    if (hooks_.closeMagnifier) hooks_.closeMagnifier();
    return;
  }
  const int h = std::min(now.hour, 22);
  Form_MouseDown(static_cast<double>(state_.StundenBreite) * h + 840,
                 static_cast<double>(state_.ZeilenHoehe) * (now.day + 3));
}

void frmGrafik::Command4_Click() {
  if (hooks_.showInfoWindow) hooks_.showInfoWindow();
}

void frmGrafik::Label6_Click() {
  if (hooks_.openWebsite) hooks_.openWebsite();
}

void frmGrafik::Form_Unload() {
  close();
}

bool frmGrafik::eventFilter(QObject* watched, QEvent* event) {
  // The link label acts like a button: a left press and release on it is a click.
  if (watched == label6_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && label6_->rect().contains(me->position().toPoint())) Label6_Click();
    return true;
  }
  return CanvasWidget::eventFilter(watched, event);
}

void frmGrafik::closeEvent(QCloseEvent* event) {
  timer1_.stop();
  if (hooks_.closeOtherViewers) hooks_.closeOtherViewers();
  event->accept();
}

void frmGrafik::Timer1_Timer() {
  if (clock_.now().month == state_.GrafMonat) AKT_DATUM_LS();
}

void frmGrafik::AKT_DATUM_LS() {
  const MonthState& s = state_;
  const LocalDateTime now = clock_.now();
  const int t = now.day;
  // 29 February while the February of a common year is shown: that row does not exist.
  if (t > daysInMonth(s.GrafJahr, s.GrafMonat)) return;
  if (!files_.exists(s.GrafDatei)) {
    // The box is modal; ticks that come while it is open must not stack more boxes on it.
    if (missingFileBoxOpen_) return;
    missingFileBoxOpen_ = true;
    messageBoxes().show(QStringLiteral("Kann datei  ") + QString::fromStdString(s.GrafDatei) +
                        QStringLiteral("  nicht finden"));
    missingFileBoxOpen_ = false;
    return;
  }
  // A failed open or read skips this tick; the next one tries again.
  IoStatus st;
  const auto file = files_.openForReading(s.GrafDatei, st);
  if (!file) return;
  // The day of the year comes from the shown month itself: after a load that found no file the
  // loader has not set TageVorMonat, and it would still name the month shown before.
  DayBlock block{};
  if (!readDay(*file, daysBeforeMonth(s.GrafJahr, s.GrafMonat) + t, block)) return;

  const DayWalk walk = walkDay(block, ZeroByte::KeepsPair);
  chart_.drawDayBars(t, walk);
  const SeriesCounts sums = daySums(walk);
  if (sums.pcAn == 0) return;
  TwipCanvas& c = canvas();
  c.setForeColour(paletteColour(1));
  if (s.GrafJahr == now.year) {
    const double R = s.Raster, Z = s.ZeilenHoehe, S = s.StundenBreite, L = s.LinksRand;
    const double y = dayRowTop(s, t);
    c.filledBox(L + 26.6 * S - 4 * R, y + 2 * R, L + 26.6 * S + 1700, y + Z - 3 * R, paletteColour(15));
  }
  chart_.drawDaySums(t, sums);
}

ViewerStarter::~ViewerStarter() {
  delete window_.data();
}

void ViewerStarter::Viewer_Starten() {
  if (window_) {
    window_->show();
    window_->raise();
    window_->activateWindow();
    return;
  }
  window_ = new frmGrafik(files_, clock_, user_, hooks);
  window_->setAttribute(Qt::WA_DeleteOnClose, true);
  window_->Form_Load();
}

}  // namespace brv
