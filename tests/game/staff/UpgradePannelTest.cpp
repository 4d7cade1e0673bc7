// The two office panels on the real scene, clicked as a player does: the buttons of a fresh
// game, capacity (or a hire) first, "Max", exact balances, rewarded videos, reloads, and a speed
// bought before a waiter is hired.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/nav/NavAgent.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/staff/PlayerUpgradePannel.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterUpgradePannelView.h"
#include "game/staff/WaiterView.h"
#include "tests/game/VideoScene.h"

namespace game {
namespace {

// Plays the two upgrade offices from a seeded saved game: the cook walks into an office, its panel
// opens, and buttons are clicked by name. Results are read from the live balance, the store, the
// panel's widgets and the cook or waiters that the purchase changes. Progress such as the number
// of hired waiters has to be stored before LoadOffices, which loads the scene, and Visit has to
// come before clicks on a panel. Two parameterised suites reuse the fixture, one for the end of
// each track and one for the answers of a rewarded video.
class UpgradePannelTest : public testing::VideoScene {
 protected:
  // Writes the unlock flags, the tutorial state and the balance, then loads. It leaves the upgrade
  // keys alone, so a count or capacity stored by the test beforehand survives, but a balance
  // stored beforehand is overwritten.
  void LoadOffices(int balance) {
    for (const char* key :
         {"IsTutorialComplete", "BurgerUnlocked", "Table1Unlocked", "Table2Unlocked",
          "CashCounterUnlocked", "HRUnlocked", "UpgradeUnlocked"}) {
      store.SetString(key, SaveKeys::kTrue);
    }
    store.SetInt("TutorialState", 12);
    store.SetInt(SaveKeys::kVirtualCurrency, balance);
    LoadAndAttachAds();
  }
  // Walks the cook into an office's zone, which opens its panel.
  void Visit(const char* office) {
    const std::string zone = std::string("Offices/") + office + "/PanelZone";
    // A failed walk ends this helper, not the calling test, which continues with its next line.
    ASSERT_TRUE(WalkTo(Object(zone.c_str()).position(), 0.4f)) << office;
    Run(0.1f);
  }
  WaiterUpgradePannelView& waiterPanel() {
    return *Object("HUD/WaiterUpgradePannel").GetComponent<WaiterUpgradePannelView>();
  }
  PlayerUpgradePannel& playerPanel() {
    return *Object("HUD/PlayerUpgradePannel").GetComponent<PlayerUpgradePannel>();
  }
  // A missing button counts as off. Only the interactable flag is read, so this says nothing about
  // whether the button is visible.
  static bool On(const engine::UiButton* b) { return b != nullptr && b->interactable; }
  static bool Red(const engine::UiImage* mark) {
    // Compares the exact colour; a bought step's mark is pure opaque red.
    return mark->color == engine::Vec4{1.0f, 0.0f, 0.0f, 1.0f};
  }
  // The running amount held by the currency controller, not the saved one.
  int Balance() { return Controller::instance->currencyController->GetCurrentAmount(); }
  WaiterView& Waiter(int n) {
    return *Controller::instance->waiterController->Waiter(n)->GetComponent<WaiterView>();
  }
  int Sent(std::string_view event) {
    int n = 0;
    for (const auto& e : analytics.events()) n += e.name == event ? 1 : 0;
    return n;
  }
};

// The first hire costs 300, so 1000 drops to 700. Before it, speed and capacity are off because
// there is no waiter to improve; after it, both open together with the free buttons.
TEST_F(UpgradePannelTest, FreshManagerOfficeWantsAHireFirstAndTheHireOpensTheOtherTracks) {
  LoadOffices(1000);
  Visit("ManagerOffice");
  WaiterUpgradePannelView& p = waiterPanel();
  ASSERT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(On(p.speedPurchaseButton));
  EXPECT_FALSE(On(p.capacityPurchaseButton));
  EXPECT_TRUE(On(p.countPurchaseButton));
  EXPECT_TRUE(p.finger->activeSelf());
  // The label shows the price of the next step, so it moves from the first entry to the second
  // once the hire is made.
  EXPECT_EQ(p.countPriceText->text, std::to_string(p.countPrices[0]));
  Click("WaiterSpeedBuy");  // switched off: nothing is taken
  EXPECT_EQ(Balance(), 1000);
  Click("WaiterCountBuy");
  EXPECT_EQ(Balance(), 1000 - p.countPrices[0]);
  EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCount), 1);
  EXPECT_TRUE(Controller::instance->waiterController->waiter1->activeSelf());
  EXPECT_FALSE(Controller::instance->waiterController->waiter2->activeSelf());
  EXPECT_FALSE(p.finger->activeSelf());
  for (engine::UiButton* b :
       {p.speedPurchaseButton.get(), p.capacityPurchaseButton.get(), p.speedFreeButton.get(),
        p.capacityFreeButton.get(), p.countFreeButton.get()}) {
    EXPECT_TRUE(On(b));
  }
  // One mark turns red for each hire, so mark 0 is on and mark 1 is not.
  EXPECT_TRUE(Red(p.countProgressBars[0]));
  EXPECT_FALSE(Red(p.countProgressBars[1]));
  EXPECT_EQ(p.countPriceText->text, std::to_string(p.countPrices[1]));
  // The new waiter goes to work about a second later.
  Run(1.5f);
  EXPECT_TRUE(Waiter(1).isGoingForBurger);
}

