// Keeps what a library prints on standard error (the audio back end's chatter while it looks for
// a device) out of the terminal: the lines go to the log as debug lines instead.
#pragma once

#include <cstdio>

namespace app::desktop {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();  // restores standard error and logs what was caught
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

 private:
  int saved_ = -1;
  std::FILE* sink_ = nullptr;
};

}  // namespace app::desktop
