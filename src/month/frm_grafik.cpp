#include "month/frm_grafik.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "caption/farbcapt3.h"
#include "shared/about.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "texts/copyright.h"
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

frmGrafik::frmGrafik(FileSystem& files, Clock& clock, UserNameProbe& user, ViewerLinks& links,
                     QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent),
      Command1(addButton("Command1", QStringLiteral("&Beenden"))),
      Command4(addButton("Command4", QStringLiteral("&Info"))),
      Command9(addButton("Command9", QStringLiteral("&Lupe"))),
      cmdJahrZurück(addButton("cmdJahrZurück", QStringLiteral(" "))),
      cmdMonatZurück(addButton("cmdMonatZurück", QStringLiteral(" "))),
      cmdMonatVor(addButton("cmdMonatVor", QStringLiteral(" "))),
      cmdJahrVor(addButton("cmdJahrVor", QStringLiteral(" "))),
      Label6(addLabel("Label6", qs(kMakerWebAddress))),
      Label1(addLabel("Label1", QStringLiteral("  PC-an"))),
      Label2(addLabel("Label2", QStringLiteral("   T + M "))),
      Label3(addLabel("Label3", QStringLiteral("Online"))),
      Command7(addButton("Command7", QStringLiteral("&Druck"))),
      Command2(addButton("Command2", QStringLiteral("&Jahres-Diagr."))),
      Command10(addButton("Command10", QStringLiteral("&Tabelle"))),
      Command8(addButton("Command8", QStringLiteral("&Starts  "))),
      Command11(addButton("Command11", QStringLiteral("&Kosten"))),
      lblCopyRight(addLabel("lblCopyRight", QStringLiteral("lblCopyRight"))),
      Label5(addLabel("Label5", QStringLiteral("Label5"))),
      Label4(addLabel("Label4", QStringLiteral(" "))),
      Picture1(addControl<QWidget>("Picture1")),
      files_(files),
      clock_(clock),
      user_(user),
      links_(links),
      state_(monthState()),
      chart_(state_, canvas(), files_, clock_) {
  setObjectName(QStringLiteral("frmGrafik"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  setFont(f);
  chart_.hooks.closeMagnifier = [this] { links_.closeMagnifier(); };
  chart_.hooks.outerSize = [this] { return QSizeF(outerWidthTwips(), outerHeightTwips()); };
  chart_.hooks.showNow = [this] { refresh(); };
  chart_.hooks.busyPointer = [this](bool busy) {
    if (busy) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
  };
  // A child of the window, so that whoever walks the window's objects (the figures log) finds it.
  timer1_.setParent(this);
  timer1_.setObjectName(QStringLiteral("Timer1"));
  connect(&timer1_, &QTimer::timeout, this, &frmGrafik::Timer1_Timer);
  styleControls();
  connectPrintAndYear();
}

frmGrafik::~frmGrafik() = default;

void frmGrafik::styleControls() {
  connect(Command1, &QPushButton::clicked, this, &frmGrafik::Form_Unload);
  connect(Command4, &QPushButton::clicked, this, &frmGrafik::Command4_Click);
  connect(Command9, &QPushButton::clicked, this, &frmGrafik::Command9_Click);
  setCancelButton(Command1);
  setDefaultButton(Command4);

  struct Nav {
    QPushButton* button;
    ArrowDirection dir;
    bool twice;
    const char* tip;
    void (frmGrafik::*click)();
  };
  const Nav navs[] = {
      {cmdJahrZurück, ArrowDirection::Left, true, "Jahr zurück", &frmGrafik::cmdJahrZurück_Click},
      {cmdMonatZurück, ArrowDirection::Left, false, "Monat zurück", &frmGrafik::cmdMonatZurück_Click},
      {cmdMonatVor, ArrowDirection::Right, false, "Monat vor", &frmGrafik::cmdMonatVor_Click},
      {cmdJahrVor, ArrowDirection::Right, true, "Jahr vor", &frmGrafik::cmdJahrVor_Click},
  };
  for (const Nav& n : navs) {
    const QPixmap arrow = navigationArrow(n.dir, n.twice);
    n.button->setIcon(QIcon(arrow));
    n.button->setIconSize(arrow.deviceIndependentSize().toSize());
    n.button->setToolTip(QString::fromUtf8(n.tip));
    name(n.button, QString::fromUtf8(n.tip));
    connect(n.button, &QPushButton::clicked, this, n.click);
  }
  name(Command1, QStringLiteral("Beenden"),
       QStringLiteral("Schließt die Monatsansicht; die Aufzeichnung läuft weiter"));
  name(Command4, QStringLiteral("Info"), QStringLiteral("Öffnet das Info-Fenster mit dem Hilfetext"));
  name(Command9, QStringLiteral("Lupe"),
       QStringLiteral("Öffnet die Tageslupe für heute und die aktuelle Stunde; dort wechseln die Pfeiltasten "
                      "Stunde und Tag"));
  name(Command7, QStringLiteral("Drucken"));
  name(Command2, QStringLiteral("Jahresdiagramm"));
  name(Label6, QStringLiteral("Internetseite ") + Label6->text());
  name(Label1, QStringLiteral("Legende: blau, PC an"));
  name(Label2, QStringLiteral("Legende: gelb, Taste und Maus"));
  name(Label3, QStringLiteral("Legende: rot, Online"));
  name(Picture1, QStringLiteral("Druckbild"));

  Label6->setToolTip(QStringLiteral(" Internet  Link "));
  Label6->setAlignment(Qt::AlignCenter);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  Label6->setFont(linkFont);
  setColours(Label6, QColor(0, 0, 128), QColor(128, 250, 250));
  Label6->setCursor(Qt::PointingHandCursor);
  Label6->installEventFilter(this);

  Label1->setToolTip(QStringLiteral("PC Einschaltzeit"));
  setColours(Label1, Qt::white, QColor(0, 0, 255));
  Label2->setToolTip(QStringLiteral("Taste + Maus betätigt"));
  setColours(Label2, Qt::black, QColor(255, 255, 0));
  Label3->setToolTip(QStringLiteral("Internet Betrieb"));
  Label3->setAlignment(Qt::AlignCenter);
  setColours(Label3, Qt::white, QColor(255, 0, 0));
  for (QLabel* l : {Label1, Label2, Label3}) l->setFont(legendFont());

  setColours(lblCopyRight, Qt::black, QColor(192, 255, 255));
  Label5->setAlignment(Qt::AlignCenter);
  Label4->setFrameShape(QFrame::Box);
  setColours(Label4, Qt::black, QColor(255, 255, 192));
  setColours(Picture1, Qt::black, QColor(255, 0, 0));
}

void frmGrafik::placeControls() {
  const MonthState& s = state_;
  const double R = s.Raster, S = s.StundenBreite, L = s.LinksRand, O = s.ObenRand;
  for (QWidget* hidden : {Command2, Command7, Command10}) hidden->hide();
  place(Command7, 1920, 6720, 615, 255);
  place(Command2, 6240, 7560, 1095, 315);
  place(Command10, 2760, 6720, 675, 255);
  place(Command1, L + 15, O + 7150, 935, 340);
  place(Command4, 4 * S + L, O + 7150, 935, 340);
  place(Command9, 8 * S + L, O + 7150, 935, 340);

  place(Label6, L, O - 360, 1700, 200);
  Label6->adjustSize();  // the link label's size follows its text

  const double navTop = O - 23 * R, navW = 30 * R, navH = 15 * R;
  place(cmdJahrZurück, 9 * S + L, navTop, navW, navH);
  place(cmdMonatZurück, 11 * S + L, navTop, navW, navH);
  place(cmdMonatVor, 19.5 * S + L, navTop, navW, navH);
  place(cmdJahrVor, 21.5 * S + L, navTop, navW, navH);

  place(Command8, 180, 5280, 615, 255);
  place(Command11, 180, 5640, 735, 255);
  Command8->hide();
  Command11->hide();

  place(Label1, 9 * R + 26 * S + L, O - 2 * R, 31 * R, 12 * R);
  place(Label2, 5 * R + 28 * S + L, O - 2 * R, 31 * R, 12 * R);
  place(Label3, R + 30 * S + L, O - 2 * R, 31 * R, 12 * R);

  place(lblCopyRight, 180, 1080, 1515, 195);
  lblCopyRight->hide();
  place(Label5, 1680, 660, 7635, 330);
  Label5->hide();
  place(Label4, 2400, 1200, 690, 495);
  Label4->hide();
  place(Picture1, 2640, 5520, 3075, 975);
  Picture1->hide();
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
  links_.closeMagnifier();

  setOuterSizeTwips(kWidthTwips, 17 * state_.Raster + 8350);
  centreOnScreen();
  placeControls();

  const QString name = QString::fromStdString(Benutzer_Name(user_));
  FarbCapt3* bar = FarbCapt3::attach(
      *this, QString::fromStdString(settings.ProgTitel) + QStringLiteral("            PC von:  ") + name,
      paletteColour(9), paletteColour(10));
  connect(bar, &FarbCapt3::buttonClicked, this, [this, bar](int ind) {
    if (ind == 1) {
      Form_Unload();
    } else if (ind == 3) {
      links_.closeMagnifier();
      bar->PicBDown(3);
    }
  });
  show();
  // "&Info" is the default button: Enter opens the info window, never closes the viewer.
  Command4->setFocus();
  drawMonth();
  timer1_.start(kRefreshMs);
}

void frmGrafik::drawMonth() {
  // Only the drawing for paper is printed: on the screen the canvas keeps no replay record, which
  // would cost the full month's bars about half again as much.
  canvas().setReplayKept(state_.DruckModus == 1);
  chart_.GRAFIK();
  chart_.DATEILESEN();
  describeChart();
}

void frmGrafik::describeChart() {
  setAccessibleName(QStringLiteral("Monatsansicht"));
  setAccessibleDescription(chart_.description());
}

void frmGrafik::Log_Dat_Name(int j) {
  state_.GrafDatei = Jahresdatei(Var_Deklar().ProgPfad, j);
}

void frmGrafik::JM_Button_ausbl() {
  for (QPushButton* b : {cmdMonatZurück, cmdMonatVor, cmdJahrZurück, cmdJahrVor}) b->setEnabled(false);
}

void frmGrafik::JM_Button_einbl() {
  for (QPushButton* b : {cmdMonatZurück, cmdMonatVor, cmdJahrZurück, cmdJahrVor}) b->setEnabled(true);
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
  Command4->setFocus();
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
    Command4->setFocus();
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
    links_.showTrayInfo();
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
  links_.lupenform(a);
}

void frmGrafik::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Form_MouseDown(p.x() * tppX(), p.y() * tppY());
}

void frmGrafik::Command9_Click() {
  const LocalDateTime now = clock_.now();
  if (links_.magnifierVisible()) {
    links_.closeMagnifier();
    return;
  }
  const int h = std::min(now.hour, 22);
  Form_MouseDown(static_cast<double>(state_.StundenBreite) * h + 840,
                 static_cast<double>(state_.ZeilenHoehe) * (now.day + 3));
}

void frmGrafik::Command4_Click() {
  links_.closeMagnifier();
  links_.showInfoWindow();
}

void frmGrafik::Label6_Click() {
  links_.openWebsite();
}

void frmGrafik::Form_Unload() {
  close();
}

bool frmGrafik::eventFilter(QObject* watched, QEvent* event) {
  // The link label acts like a button: a left press and release on it is a click.
  if (watched == Label6 && event->type() == QEvent::MouseButtonRelease) {
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && Label6->rect().contains(me->position().toPoint())) Label6_Click();
    return true;
  }
  return ProgramWindow::eventFilter(watched, event);
}

