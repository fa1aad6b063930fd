// The tests' compositor as a program, for system tests of the real program on a Wayland session:
//   fake_compositor DIRECTORY SOCKET_NAME [VERSION]
// listens on DIRECTORY/SOCKET_NAME (use it as XDG_RUNTIME_DIR and WAYLAND_DISPLAY), offering
// ext_idle_notifier_v1 at VERSION (1 or 2, by default 2), and reads one command a line from stdin:
// I sends `idled`, R sends `resumed` (fakes/fake_compositor.h says to which notifications), H holds
// an idle inhibitor and U releases it, N prints the number of notifications clients hold. Each
// command is answered on stdout with one line ("ok" or the number) once it is done. Ends at end of
// input.

#include <cstdlib>
#include <iostream>
#include <string>

#include "fakes/fake_compositor.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: fake_compositor DIRECTORY SOCKET_NAME [VERSION]\n";
    return 2;
  }
  brv::fake::CompositorGlobals globals;
  if (argc == 4) globals.notifierVersion = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  brv::fake::FakeCompositor compositor(argv[1], argv[2], globals);
  std::cout << "listening" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "I") {
      compositor.sendIdled();
      std::cout << "ok" << std::endl;
    } else if (line == "R") {
      compositor.sendResumed();
      std::cout << "ok" << std::endl;
    } else if (line == "H" || line == "U") {
      compositor.setInhibited(line == "H");
      std::cout << "ok" << std::endl;
    } else if (line == "N") {
      std::cout << compositor.notificationTimeouts().size() << std::endl;
    } else {
      std::cout << "unknown command: " << line << std::endl;
    }
  }
  return 0;
}