TEST_F(UpgradePannelTest, FreshUpgradeOfficeWantsCapacityFirst) {
  LoadOffices(1000);
  // The cook has to start below the first capacity step; otherwise the panel would not ask for
  // capacity first.
  EXPECT_LT(PLayerView::instance->maxFoodOnHand, 5);
  Visit("UpgradeOffice");
  PlayerUpgradePannel& p = playerPanel();
  ASSERT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(On(p.speedPurchaseButton));
  EXPECT_FALSE(On(p.pricePurchaseButton));
  EXPECT_TRUE(On(p.capacityPurchaseButton));
  Click("PlayerCapacityBuy");
  EXPECT_EQ(Balance(), 1000 - p.capacityPrices[0]);
  EXPECT_EQ(PLayerView::instance->maxFoodOnHand, p.capacities[0]);
  // One purchase raises both limits, food in hand and boxes, to the same value.
  EXPECT_EQ(PLayerView::instance->maxBoxOnhandCount, p.capacities[0]);
  for (engine::UiButton* b :
       {p.speedPurchaseButton.get(), p.pricePurchaseButton.get(), p.speedFreeButton.get(),
        p.capacityFreeButton.get(), p.priceFreeButton.get()}) {
    EXPECT_TRUE(On(b));
  }
  // Speed applies at once, and every bill is worth the bought value afterwards.
  Click("PlayerSpeedBuy");
  EXPECT_FLOAT_EQ(PlayerMovement::instance->tempSpeed, p.speeds[0]);
  Click("PlayerPriceBuy");
  EXPECT_EQ(Controller::instance->currencyController->perBundelMoney, p.prices[0]);
  // Three purchases at their first-step prices are the whole difference, so opening the tracks and
  // updating the labels cost nothing.
  EXPECT_EQ(Balance(), 1000 - p.capacityPrices[0] - p.speedPrices[0] - p.pricePrices[0]);
  // The switch button goes to the other office's panel.
  Click("WaiterPannelButton");
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_TRUE(waiterPanel().gameObject().activeSelf());
}

// The last step of each track shows "Max" and switches both of its buttons off.
struct MaxCase {
  // Names the track; the test uses it to choose which label and buttons to check.
  const char* key;
  bool isFloat;
  const char* button;
  // Decides both the office to visit and the panel whose widgets are read.
  bool isWaiterPanel;
};

class UpgradePannelMaxTest : public UpgradePannelTest,
                             public ::testing::WithParamInterface<MaxCase> {};

