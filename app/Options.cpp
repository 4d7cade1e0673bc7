// Command-line parsing with clear messages.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace app {
namespace {

// Succeeds only when the whole text is one finite number, so "60" and "1e3" pass while "12abc" and
// "nan" do not. `out` may already hold a value when false comes back ("12abc" leaves 12 there), so
// callers must go by the return value.
bool ParseDouble(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    // `used` counts the characters that std::stod consumed. It stops quietly at the first one that
    // does not fit: for "12abc" it is 2 against a size of 5. "inf" and "nan" are consumed in full,
    // which is why the finite test is needed as well.
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    // std::stod throws when the text does not start with a number or the value does not fit a
    // double; both count as a failed parse.
    return false;
  }
}

// Unlike std::stod, std::from_chars takes no leading spaces or plus sign, and for an unsigned type
// no minus either, so "-1" is an error and does not wrap to a huge number. A value above 64 bits
// fails through `ec`.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// These limits also keep the later casts from 64 bits to int free of loss.
constexpr std::uint64_t kMaxSeeds = 100000;
constexpr std::uint64_t kMaxJobs = 1024;

}  // namespace

// The defaults quoted here (60 seconds, seed 1, 1280x720, 1 frame) are typed by hand and must be
// changed together with the initial values in Options.
std::string UsageText() {
  return "usage: restaurant [options]\n"
         "  (no options)          play in a window (the headless demo when there is no display)\n"
         "  --headless            run the game without a window, as fast as the CPU allows\n"
         "  --seconds N           simulated seconds of a headless run (default 60)\n"
         "  --seed S              seed of the game's random numbers (default 1)\n"
         "  --save PATH           saved-progress file (default: the user's data directory)\n"
         "  --scene FILE          scene file to play (default: the shipped restaurant)\n"
         "  --inputs FILE         replay a timed script of player inputs (JSON)\n"
         "  --autoplay            the autoplay player plays (headless: with a progress line\n"
         "                        every simulated minute; in the window F2 takes over)\n"
         "  --report FILE         write the run's summary as JSON\n"
         "  --dump-state FILE     write the saved progress and the game state at the end\n"
         "  --services FILE       services settings: ad SDK key and unit ids, attribution\n"
         "                        key and store id, stand-in behaviour (default:\n"
         "                        $XDG_CONFIG_HOME/restaurant/services.json)\n"
         "  --analytics FILE      write this run's analytics events there (default: a new\n"
         "                        file in $XDG_DATA_HOME/restaurant/analytics/)\n"
         "  --services-log FILE   write the SDK stand-ins' call log\n"
         "  --screenshot FILE     render offscreen (needs a display) and write a PNG\n"
         "  --frames N            frames to render before the screenshot (default 1)\n"
         "  --size WxH            the screenshot's size in pixels (default 1280x720)\n"
         "  --check-invariants    check the game's rules after every frame (always on in\n"
         "                        development builds); the report lists what broke\n"
         "  --verbose             also show debug lines (the game's console) on stderr\n"
         "  --seeds N             play N headless autoplay runs of --seconds each, seeds S to\n"
         "                        S+N-1 (S from --seed), each with a fresh save, in parallel\n"
         "                        processes; writes a CSV row per seed: the simulated second of\n"
         "                        each tutorial step and unlock, the balance per minute\n"
         "  --csv FILE            where --seeds writes its table (default: standard output)\n"
         "  --jobs N              runs at once for --seeds (default: one per core)\n"
         "  --help                show this text\n"
         "Log lines also go to restaurant.log beside the saved-progress file (not for --seeds).\n"
         "Exit codes: 0 done; 1 the scene or save file cannot be used, or progress could not\n"
         "be saved; 2 bad arguments or a bad inputs file.\n";
}

