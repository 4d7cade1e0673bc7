// Line-at-a-time data files.
#include "engine/core/LineFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

// Writes lines to one owned FILE handle, closed here or by the next Open; the first failure stays
// in error_, which makes isOk() false and refuses further writes until Open clears it.
LineFile::~LineFile() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineFile::Open(const std::filesystem::path& file, Mode mode, std::string_view what) {
  if (file_ != nullptr) std::fclose(file_);
  path_ = file;
  what_ = what;
  error_.clear();
  file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
  if (file_ == nullptr) {
    error_ = "cannot open " + what_ + " " + path_.string() + ": " + std::strerror(errno);
  }
  return file_ != nullptr;
}

bool LineFile::Write(std::string_view line) {
  if (!isOk()) return false;
  // The chain stops at the first step that fails, so errno still describes that step when the
  // message is built.
  const bool isWritten = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!isWritten) {
    error_ = "cannot write " + what_ + " " + path_.string() + ": " + std::strerror(errno);
  }
  return isWritten;
}

}  // namespace engine
