// The developer console.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  bool capturing = false;
  bool muted = false;
  std::vector<std::string> lines;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Line(std::string_view text) {
  LogState& s = State();
  if (!s.muted) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (s.capturing) s.lines.emplace_back(text);
}

void Log::StartCapture() {
  State().capturing = true;
  State().lines.clear();
}

std::vector<std::string> Log::StopCapture() {
  State().capturing = false;
  return std::move(State().lines);
}

const std::vector<std::string>& Log::Captured() {
  return State().lines;
}

void Log::SetMuted(bool muted) {
  State().muted = muted;
}

void Log::Error(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  if (State().capturing) State().lines.emplace_back(text);
}

}  // namespace engine
