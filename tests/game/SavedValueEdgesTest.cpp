// Saved values at the edges of their kinds, on the real scene: levels, steps and bill values at
// the 32-bit limit saturate instead of overflowing, and a cook speed that is not a finite number
// falls back to the walk speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "game/dining/TableView.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PlayerMovement.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Writes extreme values into the store, loads the restaurant from it and reads back what the game
// made of them, through its components or the store itself. Values must be written before Load(),
// which builds and starts the scene. Running frames afterwards also checks the fixture's
// invariants after each tick, so a bad value that does harm later can still fail the test.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class SavedValueEdgesTest : public testing::RealScene {};

TEST_F(SavedValueEdgesTest, MachineLevelAtTheLimitSaturates) {
  store.SetInt(SaveKeys::MachineLevelKey("Burger"), kMax);
  Load();
  ASSERT_NE(CoockerView::instance, nullptr);
  EXPECT_EQ(CoockerView::instance->GetCurrentMaxStoredAmount("Burger"), kMax);
  // Must leave the stored level at the limit; adding one would wrap it to a negative number.
  CoockerView::instance->SetLevel("Burger");
  EXPECT_EQ(store.GetInt(SaveKeys::MachineLevelKey("Burger")), kMax);
  Run(3.0f);
}

TEST_F(SavedValueEdgesTest, NegativeMachineLevelReadsAsLevelZero) {
  store.SetInt(SaveKeys::MachineLevelKey("Fries"), -kMax);
  Load();
  // 2 is the amount a Fries machine holds at level zero.
  EXPECT_EQ(CoockerView::instance->GetCurrentMaxStoredAmount("Fries"), 2);
}

TEST_F(SavedValueEdgesTest, TutorialStepAtTheLimitSaturates) {
  store.SetInt(SaveKeys::kTutorialState, kMax);
  Load();
  ASSERT_NE(TutorialController::instance, nullptr);
  TutorialController::instance->UpdateTutorialCurrentState();
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), kMax);
  Run(1.0f);
}

TEST_F(SavedValueEdgesTest, FullPileOfBillsAtTheLimitSaturatesTheBalance) {
  store.SetInt(SaveKeys::kBundleCapacity, kMax);
  // Unlocks the first table so that the search below has an active one to find.
  store.SetString(SaveKeys::kTableUnlocked[0], SaveKeys::kTrue);
  Load();
  TableView* table = nullptr;
  scene->ForEachObject([&](engine::GameObject& o) {
    if (auto* t = o.GetComponent<TableView>();
        t != nullptr && table == nullptr && o.activeInHierarchy()) {
      table = t;
    }
  });
  ASSERT_NE(table, nullptr);
  // Two bills at the limit would already overflow 32 bits, so the sum has to be capped while the
  // pile is added up.
  table->moneyTransferCount = 6;  // a group table's full pile
  table->StartCoroutine(table->CollectMoney());
  Run(0.1f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), kMax);
}

class UnusableSavedSpeedTest : public testing::RealScene,
                               public ::testing::WithParamInterface<float> {};

TEST_P(UnusableSavedSpeedTest, SpeedThatIsNotUsableFallsBackToTheWalkSpeed) {
  store.SetFloat(SaveKeys::kPlayerSpeed, GetParam());
  // Capture starts before Load() because the saved speed is read, and the message logged, while
  // the scene starts.
  engine::Log::StartCapture();
  Load();
  const std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_NE(PlayerMovement::instance, nullptr);
  EXPECT_EQ(PlayerMovement::instance->tempSpeed, PlayerMovement::instance->walkSpeed);
  bool named = false;
  // The quoted key must start at index 6, right after a six-character prefix; a mention elsewhere
  // in the line does not count.
  for (const std::string& line : lines) named = named || line.find("\"PlayerSpeed\"") == 6;
  EXPECT_TRUE(named) << "no log line names the saved speed";
  // The cook still walks at the walk speed.
  engine::GameObject& cook = PlayerMovement::instance->gameObject();
  const engine::Vec3 start = cook.position();
  scene->input().SetAxes(1.0f, 0.0f);
  Run(0.5f);
  scene->input().SetAxes(0.0f, 0.0f);
  // A position that had become NaN fails here too, as comparisons with NaN are false.
  EXPECT_GT(glm::length(cook.position() - start), 0.5f);
}

// The last two values are finite: a negative speed and an absurdly large one must fall back as
// well.
INSTANTIATE_TEST_SUITE_P(Values, UnusableSavedSpeedTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(), -3.0f, 1e30f));

}  // namespace
}  // namespace game
