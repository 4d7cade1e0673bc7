// The developer console: plain lines without levels, printed to stdout and capturable in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Writes one line to stdout (unless muted) and to the capture buffer when capturing.
  static void Line(std::string_view text);

  // Tests and the headless runner use these to read what the game printed.
  static void StartCapture();
  static std::vector<std::string> StopCapture();
  static const std::vector<std::string>& Captured();
  static void SetMuted(bool muted);

  // Messages about outside data (files, command line) go to stderr; they are not game lines.
  static void Error(std::string_view text);
};

}  // namespace engine
