// Standard error caught into a temporary file for a while.
#include "app/desktop/StderrCapture.h"

#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

namespace app::desktop {

// Points the standard error descriptor at a temporary file for the object's lifetime, then
// restores it and replays the file into the debug log. A null sink_ means nothing was redirected.
StderrCapture::StderrCapture() {
  std::fflush(stderr);
  sink_ = std::tmpfile();
  if (sink_ == nullptr) return;
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(::fileno(sink_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    std::fclose(sink_);
    sink_ = nullptr;
  }
}

StderrCapture::~StderrCapture() {
  if (sink_ == nullptr) return;
  // Flushed before the switch back, so buffered text still lands in the file.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::rewind(sink_);
  std::string line;
  for (int c = std::fgetc(sink_); c != EOF; c = std::fgetc(sink_)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    engine::Log::Debug(line);
    line.clear();
  }
  if (!line.empty()) engine::Log::Debug(line);
  std::fclose(sink_);
}

}  // namespace app::desktop
