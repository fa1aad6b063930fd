#include "worktime/frm_arbeitstag.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdio>

#include "evaluation/zeitblatt.h"
#include "shared/calendar.h"
#include "ui/message_box.h"

namespace brv {

using namespace std::chrono;

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

constexpr std::array<const char*, 7> kWeekdays = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                  "Freitag", "Samstag",  "Sonntag"};

// "Montag, 5. Januar 2026"
QString longDate(year_month_day d) {
  const std::chrono::weekday wd{sys_days{d}};
  return QString::fromUtf8(kWeekdays[sollIndex(wd)]) + QStringLiteral(", %1. ").arg(unsigned(d.day())) +
         qs(germanMonthName(static_cast<int>(unsigned(d.month())))) + QLatin1Char(' ') +
         QString::number(int(d.year()));
}

// "½ Urlaub"
QString absenceText(const ArbeitszeitEintrag& a) {
  return (a.halb ? QStringLiteral("½ ") : QString()) + qs(std::string(abwesenheitName(a.abwesenheit)));
}

// "+ 14:00–17:00 Kundentermin"
QString correctionText(const Korrektur& k) {
  QString text = (k.plus ? QStringLiteral("+ ") : QStringLiteral("− ")) + qs(uhrzeitText(k.von)) +
                 QStringLiteral("–") + qs(uhrzeitText(k.bis));
  if (!k.notiz.empty()) text += QLatin1Char(' ') + qs(k.notiz);
  return text;
}

