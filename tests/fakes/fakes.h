#pragma once
// Fakes of every interface the core talks through, for tests without a display or real files.

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shared/file_system.h"
#include "shared/probes.h"

namespace brv::fake {

class FakeClock final : public Clock {
 public:
  LocalDateTime t;
  LocalDateTime now() override { return t; }
};

class FakeKeys final : public KeyProbe {
 public:
  bool pressed = false;
  bool anyKeyPressed() override { return pressed; }
};

class FakePointer final : public PointerProbe {
 public:
  int x = 0;
  int pointerX() override { return x; }
};

class FakeConnection final : public ConnectionProbe {
 public:
  bool up = false;
  bool online() override { return up; }
};

// Input of unknown kind, as a session that does not tell keys from pointer reports it: `seen` is
// given once and then reads false until set again.
class FakeActivity final : public ActivityProbe {
 public:
  bool seen = false;
  int calls = 0;
  bool inputSinceLastCall() override {
    ++calls;
    const bool r = seen;
    seen = false;
    return r;
  }
};

class FakeUserName final : public UserNameProbe {
 public:
  std::string name;
  std::string userName() override { return name; }
};

// An in-memory file system. Failures are switched on per operation with the error text to report.
class FakeFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::string failCreate;   // non-empty: createZeroFile fails with this text
  std::string failWrite;    // non-empty: orByte fails with this text
  std::string failOpen;     // non-empty: openForReading fails with this text
  std::string failRead;     // non-empty: every read fails with this text
  std::string failReplace;  // non-empty: replaceFile fails with this text, the old file stays
  int replaces = 0;
  int creates = 0;
  int writes = 0;

  bool exists(const std::string& path) override { return files.count(path) > 0; }

  IoStatus createZeroFile(const std::string& path, std::uint64_t size) override {
    if (!failCreate.empty()) return IoStatus::failure(failCreate);
    ++creates;
    if (!exists(path)) files[path].assign(size, 0);
    return IoStatus::success();
  }

  IoStatus orByte(const std::string& path, std::uint64_t offset, std::uint8_t bits) override {
    if (!failWrite.empty()) return IoStatus::failure(failWrite);
    auto it = files.find(path);
    if (it == files.end()) return IoStatus::failure("No such file or directory");
    if (it->second.size() <= offset) it->second.resize(offset + 1, 0);
    it->second[offset] |= bits;
    ++writes;
    return IoStatus::success();
  }

  std::unique_ptr<ReadableFile> openForReading(const std::string& path, IoStatus& status) override {
    if (!failOpen.empty()) {
      status = IoStatus::failure(failOpen);
      return nullptr;
    }
    auto it = files.find(path);
    if (it == files.end()) {
      status = IoStatus::failure("No such file or directory");
      return nullptr;
    }
    status = IoStatus::success();
    return std::make_unique<File>(*this, path);
  }

  // The names of the files directly in `directory` (a path ending in '/' or not).
  std::vector<std::string> entryNames(const std::string& directory) override {
    const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    std::vector<std::string> names;
    for (const auto& [path, data] : files) {
      if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
          path.find('/', dir.size()) == std::string::npos)
        names.push_back(path.substr(dir.size()));
    }
    return names;
  }

  IoStatus removeFile(const std::string& path) override {
    if (files.erase(path) == 0) return IoStatus::failure("No such file or directory");
    return IoStatus::success();
  }

  // The file's bytes as text (the entries files are text).
  IoStatus readTextFile(const std::string& path, std::size_t maxBytes, std::string& out) override {
    out.clear();
    if (!failOpen.empty()) return IoStatus::failure(failOpen);
    if (!failRead.empty()) return IoStatus::failure(failRead);
    auto it = files.find(path);
    if (it == files.end()) return IoStatus::failure("No such file or directory");
    if (it->second.size() > maxBytes) return IoStatus::failure("Die Datei ist zu groß.");
    out.assign(it->second.begin(), it->second.end());
    return IoStatus::success();
  }

  // Whole or not at all, as the real one: with failReplace set the old content stays.
  IoStatus replaceFile(const std::string& path, std::string_view content) override {
    if (!failReplace.empty()) return IoStatus::failure(failReplace);
    files[path].assign(content.begin(), content.end());
    ++replaces;
    return IoStatus::success();
  }

  std::string text(const std::string& path) const {
    const auto& f = files.at(path);
    return std::string(f.begin(), f.end());
  }

  std::uint8_t at(const std::string& path, std::uint64_t offset) const {
    const auto& f = files.at(path);
    return offset < f.size() ? f[offset] : 0;
  }

 private:
  class File final : public ReadableFile {
   public:
    File(FakeFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    IoStatus read(std::uint64_t offset, std::span<std::uint8_t> out) override {
      if (!fs_.failRead.empty()) return IoStatus::failure(fs_.failRead);
      const auto& data = fs_.files[path_];
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = offset + i < data.size() ? data[offset + i] : 0;
      return IoStatus::success();
    }

   private:
    FakeFileSystem& fs_;
    std::string path_;
  };
};

}  // namespace brv::fake
