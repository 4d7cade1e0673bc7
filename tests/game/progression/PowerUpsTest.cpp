// Power-ups on the shipped scene: the rotation's timing and kinds, where pickups land, the money
// stack's amount bands, and the offers opened by standing on a pickup and taken by the buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/MoneyStackView.h"
#include "game/progression/PowerUpsController.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class PowerUpsTest : public testing::RealScene {
 protected:
  void LoadPastTutorial(int tables = 2) {
    store.SetInt(SaveKeys::kTutorialState, 12);
    for (int i = 0; i < tables; ++i) store.SetString(SaveKeys::kTableUnlocked[i], SaveKeys::kTrue);
    store.SetInt(SaveKeys::kVirtualCurrency, 0);
    Load(5);
  }
  PowerUpsController& Rotation() { return *Controller::instance->powerUpsController; }
  const std::string& Template(int kind) {
    const std::string* names[] = {&Rotation().moneyStack, &Rotation().capacityPowerUp,
                                  &Rotation().speedPowerUp};
    return *names[kind];
  }
  int OutCount() {
    int out = 0;
    for (int k = 0; k < 3; ++k) out += scene->pools().InUseCount(Template(k));
    return out;
  }
  engine::GameObject* Pickup() { return scene->Resolve(Rotation().currentPickup()); }
  void Click(const char* button) {
    scene->input().Click(button);
    scene->Tick(0.02f);
  }
  // Runs until a pickup is out (at most `limit` seconds).
  engine::GameObject* WaitForPickup(float limit) {
    for (float t = 0.0f; t < limit && Pickup() == nullptr; t += 0.02f) scene->Tick(0.02f);
    return Pickup();
  }
  bool Shown(const char* panel) { return Object(panel).activeSelf(); }
};

TEST_F(PowerUpsTest, AnHourOfRotationPlacesOneKindAfterAnotherOnTheFloorNearTheCook) {
  LoadPastTutorial(0);  // an empty room: nothing else to simulate for the hour
  const engine::Vec3 cook = PLayerView::instance->gameObject().position();
  std::vector<float> spawnTimes;
  std::vector<int> kinds;
  int lastOut = 0;
  // Coarse frames keep the hour quick; the physics still steps every 0.02 s inside them.
  constexpr float kFrame = 0.25f;
  while (scene->time() < 3600.0f) {
    scene->Tick(kFrame);
    const int out = OutCount();
    ASSERT_LE(out, 1) << "two pickups out at " << scene->time();
    if (out == 1 && lastOut == 0) {
      spawnTimes.push_back(scene->time());
      for (int k = 0; k < 3; ++k) {
        if (scene->pools().InUseCount(Template(k)) == 1) kinds.push_back(k);
      }
      const engine::Vec3 at = Pickup()->position();
      EXPECT_LE(std::abs(at.x - cook.x), PowerUpsController::kSpreadUnits + 0.01f);
      EXPECT_LE(std::abs(at.z - cook.z), PowerUpsController::kSpreadUnits + 0.01f);
      engine::Vec3 floor;
      ASSERT_TRUE(scene->nav().SamplePosition(at, 0.5f, floor));
      EXPECT_NEAR(std::hypot(floor.x - at.x, floor.z - at.z), 0.0f, 0.05f);
      EXPECT_NEAR(at.y, floor.y, 0.01f);
    }
    lastOut = out;
  }
  ASSERT_EQ(spawnTimes.size(), 71u);  // 90 + 50k s up to an hour
  for (std::size_t k = 0; k < spawnTimes.size(); ++k) {
    EXPECT_NEAR(spawnTimes[k], 90.0f + 50.0f * static_cast<float>(k), kFrame + 0.01f) << k;
    EXPECT_EQ(kinds[k], static_cast<int>(k % 3)) << k;
  }
  CheckInvariants();
}

TEST_F(PowerUpsTest, MoneyStackAmountsFollowTheTablesOpenAtStart) {
  LoadPastTutorial(5);
  ASSERT_EQ(AllLockAndUnlockView::instance->totaltableUnlocked, 5);
  // A sixth table bought during play changes nothing until the next start.
  store.SetString(SaveKeys::kTableUnlocked[5], SaveKeys::kTrue);
  struct Band {
    int tables, min, max;
  };
  const Band bands[] = {{5, 1200, 1799}, {3, 1000, 1299}, {4, 1200, 1799},
                        {6, 2000, 2999}, {7, 2000, 2999}, {0, 1000, 1299}};
  for (const Band& band : bands) {
    if (band.tables != 5) AllLockAndUnlockView::instance->totaltableUnlocked = band.tables;
    int low = band.max, high = band.min;
    for (int i = 0; i < 40; ++i) {
      Rotation().InstaceMoneyStack();
      scene->Tick(0.02f);  // a new pool instance starts on the next frame
      auto* stack = Pickup()->GetComponent<MoneyStackView>();
      low = std::min(low, stack->moneyStored);
      high = std::max(high, stack->moneyStored);
      EXPECT_EQ(Controller::instance->uiController->moneystackPannelview->moneyStored,
                stack->moneyStored);
      Rotation().ReturnPickup(Rotation().currentPickup());
    }
    EXPECT_GE(low, band.min) << band.tables;
    EXPECT_LE(high, band.max) << band.tables;
    EXPECT_LT(low, band.min + (band.max - band.min) / 3) << band.tables;  // the whole band is used
    EXPECT_GT(high, band.max - (band.max - band.min) / 3) << band.tables;
  }
}

