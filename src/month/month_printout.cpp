// The month window's printout and its ways to the year window and the working-time window.
//
// The printout draws the month anew for paper: the ten buttons hidden, the title label at the top,
// white background, the chart's print form (no gradient) with pale weekend rows, one page through
// the print service; then everything is put back and the month drawn anew for the screen, whatever
// failed on the way. With the magnifier open, the magnifier's picture is printed instead and the
// month window is left as it is.

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <array>
#include <exception>

#include "month/frm_grafik.h"
#include "print/print_service.h"
#include "shared/settings.h"
#include "ui/message_box.h"

namespace brv {

namespace {

// The weekend rows on paper: RGB(192, 255, 255).
constexpr Colour kPrintWeekend = 16777152;

void tellMonthPrintFailed() {
  messageBoxes().show(QStringLiteral("Kann die Monatsübersicht nicht drucken."), QStringLiteral("FEHLER"),
                      MsgIcon::Critical);
}

}  // namespace

void frmGrafik::connectPrintAndYear() {
  connect(Command7, &QPushButton::clicked, this, &frmGrafik::Command7_Click);
  connect(Command2, &QPushButton::clicked, this, &frmGrafik::Command2_Click);
  // The two buttons stay hidden on the screen; these keys lead to them.
  auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, &frmGrafik::Command7_Click);
  auto* year = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
  connect(year, &QShortcut::activated, this, &frmGrafik::Command2_Click);
  // Ctrl+A: the working time of the shown month.
  auto* worktime = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
  connect(worktime, &QShortcut::activated, this,
          [this] { links_.showWorkTimeWindow(state_.GrafJahr, state_.GrafMonat); });
}

void frmGrafik::Command2_Click() {
  links_.closeMagnifier();
  links_.showYearWindow(state_.GrafJahr);
}

void frmGrafik::Command7_Click() {
  if (QWidget* magnifier = links_.visibleMagnifier()) {
    printService().printWindow(*magnifier, [](PrintResult result) {
      if (result.ok()) return;
      messageBoxes().show(QStringLiteral("Kann die Lupe nicht drucken."), QStringLiteral("FEHLER"),
                          MsgIcon::Critical);
    });
    return;
  }

  const std::array<QWidget*, 10> buttons = {Command1,       Command2,   Command4,      Command7,
                                            Command9,       Command10,  cmdJahrZurück, cmdJahrVor,
                                            cmdMonatZurück, cmdMonatVor};
  for (QWidget* b : buttons) b->hide();

  const ProgramSettings& settings = Var_Deklar();
  const QString title =
      QString::fromStdString(settings.ProgTitel) + QStringLiteral("  -  Monats-Übersicht   ") +
      QString::fromStdString(settings.MonatName[static_cast<std::size_t>(state_.GrafMonat)]) +
      QStringLiteral("  ") + QString::number(state_.GrafJahr);
  const QPalette keptLabelPalette = Label5->palette();
  const QFont keptLabelFont = Label5->font();
  const QRect keptLabelGeometry = Label5->geometry();
  QPalette pal = keptLabelPalette;
  pal.setColor(QPalette::Window, QColor::fromRgb(toQRgb(paletteColour(15))));
  pal.setColor(QPalette::WindowText, QColor::fromRgb(toQRgb(paletteColour(1))));
  Label5->setPalette(pal);
  Label5->setAutoFillBackground(true);
  QFont labelFont = font();
  labelFont.setPointSizeF(14);
  Label5->setFont(labelFont);
  place(Label5, 70 * state_.Raster, 0, 7635, 330);
  Label5->setText(title);
  // Above the caption bar, which also lies at the top of the window.
  Label5->raise();
  Label5->show();

  const Colour keptBack = canvas().backColour();
  const Colour keptWeekend = state_.WochenendFarbe;
  // From here on the window comes back to the screen whatever fails: colours, print mode, label,
  // the month drawn for the screen, the ten buttons and the focus.
  const auto restore = qScopeGuard([&] {
    canvas().setBackColour(keptBack);
    Label5->hide();
    Label5->setPalette(keptLabelPalette);
    Label5->setFont(keptLabelFont);
    Label5->setGeometry(keptLabelGeometry);
    state_.DruckModus = 0;
    state_.WochenendFarbe = keptWeekend;
    try {
      drawMonth();
    } catch (const std::exception&) {
      tellMonthPrintFailed();
    }
    for (QWidget* b : buttons) b->show();
    Command4->setFocus();
  });

  canvas().setBackColour(paletteColour(15));
  state_.DruckModus = 1;
  state_.WochenendFarbe = kPrintWeekend;
  try {
    drawMonth();
  } catch (const std::exception&) {
    tellMonthPrintFailed();  // the drawing is given up; the page shows what was drawn
  }
  // The page is taken now, in print mode; the printer's answer comes after the window is back.
  printService().printWindow(*this, [](PrintResult result) {
    if (!result.ok()) tellMonthPrintFailed();
  });
}

}  // namespace brv