TEST_P(UpgradePannelMaxTest, TheFourthStepShowsMaxAndSwitchesTheTrackOff) {
  const MaxCase c = GetParam();
  // One hire opens the waiter speed and capacity tracks, which a fresh game keeps off. Like the
  // capacity below, it is stored before loading.
  store.SetInt(SaveKeys::kWaiterCount, 1);
  store.SetInt(SaveKeys::kPlayerCapacity, 6);  // capacity level 2: the other tracks are open
  LoadOffices(100000);
  Visit(c.isWaiterPanel ? "ManagerOffice" : "UpgradeOffice");
  const int before = Balance();
  // Six clicks finish each track: an untouched one has four steps, hires have three left after the
  // first, and player capacity has two left from level 2. The remaining clicks land on a button
  // that is already off and take nothing.
  for (int i = 0; i < 6; ++i) Click(c.button);  // two more clicks than steps left
  // These stay null if the key matches no branch, and the assertion after the branches then stops
  // the test before they are used.
  engine::UiLabel* label = nullptr;
  engine::UiButton* buy = nullptr;
  engine::UiButton* free = nullptr;
  const std::string key = c.key;
  if (c.isWaiterPanel) {
    WaiterUpgradePannelView& p = waiterPanel();
    if (key == "WaiterSpeed")
      label = p.speedPriceText, buy = p.speedPurchaseButton, free = p.speedFreeButton;
    if (key == "WaiterCapacity")
      label = p.capacityPriceText, buy = p.capacityPurchaseButton, free = p.capacityFreeButton;
    if (key == "WaiterCount")
      label = p.countPriceText, buy = p.countPurchaseButton, free = p.countFreeButton;
  } else {
    PlayerUpgradePannel& p = playerPanel();
    if (key == "PlayerSpeed")
      label = p.speedPriceText, buy = p.speedPurchaseButton, free = p.speedFreeButton;
    if (key == "PlayerCapacity")
      label = p.capacityPriceText, buy = p.capacityPurchaseButton, free = p.capacityFreeButton;
    if (key == "BundleCapacity")
      label = p.pricePriceText, buy = p.pricePurchaseButton, free = p.priceFreeButton;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Max");
  EXPECT_FALSE(On(buy));
  EXPECT_FALSE(On(free));
  // Shows that steps were really bought, so "Max" was not there from the start.
  EXPECT_LT(Balance(), before);
  const int after = Balance();
  // The balance is enough for more steps, so an unchanged amount means the button refused the
  // click and not that money ran out.
  Click(c.button);
  EXPECT_EQ(Balance(), after);
  if (key == "WaiterCount") {
    EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCount), 4);
    EXPECT_TRUE(Controller::instance->waiterController->waiter4->activeSelf());
  }
}

// The price track is stored as "BundleCapacity" but bought with "PlayerPriceBuy", so the key and
// the button name do not match there as they do in the other rows.
INSTANTIATE_TEST_SUITE_P(
    Tracks, UpgradePannelMaxTest,
    ::testing::Values(MaxCase{"WaiterSpeed", true, "WaiterSpeedBuy", true},
                      MaxCase{"WaiterCapacity", false, "WaiterCapacityBuy", true},
                      MaxCase{"WaiterCount", false, "WaiterCountBuy", true},
                      MaxCase{"PlayerSpeed", true, "PlayerSpeedBuy", false},
                      MaxCase{"PlayerCapacity", false, "PlayerCapacityBuy", false},
                      MaxCase{"BundleCapacity", false, "PlayerPriceBuy", false}));

TEST_F(UpgradePannelTest, ABalanceEqualToThePriceBuysAndLeavesNothing) {
  LoadOffices(300);  // the first hire's price
  Visit("ManagerOffice");
  // The starting balance is a literal, so a changed price stops the test here instead of giving a
  // misleading balance below.
  ASSERT_EQ(waiterPanel().countPrices[0], 300);
  Click("WaiterCountBuy");
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCount), 1);
  Click("WaiterCountBuy");  // 0 left: the second hire waits
  EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCount), 1);
}

// A free button: the video is reported and shown; its answer decides.
struct VideoCase {
  // Whether the network has a video to play when the button is clicked.
  bool isReady;
  // Passed to Finish as the video's answer; it plays no part when no video is ready.
  bool isEarned;
  int hired;        // "WaiterCount" afterwards
  bool isPopUp;     // the no-video pop-up shows
  int watchEvents;  // "video_ads_watch" reports
};