// Walks the arguments once from left to right and stops at the first error. A repeated option
// overwrites the earlier value, so the last one wins. Rules that involve two options wait until
// after the loop, so their order on the command line does not matter.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // A failure returns no options at all, so values stored before the error never reach the caller.
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop does not read it as
    // an option. A missing or empty value returns false and leaves both `out` and `i` alone. The
    // value may start with a dash: "--seconds -5" gets as far as the range check.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    // Fresh for each option, so a missing value shows up in the message as (got '').
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.isAutoplay = true;
    } else if (a == "--verbose" || a == "-v") {
      o.isVerbose = true;
    } else if (a == "--check-invariants") {
      o.isCheckingInvariants = true;
    } else if (a == "--seconds") {
      // ParseDouble has to turn NaN away first: both comparisons are false for NaN, so it would
      // slip through the range check.
      if (!value(v) || !ParseDouble(v, o.seconds) || o.seconds <= 0 || o.seconds > 1e7) {
        return fail("--seconds needs a number of seconds above 0 (got '" + v + "')");
      }
    } else if (a == "--seed") {
      if (!value(v) || !ParseUnsigned(v, o.seed)) {
        return fail("--seed needs a whole number 0 or above (got '" + v + "')");
      }
    } else if (a == "--save") {
      if (!value(o.savePath)) return fail("--save needs a file path");
    } else if (a == "--scene") {
      if (!value(o.scenePath)) return fail("--scene needs a file path");
    } else if (a == "--report") {
      if (!value(o.reportPath)) return fail("--report needs a file path");
    } else if (a == "--inputs") {
      if (!value(o.inputsPath)) return fail("--inputs needs a file path");
    } else if (a == "--dump-state") {
      if (!value(o.dumpStatePath)) return fail("--dump-state needs a file path");
    } else if (a == "--services") {
      if (!value(o.servicesPath)) return fail("--services needs a file path");
    } else if (a == "--analytics") {
      if (!value(o.analyticsPath)) return fail("--analytics needs a file path");
    } else if (a == "--services-log") {
      if (!value(o.servicesLogPath)) return fail("--services-log needs a file path");
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a PNG file path");
    } else if (a == "--seeds") {
      std::uint64_t n = 0;
      // Zero is refused here because `seeds == 0` means below that the option was not given.
      if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > kMaxSeeds) {
        return fail("--seeds needs a whole number of runs from 1 to " + std::to_string(kMaxSeeds) +
                    " (got '" + v + "')");
      }
      o.seeds = static_cast<int>(n);
    } else if (a == "--jobs") {
      // Without this option `jobs` stays 0, which stands for one run per core; an explicit 0 is
      // refused.
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > kMaxJobs) {
        return fail("--jobs needs a whole number of runs at once from 1 to " +
                    std::to_string(kMaxJobs) + " (got '" + v + "')");
      }
      o.jobs = static_cast<int>(n);
    } else if (a == "--csv") {
      if (!value(o.csvPath)) return fail("--csv needs a file path");
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > 10000000) {
        return fail("--frames needs a whole number of frames, 1 or more (got '" + v + "')");
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--size") {
      std::uint64_t w = 0, h = 0;
      // For "1280x720" the 'x' is at index 4, giving "1280" and "720". A missing value becomes
      // npos too, and the test below then stops before any substr call.
      const std::size_t x = value(v) ? v.find('x') : std::string::npos;
      // A missing side, as in "x720" or "1280x", leaves an empty string that ParseUnsigned
      // refuses; "1280x720x2" fails because its second part is "720x2". Both sides are
      // range-checked before they are narrowed to int.
      if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) ||
          !ParseUnsigned(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        return fail("--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each (got '" + v + "')");
      }
      o.screenshotWidth = static_cast<int>(w);
      o.screenshotHeight = static_cast<int>(h);
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // When both options are present without --seeds, the message names --jobs.
  if (o.seeds == 0 && (o.jobs != 0 || !o.csvPath.empty())) {
    return fail(std::string(o.jobs != 0 ? "--jobs" : "--csv") + " goes with --seeds");
  }
  if (o.seeds > 0) {
    // Every run of the batch gets files of its own.
    const std::pair<const std::string*, const char*> ownFiles[] = {
        {&o.savePath, "--save"},
        {&o.reportPath, "--report"},
        {&o.dumpStatePath, "--dump-state"},
        {&o.analyticsPath, "--analytics"},
        {&o.servicesLogPath, "--services-log"},
        {&o.screenshotPath, "--screenshot"}};
    // The first path that is set, in the order of the table, is the one named in the error.
    for (const auto& [path, name] : ownFiles) {
      if (!path->empty()) {
        return fail(std::string("--seeds gives every run its own files and cannot go with ") +
                    name);
      }
    }
  }
  if (o.headless && !o.screenshotPath.empty()) {
    return fail("--screenshot draws the game and cannot go with --headless");
  }
  // --help is only a flag here and does not end parsing, so a bad option beside it still gives an
  // error.
  return {o, {}};
}

}  // namespace app
