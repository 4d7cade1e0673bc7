// Saved progress and step-time summaries of the restaurant benches.
#include "bench/BenchRestaurant.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace bench {
namespace {

// Prepares the saved progress a bench starts from and condenses its step times. MakeStore clears
// old files, opens a new store and, for the full case, has WriteFullRestaurant fill in the marks
// and counts. Summarise works apart from that, on a plain list of microseconds.
void WriteFullRestaurant(engine::Preferences& store) {
  using namespace game::SaveKeys;
  for (std::string_view key :
       {kBurgerUnlocked, kFriesUnlocked, kCokeUnlocked, kSpecialTableUnlocked, kCashCounterUnlocked,
        kHRUnlocked, kUpgradeUnlocked, kDriveThrowUnlocked, kDeliverLandUnlocked,
        kDeliverTable2Unlocked, kNewLandUnlocked}) {
    store.SetString(key, kTrue);
  }
  for (std::string_view key : kTableUnlocked) store.SetString(key, kTrue);
  store.SetInt(kTutorialState, 12);
  store.SetString(kIsTutorialComplete, kTrue);
  store.SetInt(kWaiterCount, 4);
  store.SetInt(kCashCounterLevelNo, 1);
}

}  // namespace

bool MakeStore(const std::filesystem::path& file, bool isFull) {
  // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes; a
  // leftover log must not meet the new file.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix);
  }
  engine::Preferences::OpenResult opened = engine::Preferences::Open(file);
  if (!opened.store) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), opened.message.c_str());
    return false;
  }
  if (isFull) WriteFullRestaurant(*opened.store);
  return true;
}

StepTimes Summarise(std::vector<double> micros) {
  StepTimes t;
  // No samples give zeros; going on would divide by zero and wrap size() - 1.
  if (micros.empty()) return t;
  t.meanUs =
      std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    // The fraction is cut off: with 100 samples q = 0.99 gives 98.01, so index 98, and the median
    // is index 49.
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  t.medianUs = at(0.5);
  t.p99Us = at(0.99);
  return t;
}

}  // namespace bench
