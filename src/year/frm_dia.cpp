#include "year/frm_dia.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "print/pdf_file.h"
#include "print/print_service.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "texts/chart_descriptions.h"
#include "ui/labels.h"
#include "ui/message_box.h"
#include "ui/program_icons.h"
#include "ui/save_file_dialog.h"

namespace brv {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

QFont arial(double size) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(size);
  return f;
}

// The legend of a series: box colour, text, text colour.
struct Legend {
  Colour box;
  const char* text;
  Colour textColour;
};
Legend legendOf(int code) {
  switch (code) {
    case kCodeTasteMaus:
      return {paletteColour(14), "Maus / Taste", paletteColour(1)};
    case kCodeOnline:
      return {paletteColour(12), "   PC online", paletteColour(15)};
    default:
      return {paletteColour(9), "   PC  ein ", paletteColour(15)};
  }
}

}  // namespace

frmDia::frmDia(FileSystem& files, Clock& clock, QWidget* parent)
    : ProgramWindow(WindowKind::Borderless, parent),
      Picture1(addControl<ClockLabel>("Picture1")),
      Command4(addButton("Command4", QStringLiteral("&PC - ein"))),
      Command3(addButton("Command3", QStringLiteral("&Maus + Taste"))),
      Command2(addButton("Command2", QStringLiteral("&Online"))),
      Command5(addButton("Command5", QStringLiteral("&Drucken"))),
      Command1(addButton("Command1", QStringLiteral("&S c h l i e ß e n"))),
      Label1(addLabel("Label1", QStringLiteral(" "))),
      actPdf(new QAction(QStringLiteral("Als &PDF speichern …"), this)),
      files_(files),
      clock_(clock),
      reader_(files) {
  setObjectName(QStringLiteral("frmDia"));
  monthStep_.setParent(this);  // found among the window's children
  monthStep_.setSingleShot(true);
  monthStep_.setInterval(0);
  connect(&monthStep_, &QTimer::timeout, this, &frmDia::nextMonth);
  setWindowTitle(QStringLiteral("Brenvolat - Jahres  Diagramm"));
  setFont(arial(6.75));
  // The background is the caption-text colour of the standard scheme: white.
  canvas().setBackColour(paletteColour(15));

  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QPushButton* b : {Command4, Command3, Command2, Command5}) b->setFont(arial(8.25));
  QFont closeFont(QStringLiteral("MS Sans Serif"));
  closeFont.setPointSizeF(9.75);
  Command1->setFont(closeFont);
  Label1->setFont(arial(8.25));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::Window, QColor(128, 255, 128));
  pal.setColor(QPalette::WindowText, Qt::black);
  Label1->setPalette(pal);
  Label1->setAutoFillBackground(true);

  name(Picture1, QStringLiteral("Programmsymbol"));
  name(Command4, QStringLiteral("Reihe PC ein"),
       QStringLiteral("Zeigt, wie lange der PC an jedem Tag an war"));
  name(Command3, QStringLiteral("Reihe Maus und Taste"),
       QStringLiteral("Zeigt, wie lange an jedem Tag Tasten oder Maus benutzt wurden"));
  name(Command2, QStringLiteral("Reihe Online"),
       QStringLiteral("Zeigt, wie lange der PC an jedem Tag online war"));
  name(Command5, QStringLiteral("Drucken"));
  name(Command1, QStringLiteral("Schließen"));
  name(Label1, QStringLiteral("Jahressumme"));
  // Escape closes the window as its close button does.
  setCancelButton(Command1);
  connect(Command4, &QPushButton::clicked, this, &frmDia::Command4_Click);
  connect(Command3, &QPushButton::clicked, this, &frmDia::Command3_Click);
  connect(Command2, &QPushButton::clicked, this, &frmDia::Command2_Click);
  connect(Command5, &QPushButton::clicked, this, &frmDia::Command5_Click);
  // "Als PDF speichern": in the window's context menu and on Ctrl+Shift+P; the buttons' row is full.
  actPdf->setObjectName(QStringLiteral("actPdf"));
  actPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  addAction(actPdf);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(actPdf, &QAction::triggered, this, &frmDia::Pdf_Click);
  connect(Command1, &QPushButton::clicked, this, &frmDia::Command1_Click);
}

