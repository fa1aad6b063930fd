#pragma once
// The settings window ("Einstellungen"): the working-time settings of the settings file
// (evaluation/arbeitszeit_settings.h) in four groups (Arbeitszeit, Feiertage, Konto, Programm),
// starting with the desktop session, and the data folder.
//
// Each field is checked as it is typed with the settings file's own parsers
// (evaluation/settings_form.h); its German reason stands beside it and "&Speichern" is enabled
// only while every field is valid. Saving rewrites the file through a QSaveFile (whole or not at
// all; a symbolic link is followed and the file's mode kept), changing only the keys whose value
// the window changed, relative to the file as it was at the opening: comments, unknown keys and
// lines, the order and the spelling of keys stay, and so does the file's encoding (UTF-8 with or
// without a byte order mark, UTF-16, Windows-1252); a value the encoding cannot hold is refused.
// "&Abbrechen", Escape and the close box write nothing. The start with the session is read from the autostart
// entries that stand and switched by writing or removing the user's own entry (shared/autostart.h) when
// saving.

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/settings_form.h"
#include "shared/autostart.h"
#include "shared/file_system.h"
#include "ui/program_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// frm (form) + Einstellungen (settings): the settings window.
class frmEinstellungen : public ProgramWindow {
  Q_OBJECT

 public:
  // `files` reads the autostart entries.
  explicit frmEinstellungen(FileSystem& files, QWidget* parent = nullptr);
  ~frmEinstellungen() override;

  // Reads the settings file and the autostart state, fills the fields and brings the window to the
  // front. A file with bad lines shows the defaults in their place and says so.
  void open();
  // "&Speichern": writes the file (and the autostart entry) and closes the window; on a failure a
  // German message, and the window stays open with the values typed.
  bool save();

  QLineEdit* field(SettingsField f) const { return fields_[static_cast<std::size_t>(f)]; }
  // The label beside `f` with the reason why it cannot be saved (empty when it can).
  QLabel* reason(SettingsField f) const;
  // What the fields hold now.
  SettingsForm form() const;
  const std::string& path() const { return path_; }

  QComboBox* const cboBundesland;
  QCheckBox* const chkHinweise;
  QCheckBox* const chkErinnerungen;
  QCheckBox* const chkAutostart;
  QLabel* const lblOrdner;
  QPushButton* const cmdOrdner;
  QLabel* const lblDatei;  // says that the file has lines that do not take effect
  QPushButton* const cmdSpeichern;
  QPushButton* const cmdAbbrechen;

  static constexpr double kWidth = 9000;

 signals:
  // The settings file was written.
  void saved();

 private:
  void build();
  void check();
  void openFolder();
  bool applyAutostart();
  void tell(const QString& text);

  FileSystem& files_;
  std::array<QLineEdit*, kSettingsFieldCount> fields_{};
  QLabel* sollReason_ = nullptr;
  std::array<QLabel*, kSettingsFieldCount> reasons_{};
  std::string path_;
  std::string baseline_;  // the file's text at the opening, decoded to UTF-8
  bool baselineIsText_ = true;
  std::optional<bool> hinweiseInFile_;
  bool hinweiseShown_ = false;
  AutostartPaths autostart_;
  bool autostartShown_ = false;
};

}  // namespace brv
