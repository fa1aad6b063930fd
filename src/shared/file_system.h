#pragma once
// The file operations the year log file needs, behind an interface so tests can fake failures.
// The real one is PosixFileSystem (src/posixfs).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

struct IoStatus {
  bool ok = true;
  std::string error;  // the system's description of the failure when !ok

  static IoStatus success() { return {}; }
  static IoStatus failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

// A file opened for byte-addressed reading; closed when destroyed.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads out.size() bytes from offset. Bytes beyond the end of the file read as 0.
  virtual IoStatus read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True for any directory entry of that name (hidden or read-only files included).
  virtual bool exists(const std::string& path) = 0;
  // Creates `path` holding `size` zero bytes. Never replaces an existing file and never leaves a
  // partly written one under `path`; an existing file counts as success. The file is built under
  // the name `path` + "." + six letters or digits first; a process that dies meanwhile leaves
  // that name behind (see removeUnfinishedYearFiles). Once this returns, the new name survives a
  // power cut.
  virtual IoStatus createZeroFile(const std::string& path, std::uint64_t size) = 0;
  // ORs `bits` into the byte at `offset` and flushes it to disk. A file shorter than the offset is
  // lengthened; the bytes in between read as 0.
  virtual IoStatus orByte(const std::string& path, std::uint64_t offset, std::uint8_t bits) = 0;
  // Opens for reading while leaving the file writable for others. Null and `status` set on failure;
  // a name that is not a regular file (a folder, a FIFO, a device) fails at once, without waiting.
  virtual std::unique_ptr<ReadableFile> openForReading(const std::string& path, IoStatus& status) = 0;
  // Names of the entries of `directory`, without "." and ".."; empty when it cannot be read.
  // The defaults list nothing and remove nothing, for file systems that only read and write.
  virtual std::vector<std::string> entryNames(const std::string& directory) {
    (void)directory;
    return {};
  }
  // Removes the directory entry `path` (never a directory).
  virtual IoStatus removeFile(const std::string& path) {
    (void)path;
    return IoStatus::failure("Operation not supported");
  }
  // Reads the whole regular file `path` into `out`. Fails for a name that is not a regular file
  // (without waiting, as openForReading) and for a file larger than `maxBytes`.
  virtual IoStatus readTextFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    (void)path, (void)maxBytes, (void)out;
    return IoStatus::failure("Operation not supported");
  }
  // Puts `content` under the name `path`, replacing a file of that name whole or not at all: the
  // content is written to the file's name + "." + six letters or digits (flushed to disk) and renamed
  // into place, so a reader sees the old file or the new one, never a part. A symbolic link is
  // followed (through links to links) and its target replaced, the link kept; a link to nothing is a
  // German failure. The new file has the mode of the one it replaces, or 0600. A failure leaves the
  // old file as it was and removes the temporary one.
  virtual IoStatus replaceFile(const std::string& path, std::string_view content) {
    (void)path, (void)content;
    return IoStatus::failure("Operation not supported");
  }
  // The same for a file the user named (the report's --output): the name is followed through
  // symbolic links to the file they lead to, the temporary file is made beside that one, and the new
  // file keeps the mode of the one it replaces (a new file gets the umask's). A folder or anything
  // else that is not a plain file under the name (a terminal, a pipe) is refused, with a German
  // reason; so is a name that ends in a loop of links.
  virtual IoStatus replaceUserFile(const std::string& path, std::string_view content) {
    (void)path, (void)content;
    return IoStatus::failure("Operation not supported");
  }
};

}  // namespace brv
