#include "settings/frm_einstellungen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "evaluation/feiertage.h"
#include "shared/about.h"
#include "shared/calendar.h"
#include "shared/colour.h"
#include "shared/settings.h"
#include "ui/message_box.h"
#include "ui/url_opener.h"

namespace brv {

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::array<const char*, 7> kWeekdayNames = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                      "Freitag", "Samstag",  "Sonntag"};

// Layout in twips of the inner area.
constexpr double kMargin = 150;
constexpr double kInner = 300;       // left edge of a group's captions
constexpr double kFieldLeft = 2700;  // left edge of the fields
constexpr double kRight = frmEinstellungen::kWidth - kMargin;
constexpr double kRow = 315;           // height of a field
constexpr double kReasonHeight = 420;  // two lines of a reason
constexpr double kSollStep = 760;

// Writes `content` to `path` whole or not at all: a QSaveFile beside the file the name leads to
// (through a symbolic link into its target), with the mode of the file it replaces. Empty on
// success, else the reason.
QString writeWhole(const QString& path, const QByteArray& content) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("Unter diesem Namen steht ein Ordner.");
  if (!QDir().mkpath(target.absolutePath()))
    return QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(target.absolutePath());
  QSaveFile file(target.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(content) != content.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace

frmEinstellungen::frmEinstellungen(FileSystem& files, QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent),
      cboBundesland(addControl<QComboBox>("cboBundesland")),
      chkHinweise(
          addControl<QCheckBox>("chkHinweise", QStringLiteral("&Hinweise zum Arbeitszeitgesetz zeigen"))),
      chkErinnerungen(addControl<QCheckBox>(
          "chkErinnerungen",
          QStringLiteral("&Erinnerungen, bevor die Arbeitszeit eine Grenze überschreitet"))),
      chkAutostart(addControl<QCheckBox>("chkAutostart", QStringLiteral("Mit der Desktop-Sitzung s&tarten"))),
      lblOrdner(addLabel("lblOrdner", QString())),
      cmdOrdner(addButton("cmdOrdner", QStringLiteral("&Datenordner öffnen"))),
      lblDatei(addLabel("lblDatei", QString())),
      cmdSpeichern(addButton("cmdSpeichern", QStringLiteral("&Speichern"))),
      cmdAbbrechen(addButton("cmdAbbrechen", QStringLiteral("&Abbrechen"))),
      files_(files) {
  setObjectName(QStringLiteral("frmEinstellungen"));
  setWindowTitle(QStringLiteral("Brenvolat - Einstellungen"));
  setAccessibleName(QStringLiteral("Einstellungen"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  setFont(f);
  canvas().setBackColour(paletteColour(15));
  build();
  setDefaultButton(cmdSpeichern);
  setCancelButton(cmdAbbrechen);
  connect(cmdSpeichern, &QPushButton::clicked, this, &frmEinstellungen::save);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdOrdner, &QPushButton::clicked, this, &frmEinstellungen::openFolder);
  canvas().cls();
  canvas().refresh();
}

frmEinstellungen::~frmEinstellungen() = default;

void frmEinstellungen::build() {
  // The groups are frames behind the controls, which are the window's own children, so the tab
  // order is the order in which they are made: top to bottom, left to right.
  const auto group = [this](const char* name, const QString& title, double top, double height) {
    auto* g = addControl<QGroupBox>(name, title);
    g->setFocusPolicy(Qt::NoFocus);
    place(g, kMargin, top, kWidth - 2 * kMargin, height);
    g->lower();
  };
  const auto caption = [this](const char* name, const QString& text, double left, double top, double width,
                              QWidget* buddy) {
    QLabel* l = addLabel(name, text);
    l->setBuddy(buddy);
    place(l, left, top + 45, width, kRow);
    return l;
  };
  const auto reasonLabel = [this](const char* name, double left, double top, double width) {
    QLabel* l = addLabel(name, QString());
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(0xC00000)));
    l->setPalette(p);
    place(l, left, top, width, kReasonHeight);
    return l;
  };
  const auto lineEdit = [this](const char* name, const QString& accessible, double left, double top,
                               double width) {
    auto* e = addControl<QLineEdit>(name);
    e->setAccessibleName(accessible);
    place(e, left, top, width, kRow);
    connect(e, &QLineEdit::textChanged, this, &frmEinstellungen::check);
    return e;
  };
  const auto index = [](SettingsField f) { return static_cast<std::size_t>(f); };

  // Arbeitszeit.
  group("grpArbeitszeit", QStringLiteral("Arbeitszeit"), 90, 2430);
  for (std::size_t d = 0; d < 7; ++d) {
    QLabel* day = addLabel("lblTag", qs(kGermanWeekdayNames[d]));
    place(day, kFieldLeft + static_cast<double>(d) * kSollStep, 330, 600, 225);
  }
  const double sollTop = 570;
  for (std::size_t d = 0; d < 7; ++d)
    fields_[index(SettingsField::Mo) + d] =
        lineEdit("txtSoll", QStringLiteral("Soll am ") + QString::fromUtf8(kWeekdayNames[d]),
                 kFieldLeft + static_cast<double>(d) * kSollStep, sollTop, 640);
  caption("lblSoll", QStringLiteral("Soll je &Wochentag (H:MM):"), kInner, sollTop, kFieldLeft - kInner,
          field(SettingsField::Mo));
  sollReason_ = reasonLabel("lblSollGrund", kInner, sollTop + kRow + 45, kRight - kInner - 150);
  const double pauseTop = sollTop + kRow + kReasonHeight + 90;
  fields_[index(SettingsField::Pause)] =
      lineEdit("txtPause", QStringLiteral("Pause ab Minuten ohne Eingabe"), kFieldLeft, pauseTop, 640);
  caption("lblPause", QStringLiteral("&Pause ab (Minuten):"), kInner, pauseTop, kFieldLeft - kInner,
          field(SettingsField::Pause));
  reasons_[index(SettingsField::Pause)] =
      reasonLabel("lblPauseGrund", kFieldLeft + 760, pauseTop, kRight - kFieldLeft - 760 - 150);
  // chkHinweise and chkErinnerungen were made with the window; raise() keeps the tab order by place.
  place(chkHinweise, kInner, pauseTop + kReasonHeight + 60, kRight - kInner - 150, kRow);
  place(chkErinnerungen, kInner, pauseTop + kReasonHeight + 60 + kRow + 45, kRight - kInner - 150, kRow);
  chkHinweise->setAccessibleName(QStringLiteral("Hinweise zum Arbeitszeitgesetz zeigen"));
  chkErinnerungen->setAccessibleName(
      QStringLiteral("Erinnerungen, bevor die Arbeitszeit eine Grenze überschreitet"));

  // Feiertage.
  const double feiertageTop = 2610;
  group("grpFeiertage", QStringLiteral("Feiertage"), feiertageTop, 1560);
  const double landTop = feiertageTop + 270;
  cboBundesland->addItem(QStringLiteral("keines (keine gesetzlichen Feiertage)"), QString());
  for (const Bundesland land : kBundeslaender)
    cboBundesland->addItem(
        qs(bundeslandName(land)) + QStringLiteral(" (") + qs(bundeslandCode(land)) + QLatin1Char(')'),
        qs(bundeslandCode(land)));
  cboBundesland->setAccessibleName(QStringLiteral("Bundesland"));
  cboBundesland->view()->setAccessibleName(QStringLiteral("Bundesländer"));
  place(cboBundesland, kFieldLeft, landTop, 3600, kRow + 30);
  caption("lblBundesland", QStringLiteral("&Bundesland:"), kInner, landTop, kFieldLeft - kInner,
          cboBundesland);
  const double freiTop = landTop + kRow + 150;
  fields_[index(SettingsField::FreieTage)] =
      lineEdit("txtFreieTage", QStringLiteral("Freie Tage"), kFieldLeft, freiTop, kRight - kFieldLeft - 150);
  field(SettingsField::FreieTage)
      ->setPlaceholderText(QStringLiteral("z. B. 24.12. Heiligabend, 31.12., 2026-06-19 Brückentag"));
  caption("lblFreieTage", QStringLiteral("&Freie Tage:"), kInner, freiTop, kFieldLeft - kInner,
          field(SettingsField::FreieTage));
  reasons_[index(SettingsField::FreieTage)] =
      reasonLabel("lblFreieTageGrund", kFieldLeft, freiTop + kRow + 30, kRight - kFieldLeft - 150);
  // The Bundesland field is the combo box; it has no reason of its own (every entry is valid).
  fields_[index(SettingsField::Bundesland)] = nullptr;

  // Konto.
  const double kontoTop = 4260;
  group("grpKonto", QStringLiteral("Konto"), kontoTop, 1650);
  const struct {
    SettingsField field;
    const char* name;
    const char* caption;
    const char* accessible;
    double width;
  } konto[] = {
      {SettingsField::SaldoStart, "txtSaldoStart", "Saldo zu Be&ginn (+H:MM):", "Saldo zu Beginn", 1000},
      {SettingsField::SaldoAb, "txtSaldoAb", "Saldo ab dem &Tag (JJJJ-MM-TT):", "Saldo ab dem Tag", 1300},
      {SettingsField::Urlaubstage, "txtUrlaubstage", "&Urlaubstage je Jahr:", "Urlaubstage je Jahr", 800},
  };
  double top = kontoTop + 270;
  for (const auto& k : konto) {
    fields_[index(k.field)] = lineEdit(k.name, QString::fromUtf8(k.accessible), kFieldLeft, top, k.width);
    caption("lblKonto", QString::fromUtf8(k.caption), kInner, top, kFieldLeft - kInner, field(k.field));
    reasons_[index(k.field)] =
        reasonLabel("lblKontoGrund", kFieldLeft + k.width + 120, top, kRight - kFieldLeft - k.width - 270);
    top += kReasonHeight + 30;
  }
  field(SettingsField::SaldoAb)->setPlaceholderText(QStringLiteral("JJJJ-MM-TT"));

  // Programm.
  const double programmTop = 6000;
  group("grpProgramm", QStringLiteral("Programm"), programmTop, 1080);
  place(chkAutostart, kInner, programmTop + 270, kRight - kInner - 150, kRow);
  chkAutostart->setAccessibleName(QStringLiteral("Mit der Desktop-Sitzung starten"));
  place(lblOrdner, kInner, programmTop + 270 + kRow + 120, kRight - kInner - 2700, kRow);
  place(cmdOrdner, kRight - 2400, programmTop + 270 + kRow + 60, 2250, 375);
  lblOrdner->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The buttons, and left of them the note on a file with bad lines.
  const double buttonTop = 7200;
  place(lblDatei, kMargin, buttonTop - 45, 4800, 480);
  lblDatei->setWordWrap(true);
  place(cmdSpeichern, kRight - 3750, buttonTop, 1800, 375);
  place(cmdAbbrechen, kRight - 1800, buttonTop, 1800, 375);
  setOuterSizeTwips(kWidth, buttonTop + 375 + 150);

  // Tab order: the fields in the order of the groups, then the buttons.
  QWidget* order[] = {field(SettingsField::Mo),
                      field(SettingsField::Di),
                      field(SettingsField::Mi),
                      field(SettingsField::Do),
                      field(SettingsField::Fr),
                      field(SettingsField::Sa),
                      field(SettingsField::So),
                      field(SettingsField::Pause),
                      chkHinweise,
                      chkErinnerungen,
                      cboBundesland,
                      field(SettingsField::FreieTage),
                      field(SettingsField::SaldoStart),
                      field(SettingsField::SaldoAb),
                      field(SettingsField::Urlaubstage),
                      chkAutostart,
                      cmdOrdner,
                      cmdSpeichern,
                      cmdAbbrechen};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

QLabel* frmEinstellungen::reason(SettingsField f) const {
  if (f >= SettingsField::Mo && f <= SettingsField::So) return sollReason_;
  return reasons_[static_cast<std::size_t>(f)];
}

SettingsForm frmEinstellungen::form() const {
  SettingsForm f;
  for (std::size_t k = 0; k < kSettingsFieldCount; ++k)
    if (fields_[k]) f.text[k] = fields_[k]->text().trimmed().toStdString();
  f[SettingsField::Bundesland] = cboBundesland->currentData().toString().toStdString();
  f.hinweise = chkHinweise->isChecked() == hinweiseShown_ ? hinweiseInFile_ : chkHinweise->isChecked();
  f.erinnerungen = chkErinnerungen->isChecked();
  return f;
}

void frmEinstellungen::check() {
  const SettingsForm f = form();
  QString soll;
  bool valid = true;
  for (std::size_t k = 0; k < kSettingsFieldCount; ++k) {
    const auto field = static_cast<SettingsField>(k);
    const QString why = qs(settingsFieldProblem(f, field));
    valid = valid && why.isEmpty();
    if (fields_[k]) fields_[k]->setAccessibleDescription(why);
    if (field >= SettingsField::Mo && field <= SettingsField::So) {
      if (soll.isEmpty()) soll = why;
    } else if (reasons_[k]) {
      reasons_[k]->setText(why);
      reasons_[k]->setAccessibleName(why.isEmpty() ? QStringLiteral("Wert in Ordnung") : why);
    }
  }
  sollReason_->setText(soll);
  sollReason_->setAccessibleName(soll.isEmpty() ? QStringLiteral("Wert in Ordnung") : soll);
  cmdSpeichern->setEnabled(valid);
}

void frmEinstellungen::open() {
  path_ = arbeitszeitSettingsPath();
  std::string raw, problem;
  baselineIsText_ = readSettingsFile(path_, raw, problem);
  std::optional<std::string> text;
  if (baselineIsText_) text = settingsTextAsUtf8(raw);
  baselineIsText_ = baselineIsText_ && text.has_value();
  baseline_ = text.value_or(std::string());
  const ArbeitszeitSettings settings =
      baselineIsText_ ? parseArbeitszeitSettings(baseline_, path_) : readArbeitszeitSettings(path_);

  const SettingsForm shown = settingsForm(settings);
  for (std::size_t k = 0; k < kSettingsFieldCount; ++k)
    if (fields_[k]) fields_[k]->setText(qs(shown.text[k]));
  cboBundesland->setCurrentIndex(std::max(0, cboBundesland->findData(qs(shown[SettingsField::Bundesland]))));
  hinweiseInFile_ = settings.hinweise;
  hinweiseShown_ = settings.hinweise.value_or(settings.zeitblattKeys());
  chkHinweise->setChecked(hinweiseShown_);
  chkErinnerungen->setChecked(settings.erinnerungen);

  autostart_ = autostartPaths(files_, std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_CONFIG_DIRS"),
                              std::getenv("HOME"), kApplicationId);
  autostartShown_ = autostartOn(files_, autostart_);
  chkAutostart->setChecked(autostartShown_);

  const QString folder = QDir::toNativeSeparators(QString::fromStdString(Var_Deklar().ProgPfad));
  lblOrdner->setText(QStringLiteral("Datenordner: ") + folder);
  lblOrdner->setAccessibleName(QStringLiteral("Datenordner: ") + folder);
  lblOrdner->setToolTip(folder);

  QString note;
  if (!baselineIsText_)
    note = QStringLiteral("Die Einstellungsdatei ist nicht lesbar; Speichern ersetzt sie nicht.");
  else if (!settings.problems.empty())
    note = QStringLiteral(
        "Die Einstellungsdatei hat fehlerhafte Zeilen; an ihrer Stelle steht die Vorgabe. Andere Zeilen "
        "bleiben "
        "beim Speichern erhalten.");
  lblDatei->setText(note);
  lblDatei->setAccessibleName(note.isEmpty() ? QStringLiteral("Einstellungsdatei in Ordnung") : note);
  check();

  if (!isVisible()) centreOnScreen();
  bringToFront();
  field(SettingsField::Mo)->setFocus();
  if (!settings.problems.empty()) {
    QString message = QStringLiteral(
        "In der Einstellungsdatei gilt nicht alles; an Stelle der genannten Zeilen gilt "
        "die Vorgabe:");
    for (const std::string& p : settings.problems) message += QLatin1Char('\n') + qs(p);
    messageBoxes().show(message, kAppTitle, MsgIcon::Information);
  }
}

bool frmEinstellungen::save() {
  const SettingsForm f = form();
  if (!settingsFormValid(f)) return false;
  const QString file = QString::fromStdString(path_);
  if (path_.empty()) {
    tell(
        QStringLiteral("Die Einstellungen können nicht gespeichert werden: Es ist kein Ordner für "
                       "Einstellungen bekannt (HOME ist nicht gesetzt)."));
    return false;
  }
  // The window's changes against the file as it was at the opening, made in the file as it is now:
  // a hand edit in between keeps what the window did not change.
  const std::vector<SettingsEdit> edits = settingsEdits(baseline_, f);
  std::string raw, problem;
  std::optional<std::string> now;
  if (baselineIsText_ && readSettingsFile(path_, raw, problem)) now = settingsTextAsUtf8(raw);
  if (!now) {
    tell(QStringLiteral(
             "Die Einstellungen werden nicht gespeichert, denn die Einstellungsdatei\n%1\nist keine "
             "lesbare Textdatei, und ihr Inhalt ginge verloren. %2\nBitte benennen Sie die Datei um "
             "oder löschen Sie sie; dann legt Speichern eine neue an.")
             .arg(QDir::toNativeSeparators(file), qs(problem)));
    return false;
  }
  if (!edits.empty()) {
    // Written back in the file's own encoding: a value it cannot hold is refused, nothing written.
    std::string bytes;
    if (!rewriteSettingsFile(raw, edits, bytes, problem)) {
      tell(QStringLiteral("Die Einstellungen werden nicht gespeichert:\n%1\n%2")
               .arg(QDir::toNativeSeparators(file), qs(problem)));
      return false;
    }
    if (const QString why = writeWhole(file, QByteArray::fromStdString(bytes)); !why.isEmpty()) {
      tell(QStringLiteral("Die Einstellungen können nicht gespeichert werden:\n%1\n%2")
               .arg(QDir::toNativeSeparators(file), why));
      return false;
    }
  }
  if (!applyAutostart()) return false;
  emit saved();
  close();
  return true;
}

bool frmEinstellungen::applyAutostart() {
  const bool on = chkAutostart->isChecked();
  if (on == autostartShown_) return true;
  const AutostartChange change =
      autostartChange(files_, autostart_, on, QCoreApplication::applicationFilePath().toStdString());
  const QString entry = QString::fromStdString(autostart_.user);
  QString why;
  if (autostart_.user.empty()) {
    why = QStringLiteral("Es ist kein Ordner für Einstellungen bekannt (HOME ist nicht gesetzt).");
  } else if (change.action == AutostartChange::Action::Write) {
    why = writeWhole(entry, QByteArray::fromStdString(change.content));
  } else if (change.action == AutostartChange::Action::Remove) {
    QFile f(entry);
    if (!f.remove()) why = f.errorString();
  }
  if (why.isEmpty() && autostartOn(files_, autostart_) != on)
    why = QStringLiteral("Ein anderer Autostart-Eintrag entscheidet darüber.");
  if (why.isEmpty()) {
    autostartShown_ = on;
    return true;
  }
  tell(QStringLiteral("Der Start mit der Desktop-Sitzung lässt sich nicht %1:\n%2\n%3")
           .arg(on ? QStringLiteral("einschalten") : QStringLiteral("ausschalten"),
                QDir::toNativeSeparators(entry), why));
  return false;
}

void frmEinstellungen::openFolder() {
  const QString folder = QString::fromStdString(Var_Deklar().ProgPfad);
  if (!urlOpener().open(QUrl::fromLocalFile(folder).toString()))
    tell(QStringLiteral("Der Datenordner lässt sich nicht öffnen:\n") + QDir::toNativeSeparators(folder));
}

void frmEinstellungen::tell(const QString& text) {
  messageBoxes().show(text, kAppTitle, MsgIcon::Critical);
}

}  // namespace brv
