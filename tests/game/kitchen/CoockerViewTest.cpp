// The food machines on the real scene: cook cadence, limits by level, the Max signs, the shared
// restart latch, stopping, upgrades and the upgrade ring's price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/progression/RedialProgressBar.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Runs the burger, fries and coke machines on the loaded scene and checks what they store, show
// and save. Unlock keys and levels go into the store before Load; Run then advances time, and the
// tests read the counts, food slots, Max signs and pending invokes from the CoockerView singleton.
// A cook step adds an item and schedules the next one until the limit of 2 * level + 2 is reached,
// where the chain ends. After that, a machine cooks again only when something restarts it, so
// several tests play the taker by hand.
class CoockerViewTest : public testing::RealScene {
 protected:
  void LoadWithBurger() {
    store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
    Load();
  }
  CoockerView& machines() { return *CoockerView::instance; }
  int ShownSlots(const std::vector<engine::Ref<engine::GameObject>>& slots) {
    int shown = 0;
    for (const engine::GameObject* s : slots) shown += s->activeSelf() ? 1 : 0;
    return shown;
  }
  engine::GameObject& BurgerSign() { return Object("Kitchen/BurgerMachine/MaxSign"); }
  RedialProgressBar& BurgerRing() {
    return *Object("Kitchen/BurgerMachine/BurgerUpgradeBar").GetComponent<RedialProgressBar>();
  }
  // What a taker does with the top item: the slot goes and the sign with it.
  void TakeBurger() {
    // Needs at least one stored burger, because the top slot is at firstFoodStored - 1 and must be
    // hidden before the count drops. It doesn't restart cooking; a test that wants that makes the
    // call itself.
    CoockerView& m = machines();
    m.firstFoodDummys[m.firstFoodStored - 1]->SetActive(false);
    --m.firstFoodStored;
    BurgerSign().SetActive(false);
  }
};

TEST_F(CoockerViewTest, LevelZeroCooksTwoBurgersThenShowsTheMaxSign) {
  LoadWithBurger();
  CoockerView& m = machines();
  engine::GameObject& effect = *m.burgerCookingEffect;

  Run(0.9f);
  EXPECT_EQ(m.firstFoodStored, 0);
  Run(0.2f);  // 1.1 s: the first item
  EXPECT_EQ(m.firstFoodStored, 1);
  EXPECT_TRUE(m.firstFoodDummys[0]->activeSelf());
  EXPECT_TRUE(m.isBurgerCooking);
  EXPECT_TRUE(m.burgerCoockAnimator->GetBool("Coock"));
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_FALSE(BurgerSign().activeSelf());

  // The first step comes at 1.0 s and the next ones 1.5 s apart, so the second is due at 2.5 s.
  // The checks at 2.3 s and 2.6 s stand on either side of it.
  Run(1.2f);  // 2.3 s: still one
  EXPECT_EQ(m.firstFoodStored, 1);
  Run(0.3f);  // 2.6 s: the second item fills the machine
  EXPECT_EQ(m.firstFoodStored, 2);
  EXPECT_EQ(m.firstFoodMax, 2);
  EXPECT_EQ(ShownSlots(m.firstFoodDummys), 2);
  EXPECT_TRUE(BurgerSign().activeSelf());
  EXPECT_FALSE(m.isBurgerCooking);
  EXPECT_FALSE(m.burgerCoockAnimator->GetBool("Coock"));
  EXPECT_FALSE(m.IsInvoking(&CoockerView::CoockFirstFoodAndStack));

  Run(3.0f);
  EXPECT_EQ(m.firstFoodStored, 2);
  EXPECT_FALSE(effect.activeSelf());  // faded out and hidden
  EXPECT_FLOAT_EQ(m.firstFoodDummys[1]->localScale().x, 1.0f);
}

TEST_F(CoockerViewTest, NothingCooksOnAFreshInstall) {
  Load();
  Run(5.0f);
  const CoockerView& m = machines();
  EXPECT_EQ(m.firstFoodStored + m.secondFoodStored + m.thirdFoodStored, 0);
  EXPECT_FALSE(m.IsInvoking(&CoockerView::CoockFirstFoodAndStack));
  EXPECT_FALSE(m.IsInvoking(&CoockerView::CoockSecondFoodAndStack));
  EXPECT_FALSE(m.IsInvoking(&CoockerView::CoockThirdFoodAndStack));
}

