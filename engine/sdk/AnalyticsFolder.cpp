// Per-run analytics files.
#include "engine/sdk/AnalyticsFolder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Chooses an unused path for the new run, then deletes the oldest run files beside it. Only
// regular files whose names start with the prefix and end in the suffix are counted or deleted, so
// other contents of the folder stay.
constexpr const char* kPrefix = "run-";
constexpr const char* kSuffix = ".jsonl";

bool IsRunFile(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.rfind(kPrefix, 0) == 0 && p.extension() == kSuffix;
}
}  // namespace

fs::path AnalyticsFolder::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "restaurant" / "analytics";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / ".local" / "share" / "restaurant" / "analytics";
}

fs::path AnalyticsFolder::NewRunFile(const fs::path& folder, const std::string& stamp,
                                     std::string& error, int kept) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the analytics folder " + folder.string() + ": " + ec.message();
    return {};
  }
  fs::path file = folder / (kPrefix + stamp + kSuffix);
  // Two runs within one stamp still get files of their own.
  for (int n = 2; fs::exists(file, ec); ++n) {
    file = folder / (kPrefix + stamp + "-" + std::to_string(n) + kSuffix);
  }
  std::vector<fs::path> runs;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file(ec) && IsRunFile(e.path())) runs.push_back(e.path());
  }
  // Stamps sort as times do, so the oldest come first.
  std::sort(runs.begin(), runs.end());
  // One place is held for the new file, which does not exist yet. With kept 20 and 25 old files,
  // keepOld is 19 and the first 6 are removed.
  const std::size_t keepOld = static_cast<std::size_t>(std::max(kept - 1, 0));
  // Adding keepOld to i, instead of subtracting it from the size, avoids unsigned wrap-around when
  // there are fewer files than that.
  for (std::size_t i = 0; i + keepOld < runs.size(); ++i) fs::remove(runs[i], ec);
  return file;
}

}  // namespace engine
