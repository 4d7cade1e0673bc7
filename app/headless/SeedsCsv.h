// The table of a many-seeds run: one CSV row per seed, read from each run's JSON report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class SeedsCsv {
 public:
  struct Run {
    std::uint64_t seed = 0;
    int exitCode = 0;
    nlohmann::json report;  // null when the run wrote none
  };
  struct Columns {
    int lastTutorialStep = 0;          // a column per step 1 .. lastTutorialStep: when reached
    std::vector<std::string> unlocks;  // a column per unlock mark
    int minutes = 0;                   // a balance column per simulated minute
  };

  // The header row, then a row per run. Times are simulated seconds; a step or unlock the run
  // never reached, or a run that failed, leaves its cells empty.
  static std::string Format(const Columns& columns, const std::vector<Run>& runs);
  static std::string Header(const Columns& columns);
  static std::string Row(const Columns& columns, const Run& run);
};

}  // namespace app
