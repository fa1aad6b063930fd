#pragma once
// Every message box of the program goes through here, so tests can see which message was shown.

#include <QString>
#include <functional>

namespace brv {

enum class MsgIcon { None, Information, Critical };

inline const QString kAppTitle = QStringLiteral("Brenvolat");

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a box with one OK button, modal for the whole application, and returns at once, before
  // the user has confirmed it. `closed`, when given, runs once the box has been closed: whatever
  // must wait for the user's confirmation goes there.
  virtual void show(const QString& text, const QString& title = kAppTitle, MsgIcon icon = MsgIcon::None,
                    std::function<void()> closed = {}) = 0;
  // As show(), for a box of which one is enough however often it is asked for (the tray's information
  // box): while the box last shown under `key` is open, that box is brought to the front and no
  // other is shown. Without a box of its own to keep (a test's stand-in) it is show().
  virtual void showSingle(const QString& key, const QString& text, const QString& title = kAppTitle,
                          MsgIcon icon = MsgIcon::None);
};

// The program-wide instance; application-modal QMessageBoxes unless a test installed its own.
MessageBoxes& messageBoxes();
// Installs `boxes` (not owned) as the program-wide instance; nullptr restores the real one.
void setMessageBoxes(MessageBoxes* boxes);

}  // namespace brv
