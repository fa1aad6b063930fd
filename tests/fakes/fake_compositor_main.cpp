// The tests' compositor as a program, for system tests of the real program on a Wayland session:
//   fake_compositor DIRECTORY SOCKET_NAME
// listens on DIRECTORY/SOCKET_NAME (use it as XDG_RUNTIME_DIR and WAYLAND_DISPLAY) and reads one
// command a line from stdin: I sends `idled`, R sends `resumed` to every idle notification, N
// prints the number of notifications clients hold. Each command is answered on stdout with a line
// ("ok" or the number) once it is done. Ends at end of input.

#include <iostream>
#include <string>

#include "fakes/fake_compositor.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fake_compositor DIRECTORY SOCKET_NAME\n";
    return 2;
  }
  brv::fake::FakeCompositor compositor(argv[1], argv[2]);
  std::cout << "listening" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "I") {
      compositor.sendIdled();
      std::cout << "ok" << std::endl;
    } else if (line == "R") {
      compositor.sendResumed();
      std::cout << "ok" << std::endl;
    } else if (line == "N") {
      std::cout << compositor.notificationTimeouts().size() << std::endl;
    } else {
      std::cout << "unknown command: " << line << std::endl;
    }
  }
  return 0;
}