frmDia::~frmDia() = default;

void frmDia::Form_Load() {
  unloaded_ = false;
  setOuterSizeTwips(kDiaWidth, kDiaHeight);
  centreOnScreen(10 * kDiaRaster);
  place(Picture1, 150, 60, 465, 495);
  place(Command4, 720, 7950, 1395, 375);
  place(Command3, 2370, 7950, 1395, 375);
  place(Command2, 3990, 7950, 1395, 375);
  place(Command5, 5940, 7950, 1095, 360);
  place(Command1, 8520, 7950, 1815, 375);
  placeLabel(kLabelTop);
}

void frmDia::placeLabel(double top) {
  place(Label1, kLabelLeft, top, 2415, 195);
  growLeftToFit(*Label1);  // a total of four digits of hours is wider than the label
}

void frmDia::VAR_ANMELDEN(int jj) {
  if (unloaded_) Form_Load();
  reportedYear_ = 0;  // a new opening tells of a missing file again
  request({jj, kCodePcAn});
}

void frmDia::Command4_Click() {
  request({DiaJahr, kCodePcAn});
}
void frmDia::Command3_Click() {
  request({DiaJahr, kCodeTasteMaus});
}
void frmDia::Command2_Click() {
  request({DiaJahr, kCodeOnline});
}

void frmDia::request(Request r) {
  pending_ = r;
  // A running read notices the request before its next month and gives way; this call returns at once.
  if (reading_) return;
  reading_ = true;
  startPending();
}

void frmDia::startPending() {
  const Request next = *pending_;
  pending_.reset();
  DiaJahr = next.year;
  seriesHandler(next.code);
}

void frmDia::finishReading() {
  monthStep_.stop();
  reading_ = false;
  emit readEnded();
  if (unloaded_) emit formUnloaded();
}

void frmDia::seriesHandler(int code) {
  TwipCanvas& c = canvas();
  c.cls();
  DiaReihe = code;
  DiaSpalte = 0;
  DiaZeile = 0;
  const Legend legend = legendOf(code);
  c.filledBox(750, 180, 2175, 375, legend.box);
  c.setFontSize(10);
  c.setForeColour(legend.textColour);
  c.setCurrentPos(825, 165);
  c.print(QString::fromUtf8(legend.text), true);
  Dia();
}

void frmDia::Log_Dat_Name(int j) {
  DiaDatei = Jahresdatei(Var_Deklar().ProgPfad, j);
}

void frmDia::KALENDER_FUELLEN() {
  const ProgramSettings& s = Var_Deklar();
  monthNames = s.MonatName;
  monthDays = s.MonatTage;
}

void frmDia::TAB_ERSTELLEN(int MY) {
  TwipCanvas& c = canvas();
  Command5->setEnabled(false);
  c.setFontName(QStringLiteral("Arial"));
  c.setFontBold(false);
  c.setDrawStyle(DrawStyle::Solid);
  if (MY < 1200) {
    const std::string title = Var_Deklar().ProgTitel + "   Jahres-Übersicht " + std::to_string(DiaJahr);
    c.setFontSize(14);
    c.setForeColour(paletteColour(5));
    c.setCurrentPos(titleX(kDiaWidth, characterCount(title)), 60);
    c.print(qs(title), true);
    c.setFontSize(9);
    c.setForeColour(paletteColour(1));
    const LocalDateTime now = clock_.now();
    c.setCurrentPos(9360, 180);
    c.print(shortDate(QDate(now.year, now.month, now.day)), true);
    c.setFontSize(7);
    c.setForeColour(paletteColour(0));
  }

  c.box(750, MY - 30, 10335, MY + 3720);
  c.box(780, MY, 1245, MY + 3690);
  c.setCurrentPos(930, MY + 75);
  c.print(QStringLiteral("Std "), true);
  c.box(1275, MY, 10305, MY + 3690);
  c.line(795, MY + 270, 10305, MY + 270);
  c.line(1185, MY + 3405, 10305, MY + 3405);
  c.setCurrentPos(975, MY + 3315);
  c.print(QStringLiteral("0"), true);

  for (int h = 1; h <= 12; ++h) {
    const int y = MY + 3390 - 240 * h;
    c.setDrawStyle(DrawStyle::Dot);
    c.line(1185, y, 10305, y);
    c.setCurrentPos(885, y - 90);
    c.print(labelField(QString::number(h)), true);
    c.setDrawStyle(DrawStyle::Solid);
  }

  KALENDER_FUELLEN();
  for (int i = 1; i <= 6; ++i) {
    const int C = (i - 1) * 1500;
    c.line(1500 * i + 1305, MY, 1500 * i + 1305, MY + 3690);
    const int month = MY < 600 ? i : i + 6;
    const std::string& name = monthNames[static_cast<std::size_t>(month)];
    c.setForeColour(paletteColour(12));
    c.setFontSize(9);
    c.setCurrentPos(monthNameX(month, characterCount(name)), MY + 30);
    c.print(qs(name), true);
    c.setForeColour(paletteColour(0));
    c.setFontSize(7);
    c.line(C + 1395, MY + 3405, C + 1395, MY + 3450);
    for (int p = 1; p <= 6; ++p) {
      const int x = C + 1365 + 225 * p;
      c.line(x, MY + 3405, x, MY + 3450);
      c.setCurrentPos(C + 1275 + 225 * p, MY + 3465);
      c.print(QStringLiteral("%1").arg(5 * p, 2, 10, QLatin1Char('0')), true);
    }
  }
}

