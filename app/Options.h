// The command line of the restaurant program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  double seconds = 60.0;  // simulated seconds of a headless run [Limit: > 0]
  std::uint64_t seed = 1;
  std::string savePath;   // empty: the user's data directory
  std::string scenePath;  // empty: the shipped restaurant
  std::string reportPath;
  std::string inputsPath;
  std::string dumpStatePath;
  std::string servicesPath;     // empty: the user's config directory (placeholders if none)
  std::string analyticsPath;    // empty: a new file per run in the user's data directory
  std::string servicesLogPath;  // set: the SDK stand-ins' call log is written there
  std::string screenshotPath;   // set: render offscreen and write this PNG
  int frames = 1;               // frames rendered before the screenshot [Limit: >= 1]
  int screenshotWidth = 1280;   // size of the screenshot in pixels [Limit: 64..8192]
  int screenshotHeight = 720;
  bool isAutoplay = false;            // the autoplay player plays (in the window, F2 hands it back)
  bool isCheckingInvariants = false;  // development builds check them whatever this says
  bool isVerbose = false;             // debug lines (the game's console lines) on stderr too
  int seeds = 0;        // above 0: that many headless autoplay runs, one seed each, in parallel
  int jobs = 0;         // runs at once for --seeds; 0: one per core
  std::string csvPath;  // the --seeds table; empty: standard output
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
