// The channel a second start uses to reach the running instance: where it lies, who may use it,
// and that a second start never waits long for it.

#include "platform/instance_channel.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brv {
namespace {

namespace fs = std::filesystem;

class InstanceChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brv-chan-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (int fd : fds_) ::close(fd);
    fs::remove_all(dir_);
  }
  int keep(int fd) {
    if (fd >= 0) fds_.push_back(fd);
    return fd;
  }
  // The next connection on the listening socket, waiting up to a second.
  int acceptOne(int listenFd) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 1000) != 1) return -1;
    return keep(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
  }
  static std::string readAll(int fd) {
    std::string got;
    char buf[64];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
    return got;
  }
  static int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  std::string dir_;
  std::vector<int> fds_;
};

TEST_F(InstanceChannel, LiesInAPrivateRuntimeDirectoryElseInTheProgramDirectory) {
  const std::string runtime = dir_ + "/run";
  const std::string open = dir_ + "/open";
  fs::create_directory(runtime);
  fs::create_directory(open);
  ::chmod(runtime.c_str(), 0700);
  ::chmod(open.c_str(), 0755);

  const std::string inRuntime = instanceChannelPath("/opt/brenvolat", runtime.c_str());
  EXPECT_EQ(inRuntime.rfind(runtime + "/brenvolat-", 0), 0u) << inRuntime;
  EXPECT_EQ(inRuntime.size(), runtime.size() + std::string("/brenvolat-0123456789abcdef.sock").size());
  EXPECT_EQ(instanceChannelPath("/opt/brenvolat", runtime.c_str()), inRuntime)
      << "the same for the same directory";
  EXPECT_NE(instanceChannelPath("/opt/brenvolat2", runtime.c_str()), inRuntime)
      << "one per program directory";

  // A runtime directory others may enter, a relative one or none: the program directory.
  for (const char* rt : {open.c_str(), "run", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(instanceChannelPath("/opt/brenvolat", rt), "/opt/brenvolat/.brenvolat.sock")
        << (rt ? rt : "(unset)");
  EXPECT_EQ(instanceChannelPath("/", nullptr), "/.brenvolat.sock");
  // Longer than a socket address holds.
  EXPECT_EQ(instanceChannelPath("/" + std::string(120, 'd'), nullptr), "");
}

TEST_F(InstanceChannel, ASecondStartDeliversTheShowRequestToTheListener) {
  const std::string path = dir_ + "/chan.sock";
  const mode_t old = ::umask(0);  // the file's mode must not depend on the caller's umask
  const int listenFd = keep(listenInstanceChannel(path));
  ::umask(old);
  ASSERT_GE(listenFd, 0);
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  ASSERT_TRUE(sendShowRequest(path, 500));
  const int peer = acceptOne(listenFd);
  ASSERT_GE(peer, 0);
  EXPECT_TRUE(peerIsSameUser(peer));
  EXPECT_EQ(readAll(peer), std::string(kShowRequest));

  removeInstanceChannel(path);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(sendShowRequest(path, 500)) << "nobody listens";
}

TEST_F(InstanceChannel, ReplacesALeftOverSocketButNoOtherFile) {
  const std::string path = dir_ + "/chan.sock";
  {
    const int first = listenInstanceChannel(path);
    ASSERT_GE(first, 0);
    ::close(first);  // an instance that ended without removing its socket
  }
  EXPECT_FALSE(sendShowRequest(path, 500)) << "a left-over socket answers nobody";
  const int listenFd = keep(listenInstanceChannel(path));
  ASSERT_GE(listenFd, 0);
  EXPECT_TRUE(sendShowRequest(path, 500));

  const std::string file = dir_ + "/plain";
  std::ofstream(file) << "year data";
  EXPECT_EQ(listenInstanceChannel(file), -1);
  removeInstanceChannel(file);
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "year data");
}

// An instance that takes no connections (stopped, or its queue full) cannot hold a second start.
TEST_F(InstanceChannel, SendGivesUpWhenTheInstanceTakesNoConnection) {
  const std::string path = dir_ + "/chan.sock";
  const int listenFd = keep(listenInstanceChannel(path));
  ASSERT_GE(listenFd, 0);
  for (int i = 0; i < 64 && keep(connectTo(path)) >= 0; ++i) {
  }
  ASSERT_LT(connectTo(path), 0) << "the queue did not fill";
  EXPECT_FALSE(sendShowRequest(path, 200));
}

// Another user gets through neither the file's mode nor, where the mode would let him, the check
// of the peer.
TEST_F(InstanceChannel, AnotherUserIsKeptOut) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ::chmod(dir_.c_str(), 0755);
  const std::string path = dir_ + "/chan.sock";
  const int listenFd = keep(listenInstanceChannel(path));
  ASSERT_GE(listenFd, 0);
  auto asOtherUser = [&] {
    const pid_t child = fork();
    if (child == 0) _exit(::setuid(65534) == 0 && sendShowRequest(path, 500) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  EXPECT_FALSE(asOtherUser()) << "mode 0600 lets another user connect";
  ::chmod(path.c_str(), 0666);
  ASSERT_TRUE(asOtherUser());
  const int peer = acceptOne(listenFd);
  ASSERT_GE(peer, 0);
  EXPECT_FALSE(peerIsSameUser(peer));
}

}  // namespace
}  // namespace brv