TEST_F(CoockerViewTest, EveryUnlockedMachineFillsToItsLimit) {
  store.SetString(SaveKeys::kFriesUnlocked, SaveKeys::kTrue);
  store.SetString(SaveKeys::kCokeUnlocked, SaveKeys::kTrue);
  Load();
  // Long enough for the steps at 1.0 s and 2.5 s, which fill a level 0 machine. The burger machine
  // has no unlock key here and must stay empty.
  Run(3.0f);
  const CoockerView& m = machines();
  EXPECT_EQ(m.firstFoodStored, 0);
  EXPECT_EQ(m.secondFoodStored, 2);
  EXPECT_EQ(m.thirdFoodStored, 2);
  EXPECT_TRUE(Object("Kitchen/FriesMachine/MaxSign").activeSelf());
  EXPECT_TRUE(Object("Kitchen/CokeMachine/MaxSign").activeSelf());
  EXPECT_FALSE(m.cokeCoockAnimator->GetBool("Coock"));
}

TEST_F(CoockerViewTest, TheSavedLevelSetsTheLimit) {
  struct Case {
    const char* name;
    int level;
    int limit;
  };
  for (const Case c : {Case{"Burger", 0, 2}, Case{"Burger", 1, 4}, Case{"Burger", 2, 6},
                       Case{"Fries", 3, 8}, Case{"Coke", 4, 10}}) {
    SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level));
    // A fresh store for each case keeps the level saved by the previous one from leaking in. It
    // has to be in place before Load, and the machines are fetched again after it.
    store = engine::Preferences::InMemory();
    store.SetInt(std::string(c.name) + "CurrentLevel", c.level);
    Load();
    const CoockerView& m = machines();
    EXPECT_EQ(m.GetCurrentLevel(c.name), c.level);
    EXPECT_EQ(m.GetCurrentMaxStoredAmount(c.name), c.limit);
    const std::string_view name = c.name;
    // The counters go by position: first is burger, second fries, third coke. This checks that the
    // field used while cooking agrees with the limit looked up by name.
    const int max = name == "Burger"  ? m.firstFoodMax
                    : name == "Fries" ? m.secondFoodMax
                                      : m.thirdFoodMax;
    EXPECT_EQ(max, c.limit);
  }
}

TEST_F(CoockerViewTest, UpgradingAFullMachineWaitsForARestart) {
  LoadWithBurger();
  CoockerView& m = machines();
  Run(3.0f);
  ASSERT_EQ(m.firstFoodStored, 2);

  m.UpgradeBurgerStall();
  EXPECT_EQ(store.GetInt("BurgerCurrentLevel"), 1);
  EXPECT_EQ(m.firstFoodMax, 4);
  // The chain ended when the machine filled at 2, and raising the limit to 4 schedules nothing, so
  // the count stays put even after two cook intervals.
  Run(3.0f);
  EXPECT_EQ(m.firstFoodStored, 2);

  // The sign is still showing from the old limit. Hiding it first means the later check proves
  // that reaching 4 shows it again.
  BurgerSign().SetActive(false);
  // A direct call cooks at once, taking the count from 2 to 3, and schedules the next step 1.5 s
  // later, which the 1.6 s run below covers.
  m.CoockFirstFoodAndStack();  // a taker restarts it
  EXPECT_EQ(m.firstFoodStored, 3);
  EXPECT_TRUE(m.isBurgerCooking);
  Run(1.6f);
  EXPECT_EQ(m.firstFoodStored, 4);
  EXPECT_EQ(ShownSlots(m.firstFoodDummys), 4);
  EXPECT_TRUE(BurgerSign().activeSelf());
  Run(3.0f);
  EXPECT_EQ(m.firstFoodStored, 4);
}

TEST_F(CoockerViewTest, TheRestartLatchSchedulesOneCookStepForAllMachines) {
  LoadWithBurger();
  CoockerView& m = machines();
  Run(3.0f);
  TakeBurger();
  // Makes sure no chain is pending, so that the next burger can only come from the latched
  // restart.
  m.StopCookingBurger();

  // The first call sets isCalled and schedules a step in 1 s; the two after it find the flag set
  // and are dropped. The count is 1 at 0.9 s and 2 after the step.
  m.CoockFirstFoodAgain(1);
  m.CoockFirstFoodAgain(1);
  m.CoockSecondFoodAgain(1.0f);  // the latch is shared
  EXPECT_TRUE(m.isCalled);
  Run(0.9f);
  EXPECT_EQ(m.firstFoodStored, 1);
  Run(2.0f);
  EXPECT_EQ(m.firstFoodStored, 2);  // one step, not two
  EXPECT_EQ(m.secondFoodStored, 0);
  EXPECT_TRUE(BurgerSign().activeSelf());

  // Leaving a machine zone clears the latch; the next restart goes through.
  TakeBurger();
  // Cleared by hand because nobody walks through a zone in this test. With the flag still set, the
  // call below would schedule nothing.
  m.isCalled = false;
  m.CoockFirstFoodAgain(1);
  Run(1.1f);
  EXPECT_EQ(m.firstFoodStored, 2);
}

