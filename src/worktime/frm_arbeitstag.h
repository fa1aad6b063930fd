#pragma once
// The day dialog of the working-time window: one day's recorded figures, its absence (set, changed
// or removed, whole or half day) and its corrections (added and removed, with a note), and the day's
// figures as they will be after the change. "&Speichern" makes the dialog's changes in the entries
// file of its year as it is then (evaluation/arbeitszeit_eintraege.h, uebernimmEintraegeDesTages: a
// line of the day added meanwhile, the other days' lines, comments and lines that are no entry stay
// as they are; written to a temporary file and renamed), or refuses with a German message when the
// same entry was changed meanwhile in the file; "&Abbrechen" and
// Escape leave the file as it was. What the dialog shows is computed by the core: the entries of
// the day (eintraegeDesTages), the check of a correction (pruefeKorrektur) and the figures
// (zeitblattTagMit).
//
// Worked by keys alone: every field is reached with Tab or its mnemonic; the corrections' list loses
// its current entry with Delete or "Eintrag ent&fernen". A correction typed into the fields but not
// added yet is added by "&Speichern" as well; while the fields hold a faulty one, the reason stands
// under them and neither "Korrektur &hinzufügen" nor "&Speichern" can be pressed.

#include <QDialog>
#include <chrono>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "shared/file_system.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brv {

// frm (form) + Arbeitstag (working day): the day dialog.
class frmArbeitstag : public QDialog {
  Q_OBJECT

 public:
  // The dialog of `day` with the entries file in `folder`; `bisher` is the day's row as the window
  // shows it. open() reads the day's entries; false with a German `error` when the file cannot be
  // read.
  frmArbeitstag(FileSystem& files, std::string folder, const ArbeitszeitSettings& settings,
                std::chrono::year_month_day day, std::chrono::sys_days today, const ArbeitszeitRow& bisher,
                QWidget* parent = nullptr);
  ~frmArbeitstag() override;
  bool readEntries(std::string& error);

  // The day's entries as the dialog has them now (without a correction only typed).
  const EintraegeDesTages& eintraege() const { return entries_; }
  // The text of the figures after the change, as shown.
  QString nachherText() const;
  // "&Speichern": adds a typed correction, writes the file, tells the window (saved()) and closes;
  // on failure a German message, the file as it was and the dialog open.
  bool speichern();

  QLabel* const lblBisher;
  QComboBox* const cboAbwesenheit;
  QListWidget* const lstKorrekturen;
  QPushButton* const cmdEntfernen;
  QComboBox* const cboArt;
  QLineEdit* const txtVon;
  QLineEdit* const txtBis;
  QLineEdit* const txtNotiz;
  QLabel* const lblGrund;
  QPushButton* const cmdHinzufuegen;
  QLabel* const lblNachher;
  QPushButton* const cmdSpeichern;
  QPushButton* const cmdAbbrechen;

 signals:
  void saved();

 private:
  void absenceChosen(int index);
  void fieldsChanged();
  void addCorrection();
  void removeCorrection();
  void showEntries();
  void showAfter();
  // The correction in the fields: true with `k` set when they hold a valid one.
  bool typedCorrection(Korrektur& k, QString& reason) const;

  FileSystem& files_;
  std::string folder_;
  ArbeitszeitSettings settings_;
  std::chrono::year_month_day day_;
  std::chrono::sys_days today_;
  EintraegeDesTages entries_;
  EintraegeDesTages gelesen_;  // as read at the opening
  // The absences each item of the combo box stands for.
  std::vector<std::vector<ArbeitszeitEintrag>> choices_;
};

}  // namespace brv
