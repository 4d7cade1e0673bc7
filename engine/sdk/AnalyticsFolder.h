// The folder of per-run analytics files: each run writes a new file, and only the newest few
// are kept so the folder does not grow without end.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AnalyticsFolder {
 public:
  static constexpr int kKeptRuns = 20;

  // $XDG_DATA_HOME/restaurant/analytics, or ~/.local/share/restaurant/analytics.
  static std::filesystem::path DefaultPath();
  // Creates `folder` if needed, removes the oldest run files so that, with the new one,
  // `kept` remain, and returns the new run's file name (not yet created). `stamp` orders runs
  // and must grow from run to run (the caller passes the wall-clock time). Empty with `error`
  // set when the folder cannot be made.
  static std::filesystem::path NewRunFile(const std::filesystem::path& folder,
                                          const std::string& stamp, std::string& error,
                                          int kept = kKeptRuns);
};

}  // namespace engine
