// The HUD's start and buttons on the shipped scene, pressed through the input layer: the
// offline-income offer and its rewarded double, the no-video pop-up, the haptic and sound
// switches and the restaurant-name entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "tests/game/VideoScene.h"

namespace game {
namespace {

// Drives the HUD of the shipped scene by clicking its buttons by name and checks the panels, the
// saved values and the analytics events that follow. LoadWithAds prepares a returning player and
// attaches the fake video network, whose readiness and outcome each test sets by hand. Panels open
// and close over a short time, so tests run some frames before they check or press anything on
// them. Saved switches are written before the load, since the HUD picks its icons at start.
class HudTest : public testing::VideoScene {
 protected:
  // A returning player with an ad service attached right after the scene starts.
  void LoadWithAds(bool isTutorialComplete = true) {
    if (isTutorialComplete) store.SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
    LoadAndAttachAds();
  }
  UiController& Hud() { return *Controller::instance->uiController; }
  int Balance() const { return store.GetInt(SaveKeys::kVirtualCurrency); }
};

TEST_F(HudTest, IncomeIsOfferedOnceAVideoIsReadyAndOkPaysItAndStartsTheLevel) {
  LoadWithAds();
  // The amount differs between starts, so the test checks its range, 10 to 499, and compares later
  // payments with the value read here.
  const int income = Hud().offlineIncome;
  EXPECT_GE(income, 10);
  EXPECT_LT(income, 500);
  EXPECT_EQ(Hud().incomeText->text, std::to_string(income));
  EXPECT_FALSE(Hud().incomePannel->activeSelf());  // no service was there at start
  Run(0.12f);
  ASSERT_TRUE(Hud().incomePannel->activeSelf());
  // The panel is active before it has finished growing; its scale reaches 1 only after these extra
  // frames.
  Run(0.3f);
  EXPECT_FLOAT_EQ(Hud().incomePannel->localScale().x, 1.0f);

  const int before = Balance();
  Click("OkButton");
  EXPECT_EQ(Balance(), before + income);
  ASSERT_EQ(analytics.Count("level_start"), 1);
  // level_start has to be the latest event here, as its parameters are read from the end of the
  // list: level number 0, then the name "level0".
  const auto& params = analytics.events().back().params;
  EXPECT_EQ(params.at(0).second, engine::AnalyticsValue(0));
  EXPECT_EQ(params.at(1).second, engine::AnalyticsValue(std::string("level0")));
  // The payment is immediate, but the panel is hidden only after its closing time has passed.
  Run(0.3f);
  EXPECT_FALSE(Hud().incomePannel->activeSelf());
}

TEST_F(HudTest, IncomeIsNotOfferedWithoutAVideoOrDuringTheTutorial) {
  for (const bool isTutorialComplete : {true, false}) {
    SCOPED_TRACE(isTutorialComplete);
    // A new store for each pass, or the tutorial flag saved by the first pass would still be there
    // in the second.
    store = engine::Preferences::InMemory();
    LoadWithAds(isTutorialComplete);
    // Each pass lacks just one condition: first the tutorial is done but no video is ready, then a
    // video is ready but the tutorial is not done. Readiness is set before any frame runs, so the
    // offer cannot slip in earlier.
    network.isReady = !isTutorialComplete;
    Run(1.0f);
    EXPECT_FALSE(Hud().incomePannel->activeSelf());
  }
}

TEST_F(HudTest, DoubleWithoutAVideoShowsTheNoVideoPopUpAndItsCloseHidesIt) {
  LoadWithAds();
  Run(0.5f);
  ASSERT_TRUE(Hud().incomePannel->activeSelf());
  // The video goes away after the offer was made, so the press finds none. The offer stays open
  // under the pop-up, and closing the pop-up neither pays nor starts the level.
  network.isReady = false;
  Click("AddButton");
  EXPECT_TRUE(Hud().noAdsPopUp->activeSelf());
  EXPECT_TRUE(Hud().incomePannel->activeSelf());
  Run(0.1f);
  Click("CloseButton");
  EXPECT_FALSE(Hud().noAdsPopUp->activeSelf());
  EXPECT_EQ(analytics.Count("level_start"), 0);
}

TEST_F(HudTest, ADeclinedVideoKeepsThePanelAndAWatchedOnePaysDouble) {
  LoadWithAds();
  Run(0.5f);
  const int income = Hud().offlineIncome;
  const int before = Balance();
  Click("AddButton");
  ASSERT_TRUE(network.playing);
  // A video that was not watched to the end pays nothing and leaves the offer open, so the same
  // button can be pressed again.
  network.Finish(false);
  Run(0.3f);
  EXPECT_TRUE(Hud().incomePannel->activeSelf());
  EXPECT_EQ(Balance(), before);

  Click("AddButton");
  network.Finish(true);
  // The reward is twice the income in total, not the income plus a double: an income of 120 pays
  // 240.
  EXPECT_EQ(Balance(), before + 2 * income);
  EXPECT_EQ(analytics.Count("level_start"), 1);
  Run(0.3f);
  EXPECT_FALSE(Hud().incomePannel->activeSelf());
}

TEST_F(HudTest, HapticSwitchFlipsTheSavedStateAndItsIcon) {
  Load();
  // The button has one image whose icon is swapped. The on and off images serve as the sources of
  // the two icons, so the checks compare against them.
  const engine::UiImage& face = *Hud().hapticButton->gameObject().GetComponent<engine::UiImage>();
  EXPECT_EQ(face.icon, Hud().hapticOnImage->icon);
  Click("SettingsButton");
  Run(0.3f);
  ASSERT_TRUE(Hud().settingsPannel->activeSelf());
  Click("HapticButton");
  EXPECT_EQ(store.GetString(SaveKeys::kHapticOn), SaveKeys::kFalse);
  EXPECT_EQ(face.icon, Hud().hapticOffImage->icon);
  Click("HapticButton");
  EXPECT_EQ(store.GetString(SaveKeys::kHapticOn), SaveKeys::kTrue);
  EXPECT_EQ(face.icon, Hud().hapticOnImage->icon);
}

TEST_F(HudTest, SavedHapticOffShowsTheOffIconAtStart) {
  store.SetString(SaveKeys::kHapticOn, SaveKeys::kFalse);
  Load();
  EXPECT_EQ(Hud().hapticButton->gameObject().GetComponent<engine::UiImage>()->icon,
            Hud().hapticOffImage->icon);
}

// The sound switch from each saved state: the icon it starts with, then what each press stores,
// shows and does to the sound board. A value it does not know is left alone.
TEST_F(HudTest, SoundSwitchFlipsTheSavedStateItsIconAndTheMute) {
  // What one press must leave behind. Presses run in sequence on the same scene, so each one
  // starts from the state the one before it left.
  struct Press {
    const char* stored;  // "SoundOn" after the press
    bool isOnIcon;
    bool isMuted;
  };
  struct Case {
    const char* saved;  // nullptr: a fresh install
    bool isOnIconAtStart;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {nullptr, true, {{"false", false, true}, {"true", true, false}}},
      {"true", true, {{"false", false, true}}},
      {"false", false, {{"true", true, false}, {"false", false, true}}},
      // A damaged value plays sound and the switch turns it off, so it can never stay silent.
      {"loud", true, {{"false", false, true}, {"true", true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved != nullptr ? c.saved : "(absent)");
    // The old scene is dropped before the store is replaced, so nothing of it is alive while the
    // saved values change.
    scene.reset();
    store = engine::Preferences::InMemory();
    if (c.saved != nullptr) store.SetString(SaveKeys::kSoundOn, c.saved);
    Load();
    const engine::UiImage& face = *Hud().soundButton->gameObject().GetComponent<engine::UiImage>();
    EXPECT_EQ(face.icon, c.isOnIconAtStart ? Hud().soundOnImage->icon : Hud().soundOffImage->icon);
    Click("SettingsButton");
    Run(0.3f);
    ASSERT_TRUE(Hud().settingsPannel->activeSelf());
    for (const Press& press : c.presses) {
      Click("SoundButton");
      EXPECT_EQ(store.GetString(SaveKeys::kSoundOn), press.stored);
      EXPECT_EQ(face.icon, press.isOnIcon ? Hud().soundOnImage->icon : Hud().soundOffImage->icon);
      EXPECT_EQ(SoundManager::instance->isMuted(), press.isMuted);
    }
    // The sound switch must not write the haptic key; the fallback text comes back only while that
    // key is missing.
    EXPECT_EQ(store.GetString(SaveKeys::kHapticOn, "(absent)"), "(absent)");
  }
}

TEST_F(HudTest, NameEntryOkSavesTheTypedNameAndClosesTheEntry) {
  Load();
  // The test opens the entry itself and sets the text directly, so only the OK button's work is
  // checked: saving the name and closing the panel.
  Hud().inputPannel->SetActive(true);
  Hud().inputFieldText->SetText("Rosa's Diner");
  scene->Tick(0.02f);
  Click("OkButton");
  EXPECT_EQ(store.GetString(SaveKeys::kOwnerName), "Rosa's Diner");
  EXPECT_FALSE(Hud().inputPannel->activeSelf());
}

}  // namespace
}  // namespace game
