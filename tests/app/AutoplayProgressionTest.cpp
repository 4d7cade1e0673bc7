// The autoplay player's progression habits on the shipped restaurant: it buys the special table
// once that ring is offered and collects its pile, takes the power-ups that appear near it, and
// claims a daily task it has met.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "game/dining/SpecialCustomerView.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/progression/DailyTaskView.h"
#include "game/progression/PowerUpsController.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class AutoplayProgressionTest : public testing::RealScene {
 protected:
  template <class Done>
  void Play(app::AutoplayPlayer& player, Done done, float seconds) {
    for (float t = 0.0f; t < seconds && !done(); t += 0.02f) {
      player.Update();
      Run(0.02f);
    }
  }
};

TEST_F(AutoplayProgressionTest, BuysAndCollectsTheSpecialTableTakesPowerUpsAndClaimsATask) {
  // Everything but the special table, table 7 and the lands; enough money for the special table.
  for (std::string_view key :
       {SaveKeys::kTableUnlocked[0], SaveKeys::kCashCounterUnlocked, SaveKeys::kBurgerUnlocked,
        SaveKeys::kTableUnlocked[1], SaveKeys::kHRUnlocked, SaveKeys::kUpgradeUnlocked,
        SaveKeys::kDriveThrowUnlocked, SaveKeys::kDeliverTable2Unlocked,
        SaveKeys::kTableUnlocked[2], SaveKeys::kFriesUnlocked, SaveKeys::kTableUnlocked[3],
        SaveKeys::kCokeUnlocked, SaveKeys::kTableUnlocked[4], SaveKeys::kTableUnlocked[5]}) {
    store.SetString(key, SaveKeys::kTrue);
  }
  store.SetInt(SaveKeys::kTutorialState, 12);
  store.SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
  store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
  store.SetInt(SaveKeys::kVirtualCurrency, 1600);
  store.SetInt(SaveKeys::kCustomerServed, 5);  // wave 1, task 1 met
  Load(9);
  app::AutoplayPlayer player(*scene);
  const PowerUpsController& powerUps = *Controller::instance->powerUpsController;
  // Busy hands or a pickup out of reach let some go by; the soak shows every kind taken.
  auto tookOne = [&] {
    return powerUps.takenCount[0] + powerUps.takenCount[1] + powerUps.takenCount[2] > 0;
  };
  Play(
      player,
      [&] {
        return SpecialCustomerView::instance != nullptr &&
               SpecialCustomerView::instance->collectedCount > 0 && tookOne() &&
               store.GetString(DailyTaskView::ClaimedKey(1, 1)) == SaveKeys::kTrue;
      },
      420.0f);
  EXPECT_EQ(store.GetString(SaveKeys::kSpecialTableUnlocked), SaveKeys::kTrue);
  ASSERT_NE(SpecialCustomerView::instance, nullptr);
  EXPECT_GT(SpecialCustomerView::instance->collectedCount, 0);
  EXPECT_TRUE(tookOne());
  EXPECT_EQ(store.GetString(DailyTaskView::ClaimedKey(1, 1)), SaveKeys::kTrue);
  EXPECT_EQ(checker.totalCount(), 0);
}

}  // namespace
}  // namespace game
