// Unlock rings on the real scene, paid into by walking the cook in with the joystick: the ticks,
// the money drawn, stalls and re-entries, the price labels, machine upgrade bars and the first
// table's purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/TableView.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/RedialProgressBar.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Walks the cook into unlock rings through the joystick axes and watches what each stay costs.
// Enter and Leave steer frame by frame until the ring's onBar flag changes, and Tick compares the
// balance before and after each frame to record the payments. Both the steering and the waiting
// helpers go through Tick, so payments made while walking in or out are counted as well. The
// balance lives in the store, which the tests fill before Load and sometimes change halfway
// through.
class RedialProgressBarTest : public testing::RealScene {
 protected:
  int Balance() const { return store.GetInt(SaveKeys::kVirtualCurrency); }

  // A ring the scene keeps hidden, given its price before it starts.
  RedialProgressBar& StartRing(const char* name, int price, int fillSpeed) {
    engine::GameObject& o = Object(name);
    RedialProgressBar& ring = *o.GetComponent<RedialProgressBar>();
    // Price and speed must be in place before SetActive, because the ring starts in the frames
    // that follow and takes its label from the price then.
    ring.price = price;
    ring.fillSpeed = fillSpeed;
    o.SetActive(true);
    Run(0.1f);
    return ring;
  }

  // Steers at the ring until the cook is inside it, then lets go of the stick.
  void Enter(RedialProgressBar& ring) {
    engine::GameObject& cook = PLayerView::instance->gameObject();
    // The direction is worked out again each frame because the cook moves, and the 20 s limit
    // turns a blocked path into a failure instead of an endless loop.
    for (float t = 0.0f; t < 20.0f && !ring.onBar; t += 0.02f) {
      engine::Vec3 d = ring.gameObject().position() - cook.position();
      // The height difference is dropped before normalizing, so the stick gets a full-length
      // direction on the floor.
      d.y = 0.0f;
      d = glm::normalize(d);
      scene->input().SetAxes(d.x, d.z);
      Tick();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    ASSERT_TRUE(ring.onBar) << "the cook never reached " << ring.gameObject().name();
  }

  // Steers straight away from the ring until the cook is out of it.
  void Leave(RedialProgressBar& ring) {
    engine::GameObject& cook = PLayerView::instance->gameObject();
    for (float t = 0.0f; t < 5.0f && ring.onBar; t += 0.02f) {
      // The subtraction is reversed compared with Enter, so the stick points from the ring towards
      // the cook.
      engine::Vec3 d = cook.position() - ring.gameObject().position();
      d.y = 0.0f;
      d = glm::normalize(d);
      scene->input().SetAxes(d.x, d.z);
      Tick();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    ASSERT_FALSE(ring.onBar);
  }

  // One frame, noting the time of every drop of the balance.
  void Tick() {
    // Only a net drop within the frame counts as a payment. Money a test adds between frames is
    // already part of the reading taken before the next one, so it leaves no entry.
    const int before = Balance();
    scene->Tick(0.02f);
    clock += 0.02f;
    if (Balance() < before) tickTimes.push_back(clock);
  }
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.02f) Tick();
  }
  // Gone means that Find no longer resolves the path. The condition is tested before each frame,
  // so one that already holds returns true without advancing time.
  bool WaitFor(const char* path, bool isGone, float timeout) {
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      if ((scene->Find(path) == nullptr) == isGone) return true;
      Tick();
    }
    return false;
  }

  // Counts only the frames run through Tick, not those of Load or StartRing, so the recorded times
  // are useful for their differences and not as scene time.
  float clock = 0.0f;
  std::vector<float> tickTimes;
};