TEST_F(PowerUpsTest, StandingStillOnAPickupOffersItRunningAcrossDoesNot) {
  LoadPastTutorial();
  engine::GameObject* stack = WaitForPickup(100.0f);
  ASSERT_NE(stack, nullptr);
  const engine::Vec3 at = stack->position();
  const engine::Vec3 cook = PLayerView::instance->gameObject().position();
  engine::Vec3 across = at + (at - cook) * (2.5f / std::max(0.1f, glm::length(at - cook)));
  across.y = at.y;
  // Across the pickup and out the other side without stopping.
  ASSERT_TRUE(WalkTo(
      across, 0.3f, [&] { EXPECT_FALSE(Shown("HUD/MoneystackPannel")); }, 10.0f));
  Run(0.5f);  // stopped beyond the zone: still no offer
  EXPECT_FALSE(Shown("HUD/MoneystackPannel"));
  ASSERT_TRUE(WalkTo(at, 0.3f));
  Run(0.5f);
  EXPECT_TRUE(Shown("HUD/MoneystackPannel"));
  // Close, step off and on again: the same stack is offered again.
  Click("MoneystackPannel/CloseButton");
  Run(0.5f);
  EXPECT_FALSE(Shown("HUD/MoneystackPannel"));
  Run(1.0f);
  EXPECT_FALSE(Shown("HUD/MoneystackPannel"));  // standing on, but this stay was offered
  ASSERT_TRUE(WalkTo(across, 0.3f));
  ASSERT_TRUE(WalkTo(at, 0.3f));
  Run(0.5f);
  EXPECT_TRUE(Shown("HUD/MoneystackPannel"));
  const int amount = stack->GetComponent<MoneyStackView>()->moneyStored;
  Click("MoneystackPannel/FreeButton");
  Run(0.5f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), amount);
  EXPECT_FALSE(Shown("HUD/MoneystackPannel"));
  EXPECT_EQ(OutCount(), 0);
  EXPECT_EQ(Rotation().takenCount[PowerUpsController::kMoneyStack], 1);
  // Taking it does not shorten its slot: the capacity pickup still comes 50 s after the stack.
  EXPECT_EQ(WaitForPickup(60.0f) != nullptr, true);
  EXPECT_NEAR(scene->time(), 140.0f, 0.05f);
}

TEST_F(PowerUpsTest, FreeAfterTheLifetimeStillGivesAndNeverReturnsALaterPickup) {
  LoadPastTutorial();
  Rotation().StopAllCoroutines();
  Rotation().CancelInvoke();
  Rotation().InstanceSpeedPowerUp();  // a speed pickup now, the rotation's timing otherwise
  engine::GameObject* speed = Pickup();
  ASSERT_TRUE(WalkTo(speed->position(), 0.3f));
  Run(0.5f);
  ASSERT_TRUE(Shown("HUD/SpeedPowerupPannel"));
  const engine::ObjectRef offered = Rotation().currentPickup();
  Run(25.0f);  // the lifetime ends with the panel open
  EXPECT_EQ(scene->Resolve(offered), nullptr);
  // The pooled pickup comes back as a later life before the button is pressed.
  Rotation().InstanceSpeedPowerUp();
  const engine::ObjectRef later = Rotation().currentPickup();
  ASSERT_NE(scene->Resolve(later), nullptr);
  Click("SpeedPowerupPannel/FreeButton");
  EXPECT_FLOAT_EQ(PlayerMovement::instance->tempSpeed, PlayerMovement::kSpeedPowerUpSpeed);
  EXPECT_NE(scene->Resolve(later), nullptr);  // still out: the panel's handle was the old life
  EXPECT_EQ(Rotation().takenCount[PowerUpsController::kSpeed], 1);
}

TEST_F(PowerUpsTest, FreePressedInThePauseStartsTheRotationAgainAfterTheStartInterval) {
  LoadPastTutorial();
  engine::GameObject* stack = WaitForPickup(100.0f);
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(WalkTo(stack->position(), 0.3f));
  Run(0.5f);
  ASSERT_TRUE(Shown("HUD/MoneystackPannel"));
  while (scene->time() < 115.0f) scene->Tick(0.02f);  // past the lifetime: the pause
  ASSERT_EQ(OutCount(), 0);
  const float pressed = scene->time();
  Click("MoneystackPannel/FreeButton");
  EXPECT_GT(store.GetInt(SaveKeys::kVirtualCurrency), 0);
  // Without the restart the cancel would have stopped the rotation for the session.
  engine::GameObject* next = WaitForPickup(200.0f);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(scene->time() - pressed, 60.0f + 30.0f, 0.1f);
  EXPECT_EQ(scene->pools().InUseCount(Rotation().moneyStack), 1);  // the rotation begins again
}

}  // namespace
}  // namespace game