class UpgradePannelVideoTest : public UpgradePannelTest,
                               public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UpgradePannelVideoTest, FreeHireFollowsTheVideo) {
  const VideoCase c = GetParam();
  store.SetInt(SaveKeys::kWaiterCount, 1);  // free buttons open with the first hire
  // With a balance of 0 the hire cannot come from money, so a second waiter proves the video paid
  // for it.
  LoadOffices(0);
  network.isReady = c.isReady;
  Visit("ManagerOffice");
  Click("WaiterCountFree");
  // Availability is reported on each click, ready or not; a start is reported just when a video
  // plays.
  EXPECT_EQ(Sent("video_ads_available"), 1);
  EXPECT_EQ(Sent("video_ads_started"), c.isReady ? 1 : 0);
  if (c.isReady) {
    // Finish answers a video in progress, so the test stops here if none was started.
    ASSERT_TRUE(network.playing);
    network.Finish(c.isEarned);
  }
  Run(0.1f);
  EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCount), c.hired);
  // The second waiter appears exactly when the count reaches 2, so the scene and the store have to
  // agree.
  EXPECT_EQ(Controller::instance->waiterController->waiter2->activeSelf(), c.hired == 2);
  EXPECT_EQ(Controller::instance->uiController->noAdsPopUp->activeSelf(), c.isPopUp);
  EXPECT_EQ(Sent("video_ads_watch"), c.watchEvents);
  EXPECT_EQ(Balance(), 0);
}

// An earned video hires and reports one watch. One closed without the reward changes nothing and
// opens no pop-up. With no video ready the pop-up appears and the count stays at 1.
INSTANTIATE_TEST_SUITE_P(Answers, UpgradePannelVideoTest,
                         ::testing::Values(VideoCase{true, true, 2, false, 1},
                                           VideoCase{true, false, 1, false, 0},
                                           VideoCase{false, false, 1, true, 0}));

TEST_F(UpgradePannelTest, AReloadWithTwoHiredKeepsEveryButtonUsable) {
  store.SetInt(SaveKeys::kWaiterCount, 2);
  LoadOffices(5000);
  EXPECT_TRUE(Controller::instance->waiterController->waiter2->activeSelf());
  EXPECT_FALSE(Controller::instance->waiterController->waiter3->activeSelf());
  Visit("ManagerOffice");
  WaiterUpgradePannelView& p = waiterPanel();
  for (engine::UiButton* b :
       {p.speedPurchaseButton.get(), p.capacityPurchaseButton.get(), p.countPurchaseButton.get(),
        p.speedFreeButton.get(), p.capacityFreeButton.get(), p.countFreeButton.get()}) {
    EXPECT_TRUE(On(b));
  }
  // With two hired, marks 0 and 1 are bought, so mark 2 is the first that is not red.
  EXPECT_TRUE(Red(p.countProgressBars[1]));
  EXPECT_FALSE(Red(p.countProgressBars[2]));
  Click("WaiterCapacityBuy");
  EXPECT_EQ(store.GetInt(SaveKeys::kWaiterCapacity), p.capacities[0]);
  // The bought capacity reaches the hired waiters at once, without a reload, as well as the store.
  EXPECT_EQ(Waiter(1).maxFoodOnHandCount, p.capacities[0]);
  EXPECT_EQ(Waiter(2).maxFoodOnHandCount, p.capacities[0]);
}

TEST_F(UpgradePannelTest, ASpeedBoughtBeforeTheThirdHireIsTheThirdWaitersSpeed) {
  store.SetInt(SaveKeys::kWaiterCount, 2);
  LoadOffices(5000);
  Visit("ManagerOffice");
  WaiterUpgradePannelView& p = waiterPanel();
  Click("WaiterSpeedBuy");
  EXPECT_FLOAT_EQ(store.GetFloat(SaveKeys::kWaiterSpeed), p.speeds[0]);
  EXPECT_FLOAT_EQ(Waiter(1).agent->speed, p.speeds[0]);
  // The speed is set on the hidden waiter too, so hiring does not have to apply it later.
  EXPECT_FLOAT_EQ(Waiter(3).agent->speed, p.speeds[0]);  // not hired yet
  Click("WaiterCountBuy");
  ASSERT_TRUE(Controller::instance->waiterController->waiter3->activeSelf());
  // Gives the third waiter its first active frames, in which its own start-up could still replace
  // the speed.
  Run(0.1f);
  EXPECT_FLOAT_EQ(Waiter(3).agent->speed, p.speeds[0]);
}

}  // namespace
}  // namespace game
