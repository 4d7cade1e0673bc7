// The system's log.
#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Sends each line to up to three places: standard error, the open log file and the capture list.
// The settings and buffers sit in one LogState, reached through State(), and Log::Write holds its
// mutex for the whole call, so lines from different threads do not mix. WriteToFile and Rotate
// take no lock themselves and rely on the caller holding it. The console level and muting affect
// standard error only; the file and the capture list take lines of every level.
struct LogState {
  std::mutex mutex;  // the audio thread may log too
  bool capturing = false;
  bool muted = false;
  Log::Level consoleLevel = Log::Level::Info;
  std::vector<std::string> lines;
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  std::size_t fileBytes = 0;
  std::size_t maxBytes = Log::kDefaultMaxBytes;
  int keep = Log::kDefaultKeep;
};

// Built on first use, so a log call made while other statics are being initialised finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "?";
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
  std::filesystem::path p = file;
  // Appended piece by piece: g++ 12 at -O3 warns falsely on "." + std::to_string(n).
  p += ".";
  p += std::to_string(n);
  return p;
}

// Moves file to file.1, file.1 to file.2 ... dropping the oldest, and starts an empty file.
void Rotate(LogState& s) {
  std::fclose(s.file);
  s.file = nullptr;
  std::error_code ec;
  std::filesystem::remove(Numbered(s.filePath, s.keep), ec);
  // Runs from the highest number down so that no file is overwritten before it has moved: with
  // keep 2, .2 is removed, .1 becomes .2, then the live file becomes .1.
  for (int n = s.keep - 1; n >= 1; --n) {
    std::filesystem::rename(Numbered(s.filePath, n), Numbered(s.filePath, n + 1), ec);
  }
  if (s.keep >= 1) {
    std::filesystem::rename(s.filePath, Numbered(s.filePath, 1), ec);
  } else {
    std::filesystem::remove(s.filePath, ec);
  }
  s.file = std::fopen(s.filePath.c_str(), "a");
  s.fileBytes = 0;
}

void WriteToFile(LogState& s, Log::Level level, std::string_view text) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  const std::size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line;
  line.reserve(stampLength + text.size() + 12);
  line.append(stamp, stampLength).append(" ").append(LevelName(level)).append(": ");
  line.append(text).append("\n");
  // An empty file is not rotated, so a single line longer than maxBytes is still written whole.
  // With maxBytes 100 and 90 bytes used, a 20-byte line rotates first.
  if (s.fileBytes > 0 && s.fileBytes + line.size() > s.maxBytes) Rotate(s);
  // Rotate leaves the file null when it cannot reopen it; lines then skip the file until OpenFile
  // succeeds again.
  if (s.file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), s.file);
  // Flushed per line: the last lines before a crash are the ones worth reading.
  std::fflush(s.file);
  s.fileBytes += line.size();
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.muted && level >= s.consoleLevel) {
    if (level == Level::Warning) std::fputs("warning: ", stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file != nullptr) WriteToFile(s, level, text);
  if (s.capturing) s.lines.emplace_back(text);
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().lines.clear();
}

std::vector<std::string> Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
  return std::move(State().lines);
}

const std::vector<std::string>& Log::Captured() {
  return State().lines;
}

void Log::SetConsoleLevel(Level level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetMuted(bool muted) {
  std::lock_guard lock(State().mutex);
  State().muted = muted;
}

bool Log::OpenFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes,
                   int keep) {
  // CloseFile locks the same non-recursive mutex, so it has to return before the lock below is
  // taken.
  CloseFile();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  if (const auto parent = file.parent_path(); !parent.empty()) {
    std::filesystem::create_directories(parent, ec);
  }
  s.file = std::fopen(file.c_str(), "a");
  if (s.file == nullptr) {
    error = "Cannot open the log file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  s.filePath = file;
  s.maxBytes = maxBytes;
  s.keep = keep < 0 ? 0 : keep;
  // Appending keeps what earlier runs wrote, so those bytes count toward maxBytes too; if the size
  // cannot be read, counting starts at 0.
  const auto size = std::filesystem::file_size(file, ec);
  s.fileBytes = ec ? 0 : static_cast<std::size_t>(size);
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
  s.fileBytes = 0;
}

}  // namespace engine
