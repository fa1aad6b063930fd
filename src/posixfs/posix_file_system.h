#pragma once
// The real file system of the year log files, through POSIX calls: the program and the report
// command use it; the core and the windows see only the FileSystem interface.

#include "shared/file_system.h"

namespace brv {

class PosixFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) override;
  IoStatus createZeroFile(const std::string& path, std::uint64_t size) override;
  IoStatus orByte(const std::string& path, std::uint64_t offset, std::uint8_t bits) override;
  std::unique_ptr<ReadableFile> openForReading(const std::string& path, IoStatus& status) override;
  std::vector<std::string> entryNames(const std::string& directory) override;
  IoStatus removeFile(const std::string& path) override;
  IoStatus readTextFile(const std::string& path, std::size_t maxBytes, std::string& out) override;
  IoStatus replaceFile(const std::string& path, std::string_view content) override;
  IoStatus replaceUserFile(const std::string& path, std::string_view content) override;
};

}  // namespace brv