TEST_F(RedialProgressBarTest, GateRingPaysItsPriceTickByTickHoldsTheCookAndOpensTheGate) {
  store.SetInt(SaveKeys::kVirtualCurrency, 1000);
  Load();
  RedialProgressBar& ring = *Object("DoorUnlockPoint").GetComponent<RedialProgressBar>();
  ASSERT_EQ(ring.price, 100);
  ASSERT_EQ(ring.fillSpeed, 10);
  Enter(ring);
  Wait(0.1f);
  EXPECT_TRUE(PlayerMovement::instance->rb->isKinematic()) << "the gate ring holds the cook";
  ASSERT_TRUE(WaitFor("DoorUnlockPoint", true, 3.0f)) << "the ring was not paid";

  EXPECT_EQ(Balance(), 900);
  // A price of 100 at 10 a tick gives ten payments, which take the balance from 1000 to 900.
  ASSERT_EQ(tickTimes.size(), 10u);
  for (std::size_t i = 1; i < tickTimes.size(); ++i) {
    // Payments can only show up on frame boundaries, and 0.07 s is three and a half frames of 0.02
    // s. Single gaps therefore measure about 0.06 or 0.08 s, which the tolerance of one frame
    // allows.
    EXPECT_NEAR(tickTimes[i] - tickTimes[i - 1], 0.07f, 0.021f) << "tick " << i;
  }
  // The hold must end with the payment, or the cook could not walk on to the next ring.
  EXPECT_FALSE(PlayerMovement::instance->rb->isKinematic());
  Wait(0.5f);
  EXPECT_TRUE(Object("Entrance/Gate").activeSelf());
  EXPECT_NEAR(Object("Entrance/Gate").localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(Object("Table1UnlockPoint").activeSelf()) << "the next ring is shown";
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 1);
}

TEST_F(RedialProgressBarTest, RingPulsesBetweenItsSizeAndAThirdMore) {
  Load();
  RedialProgressBar& ring = *Object("DoorUnlockPoint").GetComponent<RedialProgressBar>();
  ASSERT_NE(ring.effectImage, nullptr);
  ASSERT_NE(ring.fillImage, nullptr);
  // The starting values lie outside the pulse's range, so the first sample replaces both. They are
  // not reset between cycles, so an overshoot in a later cycle still fails the check.
  float low = 10.0f;
  float high = 0.0f;
  for (int i = 0; i < 3; ++i) {  // three whole cycles of 0.8 s
    for (int f = 0; f < 40; ++f) {
      scene->Tick(0.02f);
      low = std::min(low, ring.effectImage->localScale().x);
      high = std::max(high, ring.effectImage->localScale().x);
    }
    EXPECT_NEAR(high, 1.3f, 1e-3f) << "cycle " << i;
    EXPECT_NEAR(low, 1.0f, 1e-3f) << "cycle " << i;
  }
}

// The ticks field is the expected number of payments, which is not always the price divided by the
// fill speed.
struct TickCase {
  int price;
  int fillSpeed;
  int ticks;
};

class RingTickCount : public RedialProgressBarTest,
                      public ::testing::WithParamInterface<TickCase> {};

TEST_P(RingTickCount, FillsAfterItsSinglePrecisionTickCount) {
  const TickCase c = GetParam();
  store.SetInt(SaveKeys::kVirtualCurrency, 5000);
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  RedialProgressBar& ring = StartRing("Table1UnlockPoint", c.price, c.fillSpeed);
  Enter(ring);
  ASSERT_TRUE(WaitFor("Table1UnlockPoint", true, 5.0f));
  EXPECT_EQ(static_cast<int>(tickTimes.size()), c.ticks);
  // The cost follows the payments, not the price: 120 at 10 a tick takes 13 payments and 130
  // coins, leaving 4870, and a price of 5 still costs one whole payment of 10.
  EXPECT_EQ(Balance(), 5000 - c.ticks * c.fillSpeed);
  EXPECT_EQ(store.GetString(SaveKeys::kTableUnlocked[0]), SaveKeys::kTrue);
}

// The 120 case shows the rounding: twelve single-precision steps of 1/12 add up to slightly less
// than 1, so a thirteenth is needed. Changing the type or the way the fill is summed would change
// these counts.
INSTANTIATE_TEST_SUITE_P(Rings, RingTickCount,
                         ::testing::Values(TickCase{100, 10, 10}, TickCase{120, 10, 13},
                                           TickCase{150, 10, 15}, TickCase{600, 20, 30},
                                           TickCase{5, 10, 1}));