void frmDia::Dia() {
  // The two tables, once per read (the series handler has drawn only the legend, which lies apart
  // from them): a screen reader or a search in the printout finds each text once.
  TAB_ERSTELLEN(kTableTopUpper);
  TAB_ERSTELLEN(kTableTopLower);
  MonatsMinuten.fill(0);
  DiaSpalte = 0;
  DiaZeile = 0;
  show();
  JahresMinuten = 0;
  Label1->hide();
  setAccessibleName(QStringLiteral("Jahresdiagramm"));
  setAccessibleDescription(qs(yearChartDescription(DiaJahr, DiaReihe, 0, false)));
  Log_Dat_Name(DiaJahr);
  KALENDER_FUELLEN();
  reader_.startYear(DiaDatei, DiaJahr);
  DiaMonat = 1;
  DATEILESEN();
  // The other months follow one per pass of the event loop, so the window paints in between and
  // takes the user's presses and closes; nextMonth looks at what came in before it reads on.
  monthStep_.start();
}

bool frmDia::gaveWay() {
  // A close ends the read; a newer request replaces it from the start.
  if (unloaded_) {
    finishReading();
    return true;
  }
  if (pending_) {
    startPending();
    return true;
  }
  return false;
}

void frmDia::nextMonth() {
  if (gaveWay()) return;
  JahresMinuten += MonatsMinuten[static_cast<std::size_t>(DiaMonat)];
  if (DiaMonat < 12) {
    ++DiaMonat;
    DATEILESEN();
    monthStep_.start();
    return;
  }
  DiaMonat = 13;
  reportReadFailure();
  // A message box (or its test stand-in) may have let a request or a close through.
  if (gaveWay()) return;
  Label1->setText(qs(yearTotalCaption(JahresMinuten)));
  placeLabel(kLabelTop);
  Label1->show();
  setAccessibleDescription(qs(yearChartDescription(DiaJahr, DiaReihe, JahresMinuten, true)));
  Command5->setEnabled(true);
  finishReading();
}

void frmDia::reportReadFailure() {
  if (reportedYear_ == DiaJahr) return;
  QString text;
  if (reader_.missing()) {
    text = QStringLiteral("Kann datei  ") + qs(DiaDatei) + QStringLiteral("  nicht finden");
  } else if (!reader_.failure().empty()) {
    text = QStringLiteral("Fehler = ") + qs(reader_.failure());
  } else {
    return;
  }
  reportedYear_ = DiaJahr;
  messageBoxes().show(text, kAppTitle, MsgIcon::None);
}

