#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brv {

namespace {

bool privateDirectory(const char* dir) {
  if (dir == nullptr || dir[0] != '/') return false;
  struct stat st {};
  return ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// FNV-1a: the same name for the same directory in every build.
std::uint64_t nameHash(const std::string& s) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool fillAddress(const std::string& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool isSocketFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

ShowRequestBytes classifyShowRequest(std::string_view received) {
  if (received == kShowRequest) return ShowRequestBytes::Request;
  if (kShowRequest.starts_with(received)) return ShowRequestBytes::Incomplete;
  return ShowRequestBytes::Other;
}

std::string instanceChannelPath(const std::string& programDir, const char* runtimeDir) {
  std::string path;
  if (privateDirectory(runtimeDir)) {
    char name[40];
    std::snprintf(name, sizeof name, "/brenvolat-%016llx.sock",
                  static_cast<unsigned long long>(nameHash(programDir)));
    path = std::string(runtimeDir) + name;
  } else {
    path = programDir + (programDir.ends_with('/') ? "" : "/") + ".brenvolat.sock";
  }
  sockaddr_un addr{};
  return fillAddress(path, addr) ? path : std::string();
}

std::string instanceChannelPath(const std::string& programDir) {
  return instanceChannelPath(programDir, std::getenv("XDG_RUNTIME_DIR"));
}

int listenInstanceChannel(const std::string& path) {
  sockaddr_un addr{};
  if (!fillAddress(path, addr)) return -1;
  // Left behind by an instance that ended without removing it: the lock says it is gone.
  if (isSocketFile(path)) ::unlink(path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // bind() creates the file with the umask's mode; no moment with a wider mode.
  const mode_t old = ::umask(0177);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  ::umask(old);
  if (bound != 0 || ::listen(fd, 8) != 0) {
    if (bound == 0) ::unlink(path.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

void removeInstanceChannel(const std::string& path) {
  if (!path.empty() && isSocketFile(path)) ::unlink(path.c_str());
}

bool peerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
  return cred.uid == ::getuid();
}

bool sendShowRequest(const std::string& path, int timeoutMs) {
  sockaddr_un addr{};
  if (!fillAddress(path, addr)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // On a Unix socket the send timeout bounds connect() too: an instance that is stopped or whose
  // queue is full cannot hold the new process.
  timeval tv{};
  tv.tv_sec = timeoutMs / 1000;
  tv.tv_usec = (timeoutMs % 1000) * 1000;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  bool sent = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
    const ssize_t n = ::send(fd, kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL);
    sent = n == static_cast<ssize_t>(kShowRequest.size());
  }
  ::close(fd);
  return sent;
}

}  // namespace brv