TEST_F(RedialProgressBarTest, StallsWhenMoneyRunsOutAndGoesOnOnlyAfterReentering) {
  store.SetInt(SaveKeys::kVirtualCurrency, 55);
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  RedialProgressBar& ring = StartRing("Table1UnlockPoint", 100, 10);
  Enter(ring);
  Wait(1.5f);
  // Five payments of 10 leave 5 coins, less than one more payment, so the ring stops half full.
  EXPECT_EQ(tickTimes.size(), 5u);
  EXPECT_EQ(Balance(), 5);
  const float stalled = ring.Fill();
  EXPECT_NEAR(stalled, 0.5f, 1e-5f);

  store.SetInt(SaveKeys::kVirtualCurrency, 200);  // money arrives while the cook stands still
  Wait(1.0f);
  EXPECT_EQ(Balance(), 200) << "a stalled ring waits for the cook to come back";
  EXPECT_EQ(ring.Fill(), stalled);

  Leave(ring);
  Enter(ring);
  ASSERT_TRUE(WaitFor("Table1UnlockPoint", true, 3.0f));
  // Re-entering pays only the missing half: five more payments take 200 down to 150.
  EXPECT_EQ(Balance(), 150);
}

TEST_F(RedialProgressBarTest, LeavingKeepsTheFillAndComingBackContinues) {
  store.SetInt(SaveKeys::kVirtualCurrency, 1000);
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  RedialProgressBar& ring = StartRing("Table1UnlockPoint", 150, 10);
  Enter(ring);
  for (float t = 0.0f; t < 2.0f && tickTimes.size() < 3; t += 0.02f) Tick();
  Leave(ring);
  // Counted after Leave, because more payments can fall due while the cook is walking out.
  const int paid = static_cast<int>(tickTimes.size());
  ASSERT_GE(paid, 3);
  // With 15 payments the ring would be complete, and there would be nothing left to continue.
  ASSERT_LT(paid, 15);
  float expected = 0.0f;
  // The steps are added one at a time, as the ring gathers them, because a multiplication could
  // round differently and the fill is compared exactly.
  for (int i = 0; i < paid; ++i) expected += ring.FillStep();
  EXPECT_EQ(ring.Fill(), expected);
  Wait(1.0f);
  EXPECT_EQ(static_cast<int>(tickTimes.size()), paid) << "nothing is drawn outside the ring";
  EXPECT_EQ(ring.Fill(), expected);

  Enter(ring);
  ASSERT_TRUE(WaitFor("Table1UnlockPoint", true, 3.0f));
  // The count covers both visits, so 15 in total shows that nothing was paid twice: 1000 - 150
  // leaves 850.
  EXPECT_EQ(tickTimes.size(), 15u);
  EXPECT_EQ(Balance(), 850);
}

TEST_F(RedialProgressBarTest, PriceLabelsUseTheShortThousandsForm) {
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  const struct {
    const char* ring;
    int price;
    const char* label;
  } cases[] = {{"Table4UnlockPoint", 999, "999"},
               {"Table5UnlockPoint", 1000, "1K"},
               {"Table6UnlockPoint", 1500, "1.5K"},
               {"Table7UnlockPoint", 2250, "2.25K"}};
  // Each case has a ring of its own, since the price has to be set before that ring starts.
  for (const auto& c : cases) {
    RedialProgressBar& ring = StartRing(c.ring, c.price, 10);
    ASSERT_NE(ring.priceText, nullptr) << c.ring;
    EXPECT_EQ(ring.priceText->text, c.label) << c.price;
  }
}