QLabel* buddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(caption, parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

frmArbeitstag::frmArbeitstag(FileSystem& files, std::string folder, const ArbeitszeitSettings& settings,
                             year_month_day day, sys_days today, const ArbeitszeitRow& bisher,
                             QWidget* parent)
    : QDialog(parent),
      lblBisher(new QLabel(this)),
      cboAbwesenheit(new QComboBox(this)),
      lstKorrekturen(new QListWidget(this)),
      cmdEntfernen(new QPushButton(QStringLiteral("Eintrag ent&fernen"), this)),
      cboArt(new QComboBox(this)),
      txtVon(new QLineEdit(this)),
      txtBis(new QLineEdit(this)),
      txtNotiz(new QLineEdit(this)),
      lblGrund(new QLabel(this)),
      cmdHinzufuegen(new QPushButton(QStringLiteral("Korrektur &hinzufügen"), this)),
      lblNachher(new QLabel(this)),
      cmdSpeichern(new QPushButton(QStringLiteral("&Speichern"), this)),
      cmdAbbrechen(new QPushButton(QStringLiteral("&Abbrechen"), this)),
      files_(files),
      folder_(std::move(folder)),
      settings_(settings),
      day_(day),
      today_(today) {
  setObjectName(QStringLiteral("frmArbeitstag"));
  char date[16];
  std::snprintf(date, sizeof date, "%02u.%02u.%04d", unsigned(day.day()), unsigned(day.month()),
                int(day.year()));
  setWindowTitle(QStringLiteral("Brenvolat - Tag ") + QString::fromLatin1(date));
  setAccessibleName(QStringLiteral("Tag ") + longDate(day));
  if (parent) setFont(parent->font());

  auto* heading = new QLabel(longDate(day), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  lblBisher->setText(QStringLiteral("Aufgezeichnet: ") + qs(arbeitszeitZeile(bisher)));
  lblBisher->setWordWrap(true);

  // The absence: every kind whole and half, or none.
  choices_.push_back({});
  cboAbwesenheit->addItem(QStringLiteral("keine"));
  for (const Abwesenheit a :
       {Abwesenheit::Urlaub, Abwesenheit::Krank, Abwesenheit::Gleittag, Abwesenheit::Frei})
    for (const bool halb : {false, true}) {
      ArbeitszeitEintrag e;
      e.abwesenheit = a;
      e.halb = halb;
      choices_.push_back({e});
      cboAbwesenheit->addItem(absenceText(e));
    }

  cboArt->addItem(QStringLiteral("+ gearbeitet (ohne Eingabe am Rechner)"));
  cboArt->addItem(QStringLiteral("− keine Arbeit (trotz Eingabe)"));
  txtVon->setPlaceholderText(QStringLiteral("HH:MM"));
  txtBis->setPlaceholderText(QStringLiteral("HH:MM"));
  lblGrund->setWordWrap(true);
  QPalette warn = lblGrund->palette();
  warn.setColor(QPalette::WindowText, Qt::darkRed);
  lblGrund->setPalette(warn);
  lblNachher->setWordWrap(true);
  cmdSpeichern->setDefault(true);

  // Names a screen reader says.
  cboAbwesenheit->setAccessibleName(QStringLiteral("Abwesenheit"));
  lstKorrekturen->setAccessibleName(QStringLiteral("Eingetragene Korrekturen"));
  cmdEntfernen->setAccessibleName(QStringLiteral("Eintrag entfernen"));
  cboArt->setAccessibleName(QStringLiteral("Art der Korrektur"));
  // The lists the combo boxes open.
  cboAbwesenheit->view()->setAccessibleName(QStringLiteral("Abwesenheiten zur Wahl"));
  cboArt->view()->setAccessibleName(QStringLiteral("Arten der Korrektur zur Wahl"));
  txtVon->setAccessibleName(QStringLiteral("Korrektur von"));
  txtBis->setAccessibleName(QStringLiteral("Korrektur bis"));
  txtNotiz->setAccessibleName(QStringLiteral("Notiz"));
  cmdHinzufuegen->setAccessibleName(QStringLiteral("Korrektur hinzufügen"));
  cmdSpeichern->setAccessibleName(QStringLiteral("Speichern"));
  cmdAbbrechen->setAccessibleName(QStringLiteral("Abbrechen"));
  lblGrund->setAccessibleName(QStringLiteral("Grund"));
  lblNachher->setAccessibleName(QStringLiteral("Nach der Änderung"));
  lblBisher->setAccessibleName(QStringLiteral("Aufgezeichnet"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(lblBisher);
  auto* absence = new QFormLayout;
  absence->addRow(buddyLabel(QStringLiteral("Ab&wesenheit:"), cboAbwesenheit, this), cboAbwesenheit);
  layout->addLayout(absence);
  layout->addWidget(buddyLabel(QStringLiteral("Eingetragene &Korrekturen:"), lstKorrekturen, this));
  lstKorrekturen->setMaximumHeight(lstKorrekturen->fontMetrics().height() * 5);
  layout->addWidget(lstKorrekturen);
  auto* removeRow = new QHBoxLayout;
  removeRow->addStretch();
  removeRow->addWidget(cmdEntfernen);
  layout->addLayout(removeRow);
  auto* fields = new QFormLayout;
  fields->addRow(buddyLabel(QStringLiteral("Kor&rektur:"), cboArt, this), cboArt);
  auto* times = new QHBoxLayout;
  times->addWidget(txtVon);
  times->addWidget(buddyLabel(QStringLiteral("&bis"), txtBis, this));
  times->addWidget(txtBis);
  fields->addRow(buddyLabel(QStringLiteral("&von"), txtVon, this), times);
  fields->addRow(buddyLabel(QStringLiteral("&Notiz:"), txtNotiz, this), txtNotiz);
  layout->addLayout(fields);
  layout->addWidget(lblGrund);
  auto* addRow = new QHBoxLayout;
  addRow->addStretch();
  addRow->addWidget(cmdHinzufuegen);
  layout->addLayout(addRow);
  layout->addWidget(lblNachher);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSpeichern);
  buttons->addWidget(cmdAbbrechen);
  layout->addLayout(buttons);
  setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 70);

  connect(cboAbwesenheit, &QComboBox::currentIndexChanged, this, &frmArbeitstag::absenceChosen);
  connect(txtVon, &QLineEdit::textChanged, this, &frmArbeitstag::fieldsChanged);
  connect(txtBis, &QLineEdit::textChanged, this, &frmArbeitstag::fieldsChanged);
  connect(txtNotiz, &QLineEdit::textChanged, this, &frmArbeitstag::fieldsChanged);
  connect(cboArt, &QComboBox::currentIndexChanged, this, &frmArbeitstag::fieldsChanged);
  connect(cmdHinzufuegen, &QPushButton::clicked, this, &frmArbeitstag::addCorrection);
  connect(cmdEntfernen, &QPushButton::clicked, this, &frmArbeitstag::removeCorrection);
  connect(cmdSpeichern, &QPushButton::clicked, this, &frmArbeitstag::speichern);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  cboAbwesenheit->setFocus();
  auto* del = new QShortcut(QKeySequence(QKeySequence::Delete), lstKorrekturen);
  del->setContext(Qt::WidgetShortcut);
  connect(del, &QShortcut::activated, this, &frmArbeitstag::removeCorrection);
}

frmArbeitstag::~frmArbeitstag() = default;

bool frmArbeitstag::readEntries(std::string& error) {
  ArbeitszeitEintraege file;
  if (!readArbeitszeitEintraege(files_, folder_, static_cast<int>(day_.year()), file, error)) return false;
  entries_ = eintraegeDesTages(file, day_);
  gelesen_ = entries_;
  // The day's absence as one of the items; a combination only a hand-written file holds ("½ Urlaub"
  // and "½ Krank") is an item of its own, kept unless another is chosen.
  int index = -1;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const auto& c = choices_[i];
    if (c.size() != entries_.abwesenheiten.size()) continue;
    if (c.empty() || (c[0].abwesenheit == entries_.abwesenheiten[0].abwesenheit &&
                      c[0].halb == entries_.abwesenheiten[0].halb))
      index = static_cast<int>(i);
  }
  const QSignalBlocker block(cboAbwesenheit);
  if (index < 0) {
    QStringList names;
    for (const ArbeitszeitEintrag& a : entries_.abwesenheiten) names << absenceText(a);
    choices_.insert(choices_.begin(), entries_.abwesenheiten);
    cboAbwesenheit->insertItem(0, names.join(QStringLiteral(", ")));
    index = 0;
  }
  cboAbwesenheit->setCurrentIndex(index);
  showEntries();
  fieldsChanged();
  return true;
}

void frmArbeitstag::absenceChosen(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= choices_.size()) return;
  entries_.abwesenheiten = choices_[static_cast<std::size_t>(index)];
  showAfter();
}

