#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "posixfs/posix_file_system.h"

namespace brv {
namespace {

IoStatus errnoFailure(int err) {
  return IoStatus::failure(std::strerror(err));
}

// Closes a descriptor when leaving scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives the descriptor up without closing it.
  void release() { fd_ = -1; }
  // Closes now and reports a failed close (data not written back).
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

IoStatus writeAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errnoFailure(errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return IoStatus::success();
}

class PosixReadableFile final : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : fd_(fd) {}
  IoStatus read(std::uint64_t offset, std::span<std::uint8_t> out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n =
          ::pread(fd_.get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errnoFailure(errno);
      }
      if (n == 0) break;  // end of file: the rest reads as 0
      done += static_cast<std::size_t>(n);
    }
    std::memset(out.data() + done, 0, out.size() - done);
    return IoStatus::success();
  }

 private:
  Fd fd_;
};

// Gives the finished temporary file the name `path` unless a file of that name exists.
// Returns 0 or the errno of the failure (EEXIST when the name is taken).
int placeWithoutReplacing(const std::string& tmp, const std::string& path) {
  if (::link(tmp.c_str(), path.c_str()) == 0) return 0;
  const int err = errno;
  if (err != EPERM && err != ENOTSUP && err != ENOSYS) return err;
  // File systems without hard links (FAT on a USB stick): a rename that refuses to replace.
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

// Writes the directory holding `path` back to disk, so that a name just linked into it survives a
// power cut. File systems that cannot sync a directory (EINVAL) keep their names by other means.
int syncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

// Writes `content` with `mode` to a new temporary file beside `path` and puts it on disk; its name
// in `tmp`. A failure leaves no temporary file.
IoStatus writeTemporaryBeside(const std::string& path, std::string_view content, mode_t mode,
                              std::string& tmp) {
  tmp = path + ".XXXXXX";
  std::vector<char> tmpl(tmp.begin(), tmp.end());
  tmpl.push_back('\0');
  Fd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
  if (fd.get() < 0) return errnoFailure(errno);
  tmp.assign(tmpl.data());
  auto fail = [&](int err) {
    ::unlink(tmp.c_str());
    return errnoFailure(err);
  };
  // mkostemp makes the file 0600; the explicit mode keeps that or sets the one asked for, from before
  // the first byte is written. File systems without Unix modes (FAT) refuse the change; their mount
  // options decide instead.
  if (::fchmod(fd.get(), mode) != 0 && errno != EPERM && errno != EOPNOTSUPP) return fail(errno);
  if (IoStatus st =
          writeAll(fd.get(), reinterpret_cast<const std::uint8_t*>(content.data()), content.size(), 0);
      !st) {
    ::unlink(tmp.c_str());
    return st;
  }
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.close() != 0) return fail(errno);
  return IoStatus::success();
}

// Puts `content` under `path` (no link) through a temporary file beside it, with `mode`.
IoStatus replaceWith(const std::string& path, std::string_view content, mode_t mode) {
  std::string tmp;
  if (IoStatus st = writeTemporaryBeside(path, content, mode, tmp); !st) return st;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return errnoFailure(err);
  }
  if (const int dirErr = syncDirectoryOf(path); dirErr != 0) return errnoFailure(dirErr);
  return IoStatus::success();
}

// The file the name `path` leads to, following symbolic links (a relative one from the link's
// folder), in `target`, with `st` its status when `exists`. A name that does not exist is a new file
// of that name; a link to nothing, a loop of links or a failing lstat is a failure.
IoStatus followLinks(const std::string& path, std::string& target, bool& exists, struct stat& st) {
  constexpr int kMaxLinks = 40;  // as the kernel's own limit
  target = path;
  for (int hops = 0;; ++hops) {
    if (::lstat(target.c_str(), &st) != 0) {
      const int err = errno;
      if (err != ENOENT) return errnoFailure(err);
      if (hops > 0)
        return IoStatus::failure("Sie ist ein symbolischer Verweis auf " + target +
                                 ", und das gibt es nicht.");
      exists = false;
      return IoStatus::success();
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (hops == kMaxLinks) return IoStatus::failure("Ihre symbolischen Verweise führen im Kreis.");
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return errnoFailure(errno);
    if (static_cast<std::size_t>(n) >= link.size()) return errnoFailure(ENAMETOOLONG);  // changed meanwhile
    const std::string to(link.data(), static_cast<std::size_t>(n));
    const std::size_t slash = target.find_last_of('/');
    target = to.starts_with('/') || slash == std::string::npos ? to : target.substr(0, slash + 1) + to;
  }
  exists = true;
  if (S_ISDIR(st.st_mode)) return IoStatus::failure("Unter dem Namen steht ein Ordner, keine Datei.");
  if (!S_ISREG(st.st_mode)) return IoStatus::failure("Unter dem Namen steht keine gewöhnliche Datei.");
  return IoStatus::success();
}

// The process's umask, read without changing it (Linux gives it in /proc/self/status).
mode_t currentUmask() {
  FILE* f = std::fopen("/proc/self/status", "re");
  unsigned mask = 022;
  if (!f) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
  std::fclose(f);
  return static_cast<mode_t>(mask & 0777);
}

}  // namespace

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