TEST_F(RedialProgressBarTest, MachineUpgradeBarBuysOneLevelPerEntry) {
  store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
  store.SetInt(SaveKeys::kVirtualCurrency, 5000);
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  RedialProgressBar& bar =
      *Object("Kitchen/BurgerMachine/BurgerUpgradeBar").GetComponent<RedialProgressBar>();
  CoockerView& machines = *CoockerView::instance;
  ASSERT_EQ(machines.GetCurrentLevel("Burger"), 0);
  EXPECT_EQ(bar.price, machines.upgradePrices[0]);
  // 300 / 15 is 20, and times 15 is 300 again, so the balance should read 4700 after the first
  // level and 4400 after the second.
  const int perLevel = (300 / 15) * 15;  // the configured price sets the step, not the shown one

  Enter(bar);
  // The cook stays inside for the whole wait. Stopping at level 1 shows that a finished purchase
  // does not run on into the next level.
  Wait(4.0f);
  EXPECT_EQ(machines.GetCurrentLevel("Burger"), 1);
  EXPECT_EQ(Balance(), 5000 - perLevel);
  EXPECT_EQ(bar.Fill(), 0.0f);
  EXPECT_EQ(bar.price, machines.upgradePrices[1]);
  EXPECT_NE(scene->Find("Kitchen/BurgerMachine/BurgerUpgradeBar"), nullptr) << "bars stay";

  Leave(bar);
  Enter(bar);
  Wait(4.0f);
  EXPECT_EQ(machines.GetCurrentLevel("Burger"), 2);
  EXPECT_EQ(Balance(), 5000 - 2 * perLevel);
}

TEST_F(RedialProgressBarTest, UpgradeBarAtMaxTakesNothing) {
  store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
  store.SetInt(SaveKeys::kVirtualCurrency, 5000);
  store.SetInt(SaveKeys::kTutorialState, 12);
  // The saved level is written directly, so the machine loads at its maximum without any
  // purchases.
  store.SetInt("BurgerCurrentLevel", 4);
  Load();
  RedialProgressBar& bar =
      *Object("Kitchen/BurgerMachine/BurgerUpgradeBar").GetComponent<RedialProgressBar>();
  ASSERT_EQ(CoockerView::instance->burgerMaxLevel, 4);
  EXPECT_EQ(bar.priceText->text, "MAX");
  Enter(bar);
  Wait(3.0f);
  EXPECT_EQ(Balance(), 5000);
  EXPECT_TRUE(tickTimes.empty());
  EXPECT_EQ(bar.Fill(), 0.0f);
}

TEST_F(RedialProgressBarTest, BuyingTableOneShowsItAndSendsAGroup) {
  store.SetInt(SaveKeys::kVirtualCurrency, 500);
  // At this step loading already shows the first table's ring, so the test can use it without
  // StartRing.
  store.SetInt(SaveKeys::kTutorialState, 1);
  Load();
  ASSERT_TRUE(Object("Table1UnlockPoint").activeSelf());
  ASSERT_FALSE(Object("Dining/Table1").activeSelf());
  RedialProgressBar& ring = *Object("Table1UnlockPoint").GetComponent<RedialProgressBar>();
  Enter(ring);
  ASSERT_TRUE(WaitFor("Table1UnlockPoint", true, 3.0f));
  EXPECT_EQ(Balance(), 400);
  EXPECT_EQ(store.GetString(SaveKeys::kTableUnlocked[0]), SaveKeys::kTrue);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 2);
  EXPECT_TRUE(Object("CashCounterUnlockBar").activeSelf());
  Wait(0.5f);
  engine::GameObject& table = Object("Dining/Table1");
  EXPECT_TRUE(table.activeSelf());
  // The scene's tables are modelled at scale 1, so their rings leave the `table` pop off.
  EXPECT_NEAR(table.localScale().x, 1.0f, 1e-4f) << "the table grows back to its full size";
  TableView& view = *table.GetComponent<TableView>();
  bool isBooked = false;
  // Stops at the first booked frame and keeps that result, within a limit of 40 s for a group to
  // arrive.
  for (float t = 0.0f; t < 40.0f && !isBooked; t += 0.02f) {
    Tick();
    isBooked = view.isTableBooked;
  }
  EXPECT_TRUE(isBooked) << "no group came to the new table";
}

}  // namespace
}  // namespace game