bool frmArbeitstag::typedCorrection(Korrektur& k, QString& reason) const {
  reason.clear();
  if (txtVon->text().trimmed().isEmpty() && txtBis->text().trimmed().isEmpty() &&
      txtNotiz->text().trimmed().isEmpty())
    return false;
  reason = qs(pruefeKorrektur(cboArt->currentIndex() == 0, txtVon->text().toStdString(),
                              txtBis->text().toStdString(), txtNotiz->text().toStdString(), k));
  return reason.isEmpty();
}

void frmArbeitstag::fieldsChanged() {
  Korrektur k;
  QString reason;
  const bool valid = typedCorrection(k, reason);
  lblGrund->setText(reason);
  lblGrund->setAccessibleDescription(reason);
  cmdHinzufuegen->setEnabled(valid);
  cmdSpeichern->setEnabled(reason.isEmpty());
  showAfter();
}

void frmArbeitstag::addCorrection() {
  Korrektur k;
  QString reason;
  if (!typedCorrection(k, reason)) return;
  if (std::find(entries_.korrekturen.begin(), entries_.korrekturen.end(), k) == entries_.korrekturen.end())
    entries_.korrekturen.push_back(k);
  showEntries();
  {
    const QSignalBlocker a(txtVon), b(txtBis), c(txtNotiz);
    txtVon->clear();
    txtBis->clear();
    txtNotiz->clear();
  }
  fieldsChanged();
  txtVon->setFocus();
}

void frmArbeitstag::removeCorrection() {
  const int row = lstKorrekturen->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= entries_.korrekturen.size()) return;
  entries_.korrekturen.erase(entries_.korrekturen.begin() + row);
  showEntries();
  lstKorrekturen->setCurrentRow(std::min(row, lstKorrekturen->count() - 1));
  showAfter();
}

void frmArbeitstag::showEntries() {
  lstKorrekturen->clear();
  for (const Korrektur& k : entries_.korrekturen) lstKorrekturen->addItem(correctionText(k));
  if (lstKorrekturen->count() > 0) lstKorrekturen->setCurrentRow(0);
  cmdEntfernen->setEnabled(lstKorrekturen->count() > 0);
}

void frmArbeitstag::showAfter() {
  EintraegeDesTages e = entries_;
  Korrektur k;
  QString reason;
  if (typedCorrection(k, reason) &&
      std::find(e.korrekturen.begin(), e.korrekturen.end(), k) == e.korrekturen.end())
    e.korrekturen.push_back(k);
  ZeitblattTag tag;
  std::string error;
  if (zeitblattTagMit(files_, {folder_}, settings_, sys_days{day_}, today_, e, tag, error))
    lblNachher->setText(QStringLiteral("Nach der Änderung: ") +
                        qs(arbeitszeitZeile(arbeitszeitRow(tag, settings_.rule.hasSoll()))));
  else
    lblNachher->setText(QStringLiteral("Nach der Änderung: nicht zu berechnen (") + qs(error) +
                        QLatin1Char(')'));
  lblNachher->setAccessibleDescription(lblNachher->text());
}

QString frmArbeitstag::nachherText() const {
  return lblNachher->text();
}

bool frmArbeitstag::speichern() {
  Korrektur k;
  QString reason;
  if (typedCorrection(k, reason)) addCorrection();
  if (!reason.isEmpty()) return false;
  // The file as it is now (changed by hand meanwhile, perhaps): only this day's lines change.
  ArbeitszeitEintraege file;
  std::string error;
  const auto fail = [&] {
    messageBoxes().show(
        QStringLiteral("Die Einträge des Tages können nicht gespeichert werden:\n") + qs(error), kAppTitle,
        MsgIcon::Critical);
    return false;
  };
  if (!readArbeitszeitEintraege(files_, folder_, static_cast<int>(day_.year()), file, error)) return fail();
  const std::string before = serializeArbeitszeitEintraege(file);
  // The dialog's changes since the opening, made in the file as it is now; what the day gained
  // meanwhile stays. Changed on both sides, it is refused, and the file stays as it is.
  if (std::string konflikt; !uebernimmEintraegeDesTages(file, day_, gelesen_, entries_, konflikt)) {
    messageBoxes().show(
        QStringLiteral("Die Einträge des Tages werden nicht gespeichert: ") + qs(konflikt) +
            QStringLiteral("\nDie Datei bleibt, wie sie ist. Bitte brechen Sie ab und öffnen "
                           "Sie den Tag erneut; dann zeigt er, was jetzt in der Datei steht."),
        kAppTitle, MsgIcon::Critical);
    return false;
  }
  if (serializeArbeitszeitEintraege(file) != before &&
      !writeArbeitszeitEintraege(files_, folder_, file, error))
    return fail();
  emit saved();
  accept();
  return true;
}

}  // namespace brv
