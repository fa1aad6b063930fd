#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/linux_platform.h"
#include "platform/platform.h"

namespace brv {

LocalDateTime SystemClock::now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

std::string readWholeFile(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream s{std::string(line)};
  std::string f;
  while (s >> f) out.push_back(f);
  return out;
}

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

bool usable(const std::string& iface, const std::string& flagsHex) {
  const unsigned long flags = std::stoul(flagsHex, nullptr, 16);
  return iface != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

}  // namespace

bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  try {
    // /proc/net/route: Iface Destination Gateway Flags ... (header line first), hex fields.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
      const auto f = fields(line);
      if (f.size() >= 4 && f[1] == "00000000" && usable(f[0], f[3])) return true;
    }
    // /proc/net/ipv6_route: dest plen src splen nexthop metric refcnt use flags iface.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
      const auto f = fields(line);
      if (f.size() >= 10 && f[0] == std::string(32, '0') && f[1] == "00" && usable(f[9], f[8])) return true;
    }
  } catch (const std::exception&) {
    return false;  // a line that is not hex: the table is not what we expect
  }
  return false;
}

bool RouteConnectionProbe::online() {
  // The IPv6 table is read only when IPv4 has no default route.
  return hasDefaultRoute(readWholeFile("/proc/net/route"), {}) ||
         hasDefaultRoute({}, readWholeFile("/proc/net/ipv6_route"));
}

std::string AccountUserName::userName() {
  char buf[256];
  if (getlogin_r(buf, sizeof buf) == 0 && buf[0] != '\0') return buf;
  struct passwd pw {};
  struct passwd* result = nullptr;
  std::vector<char> store(4096);
  if (getpwuid_r(geteuid(), &pw, store.data(), store.size(), &result) == 0 && result && result->pw_name)
    return result->pw_name;
  return {};
}

std::string executableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& directory) {
  // The lock is taken on the directory itself, so it works in a read-only program directory too.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    // Another process holds it; any other failure (no flock support) must not stop recording.
    if (err == EWOULDBLOCK) return nullptr;
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace brv
