// The hub and its start-up order, play-time reports, the haptic switch and first-start keys.
#include <gtest/gtest.h>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/Haptics.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/PlayerController.h"
#include "game/frame/SaveKeys.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DailyTaskView.h"
#include "game/services/AnalyticsService.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Runs the shipped scene with an in-memory analytics sink and a counting haptics device plugged
// into the game's static pointers, then reads the results back from the store, the labels and the
// recorded events. Tests that need a saved state write it to the store before Load, because the
// start reads it. Time moves only through Run, and pause and quit are sent to the scene by hand.
// The static pointers refer to members of the fixture, so they are set before each test and
// cleared after it.
class GameFrameTest : public testing::RealScene {
 protected:
  void SetUp() override {
    AnalyticsService::sink = &analytics;
    GameController::haptics = &haptics;
  }
  // The pointers are static and outlive the fixture, so they are cleared before the base tears
  // down and the members they point to are destroyed.
  void TearDown() override {
    AnalyticsService::sink = nullptr;
    GameController::haptics = nullptr;
    RealScene::TearDown();
  }
  // Keeps the level_finish events in the order they were sent and takes the whole seconds from the
  // first parameter. The second parameter must be the "totalplaytime" tag. A first parameter that
  // is not an int makes std::get throw, which fails the test.
  std::vector<int> PlayTimeReports() {
    std::vector<int> out;
    for (const auto& e : analytics.events()) {
      if (e.name != "level_finish") continue;
      EXPECT_EQ(e.params.at(1).second, engine::AnalyticsValue(std::string("totalplaytime")));
      out.push_back(std::get<int>(e.params.at(0).second));
    }
    return out;
  }
  engine::MemoryAnalytics analytics;
  engine::CountingHaptics haptics;
};

TEST_F(GameFrameTest, HubAndInstancesArePublishedAndWired) {
  Load();
  ASSERT_NE(Controller::instance, nullptr);
  ASSERT_NE(GlobalData::instance, nullptr);
  ASSERT_NE(Controller::instance->playerController, nullptr);
  ASSERT_NE(Controller::instance->gameController, nullptr);
  EXPECT_EQ(Controller::instance->playerController->player,
            &PlayerMovement::instance->gameObject());
  EXPECT_EQ(PLayerView::instance->gameObject().tag, "Player");
  EXPECT_NE(CameraFollow::instance, nullptr);
  EXPECT_EQ(PlayerMovement::instance->pLayerView, PLayerView::instance);
}

TEST_F(GameFrameTest, FreshStoreStartsWithEverythingAtItsDefault) {
  Load();
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), 0);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 0);
  // The cook's start writes its built-in capacity on the first start.
  EXPECT_TRUE(store.HasKey(SaveKeys::kPlayerCapacity));
  EXPECT_EQ(store.GetInt(SaveKeys::kPlayerCapacity), PLayerView::instance->maxFoodOnHand);
  const GlobalData& g = *GlobalData::instance;
  EXPECT_FALSE(g.isFoodOnHand || g.isBoxOnHand || g.isHandFull || g.isCameraShowingTutorial);
}

TEST_F(GameFrameTest, MoneyLabelShowsTheBalanceFromStartAndAfterEveryChange) {
  store.SetInt(SaveKeys::kVirtualCurrency, 999);
  Load();
  const engine::UiLabel& label = *Object("HUD/MoneyBar/MoneyText").GetComponent<engine::UiLabel>();
  EXPECT_EQ(label.text, "999");
  // 999 + 501 = 1500, shown as "1.5K". No frame runs between the change and the check, so the
  // label has to be updated within the call itself.
  Controller::instance->currencyController->AddMoney(501);
  EXPECT_EQ(label.text, "1.5K");
  Controller::instance->currencyController->CutMoney(1500);
  EXPECT_EQ(label.text, "0");
}

TEST_F(GameFrameTest, HiddenDailyTaskPanelWakesInTheFirstFramesAndStaysHidden) {
  Load();
  EXPECT_EQ(DailyTaskView::instance, nullptr);
  // The panel has no instance straight after Load. It must wake within these frames, yet end up
  // inactive and at full scale.
  Run(0.1f);
  ASSERT_NE(DailyTaskView::instance, nullptr);
  const engine::GameObject& panel = DailyTaskView::instance->gameObject();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(panel.localScale(), engine::Vec3{1.0f});
}

TEST_F(GameFrameTest, EveryPauseResumeAndQuitReportsTheWholeTimePlayed) {
  Load();
  Run(2.5f);
  scene->NotifyPause(true);
  Run(1.0f);
  scene->NotifyPause(false);
  Run(0.6f);
  scene->NotifyPause(true);
  scene->NotifyPause(false);
  Run(1.0f);
  scene->NotifyQuit();
  // Seconds are cut, not rounded, and run on from the start: 2.5 gives 2, 3.5 gives 3, 4.1 gives 4
  // for both the pause and the resume right after it, and 5.1 gives 5.
  EXPECT_EQ(PlayTimeReports(), (std::vector<int>{2, 3, 4, 4, 5}));
}

TEST_F(GameFrameTest, QuittingWithinTheFirstSecondReportsZero) {
  Load();
  Run(0.9f);
  scene->NotifyQuit();
  EXPECT_EQ(PlayTimeReports(), (std::vector<int>{0}));
}

TEST_F(GameFrameTest, HapticSwitchIsReadOnEveryCall) {
  Load();
  GameController& game = *Controller::instance->gameController;
  const std::pair<const char*, int> cases[] = {
      {nullptr, 1}, {"true", 1}, {"false", 0}, {"True", 0}, {"", 0}};
  for (const auto& [value, ticks] : cases) {
    haptics.Reset();
    // The store is not cleared between cases, so the absent case has to come first in the table;
    // after it the key stays written.
    if (value != nullptr) store.SetString(SaveKeys::kHapticOn, value);
    game.PlayHaptic();
    EXPECT_EQ(haptics.count(), ticks) << (value ? value : "(absent)");
  }
}

}  // namespace
}  // namespace game
