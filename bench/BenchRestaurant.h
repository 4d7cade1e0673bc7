// What the restaurant benches share: the saved progress of a fresh or fully built restaurant,
// and the summary of a run's step times.
#pragma once

#include <filesystem>
#include <vector>

namespace bench {

// A new store at `file` (an old one and its journal are removed first). Full: every area bought,
// the tutorial done, four waiters hired and the counter staffed. False, with a message on
// stderr, when the file cannot be opened.
bool MakeStore(const std::filesystem::path& file, bool isFull);

struct StepTimes {
  double medianUs = 0.0;
  double p99Us = 0.0;
  double meanUs = 0.0;
};

StepTimes Summarise(std::vector<double> micros);

}  // namespace bench
