// The system's log: lines with a level, printed on standard error from a chosen level up, kept in
// a bounded, rotated log file when one is open, and capturable in tests. The game's own
// developer-console lines are debug lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  // A developer-console line of the game: a debug line.
  static void Line(std::string_view text) { Write(Level::Debug, text); }
  static void Debug(std::string_view text) { Write(Level::Debug, text); }
  static void Info(std::string_view text) { Write(Level::Info, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  // Messages about outside data (files, command line) and failures.
  static void Error(std::string_view text) { Write(Level::Error, text); }
  static void Write(Level level, std::string_view text);

  // Tests and the headless runner use these to read what was logged, whatever the level.
  static void StartCapture();
  static std::vector<std::string> StopCapture();
  static const std::vector<std::string>& Captured();

  // Lines below `level` stay off standard error (default Info; --verbose sets Debug).
  static void SetConsoleLevel(Level level);
  // Nothing reaches standard error while muted.
  static void SetMuted(bool muted);

  // Appends every line to `file` from now on; when it would grow past `maxBytes` it is rotated
  // to `file.1` (older ones to `.2` ... `.keep`), so the log never takes more than about
  // (keep + 1) × maxBytes. Returns false, with the reason, when it cannot be opened.
  static bool OpenFile(const std::filesystem::path& file, std::string& error,
                       std::size_t maxBytes = kDefaultMaxBytes, int keep = kDefaultKeep);
  static void CloseFile();

  static constexpr std::size_t kDefaultMaxBytes = 1 << 20;
  static constexpr int kDefaultKeep = 2;
};

}  // namespace engine
