// The restaurant program: a window where a display exists, the headless runner otherwise or on
// request.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SeedsRunner.h"
#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#ifdef RESTAURANT_HAS_DESKTOP
#include "app/desktop/DesktopApp.h"
#endif

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The log file lives beside the saved progress: the user's data directory unless --save moves it.
void OpenLogFile(const app::Options& options) {
  std::error_code ec;
  const std::filesystem::path save = options.savePath.empty()
                                         ? engine::Preferences::DefaultPath()
                                         : std::filesystem::absolute(options.savePath, ec);
  std::string error;
  if (!engine::Log::OpenFile(save.parent_path() / "restaurant.log", error)) {
    engine::Log::Warning(error + " (logging to the terminal only)");
  }
}

int Run(const app::Options& options) {
  if (options.seeds > 0) return app::RunSeeds(options);
  if (options.headless) return app::RunHeadless(options);
#ifdef RESTAURANT_HAS_DESKTOP
  // SDL would quietly fall back to its offscreen driver without a display: decide here instead.
  if (HasDisplay()) return app::desktop::RunDesktop(options);
  if (!options.screenshotPath.empty()) {
    engine::Log::Error("restaurant: --screenshot needs a display (DISPLAY or WAYLAND_DISPLAY)");
    return 1;
  }
  engine::Log::Info("No display found: running the headless demo.");
#else
  if (!options.screenshotPath.empty()) {
    engine::Log::Error("restaurant: this build has no window front end for --screenshot");
    return 1;
  }
  engine::Log::Info(HasDisplay() ? "No window front end in this build: running the headless demo."
                                 : "No display found: running the headless demo.");
#endif
  // The demo plays itself, so there is something to watch in its progress lines.
  app::Options demo = options;
  demo.isAutoplay = true;
  return app::RunHeadless(demo);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.options) {
    engine::Log::Error("restaurant: " + parsed.error);
    std::fputs(app::UsageText().c_str(), stderr);
    return 2;
  }
  const app::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.isVerbose) engine::Log::SetConsoleLevel(engine::Log::Level::Debug);
  // A batch of seeds is a designer's tool with no saved progress of its own: its few lines go to
  // the terminal, and the player's log stays the player's.
  if (options.seeds == 0) OpenLogFile(options);
  try {
    return Run(options);
  } catch (const std::exception& e) {
    // Outside data is checked where it is read; reaching here is a bug, reported, not a crash.
    engine::Log::Error(std::string("restaurant: unexpected failure: ") + e.what());
    return 1;
  }
}