void frmGrafik::closeEvent(QCloseEvent* event) {
  timer1_.stop();
  links_.monthWindowClosing();
  event->accept();
}

void frmGrafik::Timer1_Timer() {
  AKT_DATUM_LS();
}

void frmGrafik::AKT_DATUM_LS() {
  const MonthState& s = state_;
  const LocalDateTime now = clock_.now();
  // Only the month that holds today grows: the same month of another year is finished, and its
  // sums drawn again would only pile up in the canvas's replay record.
  if (now.month != s.GrafMonat || now.year != s.GrafJahr) return;
  const int t = now.day;
  // 29 February while the February of a common year is shown: that row does not exist.
  if (t > daysInMonth(s.GrafJahr, s.GrafMonat)) return;
  if (!files_.exists(s.GrafDatei)) {
    // Ticks that come while the box is open must not stack more boxes on it.
    if (missingFileBoxOpen_) return;
    missingFileBoxOpen_ = true;
    const QPointer<frmGrafik> alive(this);
    messageBoxes().show(QStringLiteral("Kann datei  ") + QString::fromStdString(s.GrafDatei) +
                            QStringLiteral("  nicht finden"),
                        kAppTitle, MsgIcon::None, [alive] {
                          if (alive) alive->missingFileBoxOpen_ = false;
                        });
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
  // The day's sums so far are covered before the new ones are written.
  const double R = s.Raster, Z = s.ZeilenHoehe, S = s.StundenBreite, L = s.LinksRand;
  const double y = dayRowTop(s, t);
  c.filledBox(L + 26.6 * S - 4 * R, y + 2 * R, L + 26.6 * S + 1700, y + Z - 3 * R, paletteColour(15));
  chart_.drawDaySums(t, sums);
  describeChart();
}

}  // namespace brv
