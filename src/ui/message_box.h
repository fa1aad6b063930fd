#pragma once
// Every message box of the program goes through here, so tests can see which message was shown.

#include <QString>

namespace brv {

enum class MsgIcon { None, Information, Critical };

inline const QString kAppTitle = QStringLiteral("Brenvolat");

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal box with one OK button; returns when the user has confirmed it.
  virtual void show(const QString& text, const QString& title = kAppTitle, MsgIcon icon = MsgIcon::None) = 0;
};

// The program-wide instance; modal QMessageBoxes unless a test installed its own.
MessageBoxes& messageBoxes();
// Installs `boxes` (not owned) as the program-wide instance; nullptr restores the real one.
void setMessageBoxes(MessageBoxes* boxes);

}  // namespace brv
