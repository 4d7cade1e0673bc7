// The in-game panel on the shipped scene: stars flying into the saved star slider, and the
// eat-speed and profit offers taking turns, pressed through the input layer.
#include <gtest/gtest.h>

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "game/dining/TableController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/presentation/SliderView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/InGamePannelView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Loads the shipped scene with a store the test has prepared, drives the panel by direct calls or
// button presses, then steps simulated time and reads back the widgets, the pools and the store.
// The helpers look up their objects through the live controllers on every call, so they need a
// Load first and follow the new scene after a second one. The timing checks sit slightly before
// and after a deadline, so the sums of the Run calls matter more than any single one.
class InGamePannelTest : public testing::RealScene {
 protected:
  InGamePannelView& Panel() { return *Controller::instance->uiController->inGamePannelView; }
  float Bar() { return Panel().starSlider->GetComponent<engine::UiSlider>()->value(); }
  float Saved() { return store.GetFloat(SaveKeys::kStarSliderValue); }
  // Integer division drops the remainder: with 18 unlockable objects a share is 5, not 5.56. The
  // expected bar values rely on that rounding.
  int Share() { return 100 / AllLockAndUnlockView::instance->totalObjectToUnlock; }
  bool Offered(engine::GameObject* button) { return button->activeSelf(); }
  // The single frame after the press lets the input layer deliver it before the caller checks the
  // result.
  void Click(const char* button) {
    scene->input().Click(button);
    scene->Tick(0.02f);
  }
};

TEST_F(InGamePannelTest, AnAwardFliesFourStarsInAndAddsOneShareToTheSavedValue) {
  store.SetFloat(SaveKeys::kStarSliderValue, 6.0f);
  Load();
  ASSERT_GT(AllLockAndUnlockView::instance->totalObjectToUnlock, 0);
  EXPECT_FLOAT_EQ(Bar(), 6.0f);
  // Pool counts are compared with this baseline, so stars already in use do not disturb the check.
  const int idle = scene->pools().InUseCount(Panel().starUi);
  Panel().InstanStars();
  Run(0.4f);
  EXPECT_EQ(scene->pools().InUseCount(Panel().starUi), idle + 4);
  Run(1.0f);
  EXPECT_FLOAT_EQ(Saved(), 6.0f);  // the share lands 1.5 s after the award
  Run(0.2f);
  EXPECT_FLOAT_EQ(Bar(), 6.0f + Share());
  EXPECT_FLOAT_EQ(Saved(), 6.0f + Share());
  Run(2.0f);
  EXPECT_EQ(scene->pools().InUseCount(Panel().starUi), idle);

  // Two awards close together both count, and a restart shows what was saved.
  Panel().InstanStars();
  // The second award starts while the first is still under way. With 18 objects the value goes
  // from 6 to 21: one share from the first part and two from here.
  Run(0.5f);
  Panel().InstanStars();
  Run(3.0f);
  EXPECT_FLOAT_EQ(Saved(), 6.0f + 3 * Share());
  Load();
  EXPECT_FLOAT_EQ(Bar(), 6.0f + 3 * Share());
}

TEST_F(InGamePannelTest, UntakenOffersTakeTurnsAfterEachPause) {
  Load();
  InGamePannelView& p = Panel();
  const float pause = p.boostIntervalTime;
  // From here the clock runs 0.1 s ahead of each expected switch: pause - 0.1 is just too early,
  // and the next 0.2 s passes it. The later runs use whole intervals and so keep that margin.
  Run(pause - 0.1f);
  EXPECT_FALSE(Offered(p.profitSpeedUpButton));
  Run(0.2f);
  EXPECT_TRUE(Offered(p.profitSpeedUpButton));
  Run(InGamePannelView::kOfferSeconds);
  EXPECT_FALSE(Offered(p.profitSpeedUpButton));
  EXPECT_FALSE(Offered(p.eatSpeedUpButton));
  Run(pause);
  EXPECT_TRUE(Offered(p.eatSpeedUpButton));
  Run(InGamePannelView::kOfferSeconds);
  EXPECT_FALSE(Offered(p.eatSpeedUpButton));
  Run(pause);
  EXPECT_TRUE(Offered(p.profitSpeedUpButton));
}

TEST_F(InGamePannelTest, TakingTheEatOfferBoostsEatingShowsTheBarAndOffersProfitFourMinutesOn) {
  Load();
  InGamePannelView& p = Panel();
  TableController& tables = *Controller::instance->tableController;
  // Opened directly because the untaken rotation begins with the profit offer.
  p.OpenEatSpeedUp();
  scene->Tick(0.02f);
  Click("EatSpeedUpButton");
  EXPECT_FALSE(Offered(p.eatSpeedUpButton));
  EXPECT_TRUE(tables.isEatSpeedUpActivated);
  Run(0.2f);
  EXPECT_FLOAT_EQ(p.slider->localScale().x, 1.0f);
  const SliderView& bar = *p.slider->GetComponent<SliderView>();
  EXPECT_EQ(bar.icon->icon, Controller::instance->uiController->eatBoostIcon->icon);
  Run(bar.duration / 2.0f - 0.2f);
  EXPECT_NEAR(bar.image->fillAmount, 0.5f, 0.01f);

  // With the two runs before it this adds up to boostActiveTime + 0.2 s since the tap, just past
  // the end of the boost. The half duration cancels out.
  Run(p.boostActiveTime - bar.duration / 2.0f + 0.2f);
  EXPECT_FALSE(tables.isEatSpeedUpActivated);
  EXPECT_FLOAT_EQ(p.slider->localScale().x, 0.0f);
  // The untaken offer's close was cancelled: nothing is offered until 240 s after the tap.
  Run(InGamePannelView::kNextOfferAfterTap - p.boostActiveTime - 0.5f);
  EXPECT_FALSE(Offered(p.profitSpeedUpButton));
  EXPECT_FALSE(Offered(p.eatSpeedUpButton));
  // Moves the clock from about 0.3 s before the next offer is due to 0.2 s after it.
  Run(0.5f);
  EXPECT_TRUE(Offered(p.profitSpeedUpButton));
}

TEST_F(InGamePannelTest, TakingTheProfitOfferDoublesEarningsForTheBoostTime) {
  Load();
  InGamePannelView& p = Panel();
  CurrencyController& money = *Controller::instance->currencyController;
  Run(p.boostIntervalTime + 0.1f);
  ASSERT_TRUE(Offered(p.profitSpeedUpButton));
  Click("ProfitSpeedUpButton");
  EXPECT_FALSE(Offered(p.profitSpeedUpButton));
  EXPECT_TRUE(money.isProfitBoostsActivated);
  EXPECT_EQ(p.slider->GetComponent<SliderView>()->icon->icon,
            Controller::instance->uiController->profitBoostIcon->icon);
  Run(p.boostActiveTime);
  EXPECT_FALSE(money.isProfitBoostsActivated);
  EXPECT_FALSE(Offered(p.eatSpeedUpButton));  // no timed-out offer reopened in between
}

}  // namespace
}  // namespace game
