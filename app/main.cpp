// The restaurant program: a window where a display exists, the headless runner otherwise or on
// request.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/core/Log.h"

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
  if (!options.headless) {
    // The window comes with the desktop front end; until then every run is the headless demo.
    std::puts("No window front end in this build: running the headless demo.");
  }
  return app::RunHeadless(options);
}
