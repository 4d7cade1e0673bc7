// A data file written a line at a time and flushed per line, so a crash loses nothing already
// written: the analytics events and the SDK stand-ins' call log. Not a log: the game's console
// lines go through Log.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class LineFile {
 public:
  enum class Mode { Append, Truncate };

  LineFile() = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  ~LineFile();

  // Opens `file` (creating it, not its folder); false, with error() naming `what` ("analytics
  // file") and the file, when it cannot. An open file is closed first.
  bool Open(const std::filesystem::path& file, Mode mode, std::string_view what);
  // Writes `line` and a newline and flushes; after a failure every later write is refused.
  bool Write(std::string_view line);

  bool isOk() const { return file_ != nullptr && error_.empty(); }
  // Why the file is not ok, naming it; empty while ok.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string what_;
  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace engine