IoStatus PosixFileSystem::createZeroFile(const std::string& path, std::uint64_t size) {
  if (exists(path)) return IoStatus::success();
  // Build the file under a temporary name, then link it into place: link() fails rather than
  // replace a file that another writer created in the meantime.
  // The log tells when this user was at the machine: readable by its owner only, whatever the
  // umask. Existing files keep their mode.
  std::string tmp;
  if (IoStatus st = writeTemporaryBeside(path, std::string(static_cast<std::size_t>(size), '\0'), 0600, tmp);
      !st)
    return st;
  const int err = placeWithoutReplacing(tmp, path);
  ::unlink(tmp.c_str());  // after a link the temporary name is a second name; after a rename, gone
  if (err == EEXIST) return IoStatus::success();  // someone else was first
  if (err != 0) return errnoFailure(err);
  // The file's blocks are on disk; now its name too.
  if (const int dirErr = syncDirectoryOf(path); dirErr != 0) return errnoFailure(dirErr);
  return IoStatus::success();
}

IoStatus PosixFileSystem::orByte(const std::string& path, std::uint64_t offset, std::uint8_t bits) {
  Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) return errnoFailure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errnoFailure(errno);
  if (!S_ISREG(st.st_mode)) return errnoFailure(EISDIR);
  std::uint8_t old = 0;
  ssize_t n;
  do {
    n = ::pread(fd.get(), &old, 1, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return errnoFailure(errno);
  if (n == 0) old = 0;  // beyond the end: the write lengthens the file
  const std::uint8_t merged = static_cast<std::uint8_t>(old | bits);
  if (IoStatus s = writeAll(fd.get(), &merged, 1, static_cast<off_t>(offset)); !s) return s;
  if (::fdatasync(fd.get()) != 0) return errnoFailure(errno);
  if (fd.close() != 0) return errnoFailure(errno);
  return IoStatus::success();
}

std::unique_ptr<ReadableFile> PosixFileSystem::openForReading(const std::string& path, IoStatus& status) {
  // O_NONBLOCK: a FIFO under the name opens at once instead of waiting for a writer (the windows
  // read on the thread of the recorder's ticks) and is refused below with anything else that is
  // not a regular file. Reads of a regular file do not heed the flag.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    status = errnoFailure(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    status = errnoFailure(errno);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    status = IoStatus::failure(S_ISDIR(st.st_mode) ? "Unter dem Namen steht ein Ordner, keine Datei."
                                                   : "Unter dem Namen steht keine gewöhnliche Datei.");
    return nullptr;
  }
  status = IoStatus::success();
  auto file = std::make_unique<PosixReadableFile>(fd.get());
  fd.release();
  return file;
}

std::vector<std::string> PosixFileSystem::entryNames(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

IoStatus PosixFileSystem::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return errnoFailure(errno);
  return IoStatus::success();
}

IoStatus PosixFileSystem::readTextFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  // O_NONBLOCK: as openForReading, a FIFO must not make the reader wait.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return errnoFailure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errnoFailure(errno);
  if (!S_ISREG(st.st_mode))
    return IoStatus::failure(S_ISDIR(st.st_mode) ? "Unter dem Namen steht ein Ordner, keine Datei."
                                                 : "Unter dem Namen steht keine gewöhnliche Datei.");
  const auto tooLarge = [&] {
    return IoStatus::failure("Die Datei ist größer als " + std::to_string(maxBytes) + " Bytes.");
  };
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
  // One byte more than allowed, so a file that grew since fstat is still refused.
  std::string text(maxBytes + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + size, text.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errnoFailure(errno);
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > maxBytes) return tooLarge();
  text.resize(size);
  out = std::move(text);
  return IoStatus::success();
}

// Both follow a symbolic link (into a synchronised folder, say) to the file it leads to: renamed over
// the link, the new file would cut the link, and the target would never change again. The mode of
// the file replaced stays.
IoStatus PosixFileSystem::replaceFile(const std::string& name, std::string_view content) {
  std::string path;
  bool found = false;
  struct stat old {};
  if (IoStatus st = followLinks(name, path, found, old); !st) return st;
  // A new file is its owner's only, like the year files.
  return replaceWith(path, content, found ? old.st_mode & 07777 : 0600);
}

IoStatus PosixFileSystem::replaceUserFile(const std::string& name, std::string_view content) {
  std::string path;
  bool found = false;
  struct stat old {};
  if (IoStatus st = followLinks(name, path, found, old); !st) return st;
  // A new file the user chose gets the mode the umask gives, as any program's save would.
  return replaceWith(path, content, found ? old.st_mode & 07777 : 0666 & ~currentUmask());
}

}  // namespace brv