// A restart that reaches a full machine (a waiter's delayed one, a chain raced by a taker)
// cooks nothing: between steps no machine holds more than its limit.
TEST_F(CoockerViewTest, ARestartOfAFullMachineCooksNothing) {
  LoadWithBurger();
  CoockerView& m = machines();
  Run(3.0f);
  ASSERT_EQ(m.firstFoodStored, 2);
  // The delayed step does run after 1 s, but finds 2 stored against a limit of 2 and leaves
  // without cooking or starting a chain. The direct call further down meets the same check.
  m.CoockFirstFoodAgain(1);
  Run(1.1f);
  EXPECT_EQ(m.firstFoodStored, 2);
  EXPECT_FALSE(m.isBurgerCooking);
  m.CoockFirstFoodAndStack();
  EXPECT_EQ(m.firstFoodStored, 2);
  EXPECT_EQ(ShownSlots(m.firstFoodDummys), 2);

  // A taker whose hand fills restarts it before its item leaves: one above, then back.
  m.CookWhileTaking(&CoockerView::CoockFirstFoodAndStack);
  // This way in allows one item above the limit, so 2 becomes 3 and the spare slot is used.
  // TakeBurger brings it back to 2, and the chained step 1.5 s later finds the machine full.
  EXPECT_EQ(m.firstFoodStored, 3);
  TakeBurger();
  Run(2.0f);
  EXPECT_EQ(m.firstFoodStored, 2);
}

TEST_F(CoockerViewTest, StoppingCancelsTheChain) {
  LoadWithBurger();
  CoockerView& m = machines();
  // One item is out and the second is pending for 2.5 s, so there is a scheduled step to cancel.
  // The later 3 s run goes well past that time.
  Run(1.1f);
  ASSERT_EQ(m.firstFoodStored, 1);
  ASSERT_TRUE(m.isBurgerCooking);

  m.StopCookingBurger();
  EXPECT_FALSE(m.isBurgerCooking);
  EXPECT_FALSE(m.IsInvoking(&CoockerView::CoockFirstFoodAndStack));
  Run(3.0f);
  EXPECT_EQ(m.firstFoodStored, 1);
}

TEST_F(CoockerViewTest, TheRingShowsTheNextLevelsPrice) {
  LoadWithBurger();
  CoockerView& m = machines();
  RedialProgressBar& ring = BurgerRing();
  // The price starts at 300 and doubles with each level: level 3 gives 300 * 8 = 2400.
  for (const auto& [level, price] : {std::pair{0, 300}, std::pair{1, 600}, std::pair{3, 2400}}) {
    SCOPED_TRACE(level);
    // Only the saved level changes, without an upgrade call, so the price has to be worked out
    // from the store each time.
    store.SetInt("BurgerCurrentLevel", level);
    m.UpdateBurgerPrice(ring.priceText, &ring);
    EXPECT_EQ(ring.priceText->text, std::to_string(price));
    EXPECT_EQ(ring.price, price);
    EXPECT_TRUE(ring.enabled());
    EXPECT_FALSE(m.CheckMaxLevel("Burger"));
  }
}

TEST_F(CoockerViewTest, TheTopLevelSwitchesTheRingToMax) {
  LoadWithBurger();
  CoockerView& m = machines();
  RedialProgressBar& ring = BurgerRing();
  // Each upgrade adds one level and two to the limit, so starting from level 0 this ends exactly
  // at the top level.
  for (int i = 0; i < m.burgerMaxLevel; ++i) m.UpgradeBurgerStall();
  EXPECT_EQ(m.firstFoodMax, 2 * m.burgerMaxLevel + 2);
  // One spare slot above the highest limit.
  EXPECT_GE(static_cast<int>(m.firstFoodDummys.size()), m.firstFoodMax + 1);

  // Kept to show that at the top level only the text changes to MAX, while the numeric price stays
  // as it was.
  const int priceBefore = ring.price;
  m.UpdateBurgerPrice(ring.priceText, &ring);
  EXPECT_EQ(ring.priceText->text, "MAX");
  EXPECT_EQ(store.GetString("BurgerMax"), "true");
  EXPECT_TRUE(m.CheckMaxLevel("Burger"));
  EXPECT_FALSE(m.CheckMaxLevel("Fries"));
  EXPECT_FALSE(ring.enabled());
  EXPECT_FALSE(ring.moneyIcon->activeSelf());
  EXPECT_EQ(ring.price, priceBefore);
}

}  // namespace
}  // namespace game
