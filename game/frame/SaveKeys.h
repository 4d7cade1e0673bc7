// Every key of the saved-progress store, in one place. Values are the wire format of players'
// existing saves: never rename one.
#pragma once

#include <string>
#include <string_view>

namespace game::SaveKeys {

// Money and counters.
inline constexpr std::string_view kVirtualCurrency = "Virtual_Currency";
inline constexpr std::string_view kBundleCapacity = "BundleCapacity";
inline constexpr std::string_view kCustomerServed = "CustomerServed";
inline constexpr std::string_view kBurgerServed = "BurgerServed";
inline constexpr std::string_view kFrieServed = "FrieServed";
inline constexpr std::string_view kColaServed = "ColaServed";
inline constexpr std::string_view kStarSliderValue = "StarSliderValue";

// Cook, waiters and machines.
inline constexpr std::string_view kPlayerSpeed = "PlayerSpeed";
inline constexpr std::string_view kPlayerCapacity = "PlayerCapacity";
inline constexpr std::string_view kWaiterSpeed = "WaiterSpeed";
inline constexpr std::string_view kWaiterCapacity = "WaiterCapacity";
inline constexpr std::string_view kWaiterCount = "WaiterCount";
inline constexpr std::string_view kCurrentLevelSuffix = "CurrentLevel";  // "Burger" + suffix
inline constexpr std::string_view kMaxSuffix = "Max";                    // "Fries" + suffix
inline constexpr std::string_view kBurgerMax = "BurgerMax";
inline constexpr std::string_view kFriesMax = "FriesMax";
inline constexpr std::string_view kCokeMax = "CokeMax";
inline constexpr std::string_view kCashCounterLevelNo = "CashCounterLevelNo";

// The two keys built at run time: a machine name joined with a suffix.
inline std::string MachineLevelKey(std::string_view machineName) {
  return std::string(machineName) + std::string(kCurrentLevelSuffix);
}
inline std::string MachineMaxKey(std::string_view machineName) {
  return std::string(machineName) + std::string(kMaxSuffix);
}
// The three machines' level keys spelled out, so that their frequent look-ups build no text
// (the built key is too long to stay off the heap).
inline constexpr std::string_view kBurgerCurrentLevel = "BurgerCurrentLevel";
inline constexpr std::string_view kFriesCurrentLevel = "FriesCurrentLevel";
inline constexpr std::string_view kCokeCurrentLevel = "CokeCurrentLevel";
constexpr bool IsJoined(std::string_view key, std::string_view head, std::string_view tail) {
  return key.size() == head.size() + tail.size() && key.substr(0, head.size()) == head &&
         key.substr(head.size()) == tail;
}
static_assert(IsJoined(kBurgerCurrentLevel, "Burger", kCurrentLevelSuffix));
static_assert(IsJoined(kFriesCurrentLevel, "Fries", kCurrentLevelSuffix));
static_assert(IsJoined(kCokeCurrentLevel, "Coke", kCurrentLevelSuffix));

// Calls `use` with the level key of a machine: a constant for the three above, built for any
// other name a scene gives a machine.
template <class F>
auto WithMachineLevelKey(std::string_view machineName, F&& use) {
  struct Known {
    std::string_view machine;
    std::string_view key;
  };
  constexpr Known kKnown[] = {
      {"Burger", kBurgerCurrentLevel}, {"Fries", kFriesCurrentLevel}, {"Coke", kCokeCurrentLevel}};
  for (const Known& k : kKnown) {
    if (k.machine == machineName) return use(k.key);
  }
  const std::string built = MachineLevelKey(machineName);
  return use(std::string_view(built));
}

// Unlocked areas ("true" once bought).
inline constexpr std::string_view kBurgerUnlocked = "BurgerUnlocked";
inline constexpr std::string_view kFriesUnlocked = "FriesUnlocked";
inline constexpr std::string_view kCokeUnlocked = "CokeUnlocked";
inline constexpr std::string_view kTableUnlocked[7] = {
    "Table1Unlocked", "Table2Unlocked", "Table3Unlocked", "Table4Unlocked",
    "Table5Unlocked", "Table6Unlocked", "Table7Unlocked"};
inline constexpr std::string_view kSpecialTableUnlocked = "SpecialTableUnlocked";
inline constexpr std::string_view kCashCounterUnlocked = "CashCounterUnlocked";
inline constexpr std::string_view kHRUnlocked = "HRUnlocked";
inline constexpr std::string_view kUpgradeUnlocked = "UpgradeUnlocked";
inline constexpr std::string_view kDriveThrowUnlocked = "DriveThrowUnlocked";
inline constexpr std::string_view kDeliverLandUnlocked = "DeliverLandUnlocked";
inline constexpr std::string_view kDeliverTable2Unlocked = "DeliverTable2Unlocked";
inline constexpr std::string_view kNewLandUnlocked = "NewLandUnlocked";

// Tutorial and first-time markers.
inline constexpr std::string_view kTutorialState = "TutorialState";
inline constexpr std::string_view kIsTutorialComplete = "IsTutorialComplete";
inline constexpr std::string_view kFirstTimeFoodCollect = "FirstTimeFoodCollect";
inline constexpr std::string_view kFirsTimeServing = "FirsTimeServing";
inline constexpr std::string_view kFirstTimeCleaning = "FirstTimeCleaning";
inline constexpr std::string_view kFirstTime = "FirstTime";

// Daily tasks: "Wave" + 1..4 + "Task" + 1..4 + "Claimed".
inline constexpr std::string_view kWaveRunning = "WaveRunning";
inline std::string TaskClaimedKey(int wave, int task) {
  return "Wave" + std::to_string(wave) + "Task" + std::to_string(task) + "Claimed";
}

// Settings and HUD.
inline constexpr std::string_view kHapticOn = "HapticOn";
inline constexpr std::string_view kSoundOn = "SoundOn";
inline constexpr std::string_view kOwnerName = "OwnerName";
inline constexpr std::string_view kTimeRemaining = "TimeRemaining";

// A flag counts as set only when it holds exactly this string.
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";

}  // namespace game::SaveKeys