void frmDia::DATEILESEN() {
  TwipCanvas& c = canvas();
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  const MonthYearRead r = reader_.readMonth(DiaMonat, DiaReihe, [&](int d, int minutes) {
    if (minutes > 0) TAB_FUELLEN(d, minutes);
    if (d % 3 == 0) refresh();
  });

  ++DiaSpalte;
  if (DiaSpalte > 6) {
    DiaSpalte = 1;
    ++DiaZeile;
  }
  c.setCurrentPos(DiaSpalte * 100 * kDiaRaster, 765 + DiaZeile * 248 * kDiaRaster);
  double A4 = kNoAverageHeight;
  if (r.activeDays > 0) {
    const StatisticsLine s = statisticsLine(r.total(), r.activeDays);
    c.setForeColour(paletteColour(9));
    c.print(qs(s.total));
    c.setForeColour(paletteColour(0));
    c.print(qs(s.days));
    A4 = s.lineHeight;
    c.setForeColour(paletteColour(13));
    c.print(qs(s.average), true);
  }
  const double C = monthColumnOffset(DiaMonat), Yb = monthBarBase(DiaMonat);
  c.line(C + 1320, Yb - A4, C + 2790, Yb - A4, paletteColour(13));
}

void frmDia::TAB_FUELLEN(int tt, int zeit) {
  TwipCanvas& c = canvas();
  MonatsMinuten[static_cast<std::size_t>(DiaMonat)] += zeit;
  const DayBar bar = dayBar(DiaMonat, tt, zeit);
  if (bar.cyanTop) c.box(bar.x, bar.base, bar.x + 15, *bar.cyanTop, paletteColour(11));
  c.box(bar.x, bar.base, bar.x + 15, bar.blueTop, paletteColour(9));
}

void frmDia::Command1_Click() {
  if (unloaded_) return;
  reader_.close();
  hide();
  unloaded_ = true;
  // During a read the read itself ends the unload once it has stopped.
  if (!reading_) emit formUnloaded();
}

void frmDia::closeEvent(QCloseEvent* event) {
  // The window system closing the window (there is no close box) counts as the close button.
  Command1_Click();
  event->accept();
}

void frmDia::Command5_Click() {
  if (reading_ || printing_ || !Command5->isEnabled()) return;
  // The page is taken now; the printer's answer comes later, when the window is whole again.
  withYearPage([this] {
    printService().printWindow(*this, [](PrintResult result) {
      if (result.ok()) return;
      // "Talvisk" is the title this box has always had in the product, kept as the user knows it.
      messageBoxes().show(QStringLiteral("Die Jahres Übersicht kann nicht gedruckt werden."),
                          QStringLiteral("Talvisk"), MsgIcon::None);
    });
  });
}

void frmDia::withYearPage(const std::function<void()>& takePage) {
  printing_ = true;
  const std::array<QPushButton*, 5> buttons = {Command1, Command2, Command3, Command4, Command5};
  for (QPushButton* b : buttons) b->hide();
  placeLabel(kLabelPrintTop);
  // Whatever the printer does, the window comes back with its buttons and its label at the top.
  const auto restore = qScopeGuard([&] {
    for (QPushButton* b : buttons) b->show();
    placeLabel(kLabelTop);
    printing_ = false;
  });
  takePage();
}

QString frmDia::suggestedPdfPath() const {
  return brv::suggestedPdfPath(QStringLiteral("Brenvolat_Jahr_%1.pdf").arg(DiaJahr, 4, 10, QLatin1Char('0')));
}

void frmDia::Pdf_Click() {
  if (reading_ || printing_ || !Command5->isEnabled()) return;
  QPointer<frmDia> self(this);
  saveFileDialog().askSaveFileName(this, QStringLiteral("Jahres-Übersicht als PDF speichern"),
                                   suggestedPdfPath(), kPdfFilter, [self](const QString& path) {
                                     if (self && !path.isEmpty()) self->savePdf(path);
                                   });
}

bool frmDia::savePdf(const QString& path) {
  // Not while a year is read: the page would show half of it.
  if (reading_ || printing_ || !Command5->isEnabled()) return false;
  QString reason;
  withYearPage([&] {
    reason =
        writePdfFile(path, [this](QIODevice& file) { return printService().printWindowToPdf(*this, file); });
  });
  if (reason.isEmpty()) return true;
  messageBoxes().show(pdfFailureText(QStringLiteral("Die Jahres Übersicht"), path, reason), kAppTitle,
                      MsgIcon::Critical);
  return false;
}

}  // namespace brv
