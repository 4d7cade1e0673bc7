// Unlock marks seen during a run.
#include "app/headless/UnlockWatch.h"

#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace app {

// Watches a fixed list of save keys and records the time of the first poll at which each one reads
// as true. The constructor sets up the keys and a parallel list of flags, which Poll uses to skip
// those already noted.
UnlockWatch::UnlockWatch() {
  using namespace game::SaveKeys;
  for (std::string_view k : {kBurgerUnlocked, kFriesUnlocked, kCokeUnlocked}) keys_.emplace_back(k);
  for (std::string_view k : kTableUnlocked) keys_.emplace_back(k);
  for (std::string_view k :
       {kSpecialTableUnlocked, kCashCounterUnlocked, kHRUnlocked, kUpgradeUnlocked,
        kDriveThrowUnlocked, kDeliverLandUnlocked, kDeliverTable2Unlocked, kNewLandUnlocked}) {
    keys_.emplace_back(k);
  }
  seen_.assign(keys_.size(), false);
  list_.reserve(keys_.size());
}

void UnlockWatch::Poll(const engine::Preferences& store, double now) {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (seen_[i]) continue;
    if (store.GetString(keys_[i]) == game::SaveKeys::kTrue) {
      // Flags are never cleared, so a key is listed at most once and list_ stays within its
      // reserve.
      seen_[i] = true;
      list_.push_back(Unlock{keys_[i], now});
    }
  }
}

}  // namespace app
