// The shipped scene's staff tuning: capacities within the hand slots, the cook's start below the
// first capacity step, and a first hire priced for the time the manager office opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/frame/Controller.h"
#include "game/player/PLayerView.h"
#include "game/progression/RedialProgressBar.h"
#include "game/staff/PlayerUpgradePannel.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterUpgradePannelView.h"
#include "game/staff/WaiterView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class StaffSceneTest : public testing::RealScene {};

TEST_F(StaffSceneTest, CapacitiesFitTheHandsAndTheFirstHireComesWithTheOffices) {
  Load();
  const auto& player = *Object("HUD/PlayerUpgradePannel").GetComponent<PlayerUpgradePannel>();
  const auto& staff = *Object("HUD/WaiterUpgradePannel").GetComponent<WaiterUpgradePannelView>();
  const PLayerView& cook = *PLayerView::instance;
  // Capacity is bought first only while the cook starts below its first step.
  EXPECT_LT(cook.maxFoodOnHand, player.capacities[0]);
  EXPECT_LE(player.capacities[3], 13);
  EXPECT_LE(static_cast<std::size_t>(player.capacities[3]), cook.boxDummys.size());
  int largestTrash = 0;
  for (int n = 1; n <= 7; ++n) {
    largestTrash = std::max(
        largestTrash, Object(("Dining/Table" + std::to_string(n) + "/Trash").c_str()).childCount());
  }
  const WaiterController& roster = *Controller::instance->waiterController;
  for (int slot = 1; slot <= WaiterController::kSlots; ++slot) {
    SCOPED_TRACE(slot);
    const WaiterView& w = *roster.Waiter(slot)->GetComponent<WaiterView>();
    EXPECT_FALSE(roster.Waiter(slot)->activeSelf());  // hidden until hired
    EXPECT_LT(w.maxFoodOnHandCount, staff.capacities[0]);
    for (const auto* slots : {&w.dummyBurgers, &w.dummyFries, &w.dummyCoke}) {
      EXPECT_GE(static_cast<int>(slots->size()), staff.capacities[3]);
    }
    EXPECT_GT(static_cast<int>(w.dummyTrashes.size()), largestTrash);
    ASSERT_EQ(w.tablePoints.size(), 9u);
  }
  ASSERT_EQ(roster.tablePoints.size(), 7u);
  // The first hire costs no more than the ring that follows the upgrade office.
  const auto* driveThru = Object("DriveThrowUnlockBar").GetComponent<RedialProgressBar>();
  EXPECT_LE(staff.countPrices[0], driveThru->price);
}

}  // namespace
}  // namespace game
