// A new game from an empty store, played only through the joystick: the starting money, the
// gate, table 1, the cash counter and the burger machine, the first customer served, its table
// cleared and the trash thrown away, up to step 6. Along the way: the label at each step, the
// rings shown, the saved keys, the balance after each purchase, and the stick ignored during
// every camera move and working again 3 s after the move starts, the pointers and the edge
// arrows of the first-customer steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autoplay/Steering.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/TableView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class TutorialFlowTest : public testing::RealScene {
 protected:
  std::string Text() {
    return Object("HUD/InGamePannel/TutorialText").GetComponent<engine::UiLabel>()->text;
  }
  // A paid ring is gone from the scene: that counts as not shown.
  bool Shown(const char* path) {
    const engine::GameObject* o = scene->Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  int Step() { return store.GetInt(SaveKeys::kTutorialState); }
  int Balance() { return store.GetInt(SaveKeys::kVirtualCurrency); }
  engine::Vec3 At(const char* path) { return Object(path).position(); }
  template <class Done>
  bool RunUntil(Done done, float timeout) {
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      if (done()) return true;
      scene->Tick(0.02f);
    }
    return done();
  }
  bool Locked() { return GlobalData::instance->isCameraShowingTutorial; }
  using Marker = engine::OffscreenMarker::State;
  Marker Table1Marker() {
    return Object("Dining/Table1").GetComponent<engine::OffscreenMarker>()->state();
  }
  Marker TrashBoxMarker() {
    return Object("Kitchen/TrashBox").GetComponent<engine::OffscreenMarker>()->state();
  }

  // Walks into a ring and stays there until it is paid and the step moves on. The stick is
  // held toward the ring's centre all along, as a player would.
  void Buy(const char* ring, int stepAfter) {
    app::Steering steer(*scene);
    steer.SetTarget(At(ring));
    engine::GameObject& cook = PLayerView::instance->gameObject();
    for (float t = 0.0f; t < 30.0f && Step() != stepAfter; t += 0.02f) {
      const engine::Vec2 axes = steer.Axes(cook.position());
      scene->input().SetAxes(axes.x, axes.y);
      scene->Tick(0.02f);
    }
    scene->input().SetAxes(0.0f, 0.0f);
    ASSERT_EQ(Step(), stepAfter) << ring;
  }
  // Walks around whatever stands in the way, on the navigation mesh, until arrived or until
  // `done` says the walk has served its purpose.
  bool Walk(engine::Vec3 target, float within = 0.3f, float timeout = 30.0f,
            const std::function<bool()>& done = {}) {
    app::Steering steer(*scene);
    steer.SetTarget(target, within);
    engine::GameObject& cook = PLayerView::instance->gameObject();
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      const engine::Vec2 axes = steer.Axes(cook.position());
      if (steer.arrived() || (done && done())) return true;
      scene->input().SetAxes(axes.x, axes.y);
      scene->Tick(0.02f);
    }
    scene->input().SetAxes(0.0f, 0.0f);
    return steer.arrived();
  }

  // The camera move that started with the purchase: the stick does nothing while it runs, the
  // cook walks again once it is over.
  void ExpectCameraMove(float lockedFor) {
    ASSERT_TRUE(Locked());
    const float start = scene->time();
    scene->input().SetAxes(0.0f, 1.0f);
    // Furniture that appears where the cook stands pushes it aside first.
    Run(0.3f);
    const engine::Vec3 held = PLayerView::instance->gameObject().position();
    ASSERT_TRUE(RunUntil([&] { return !Locked(); }, lockedFor + 1.0f));
    EXPECT_NEAR(scene->time() - start, lockedFor, 0.15f);
    EXPECT_NEAR(glm::distance(PLayerView::instance->gameObject().position(), held), 0.0f, 0.05f);
    Run(0.1f);
    EXPECT_TRUE(GlobalData::instance->isRunning);  // the stick steers again
    scene->input().SetAxes(0.0f, 0.0f);
  }
};

TEST_F(TutorialFlowTest, NewGameThroughTheFirstPhase) {
  Load();
  Run(0.1f);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Text(), "Collect Money");
  EXPECT_TRUE(Shown("DoorUnlockPoint"));
  EXPECT_FALSE(Shown("Table1UnlockPoint"));

  // Step 0: the starting money, then the gate.
  // The pile pays 600 and the one-time pickup under it 200 more, once.
  ASSERT_TRUE(Walk(At("Tutorial/StartingMoney"), 0.8f));
  Run(0.4f);
  EXPECT_EQ(Balance(), 800);
  EXPECT_EQ(scene->Find("Tutorial/StartingMoney/TutorialMoney"), nullptr);
  EXPECT_EQ(Text(), "Create a Gate");
  EXPECT_TRUE(Shown("Tutorial/DoorIndicator"));
  ASSERT_TRUE(Walk(At("Tutorial/StartingMoney") + engine::Vec3{3.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(Walk(At("Tutorial/StartingMoney"), 0.3f));
  EXPECT_EQ(Balance(), 800);
  Buy("DoorUnlockPoint", 1);
  EXPECT_EQ(Balance(), 700);
  EXPECT_FALSE(Shown("Tutorial/DoorIndicator"));
  EXPECT_TRUE(Shown("Entrance/Gate"));
  EXPECT_TRUE(Shown("Table1UnlockPoint"));
  EXPECT_FALSE(Shown("DoorUnlockPoint"));
  // The gate zoom (3 s), the zoom out (1.5 s), then the move to table 1 (3 s).
  ExpectCameraMove(7.5f);
  EXPECT_EQ(Text(), "Create a table");

  // Step 1: table 1.
  Buy("Table1UnlockPoint", 2);
  EXPECT_EQ(Balance(), 600);
  EXPECT_EQ(store.GetString(SaveKeys::kTableUnlocked[0]), SaveKeys::kTrue);
  EXPECT_TRUE(Shown("Dining/Table1"));
  EXPECT_TRUE(Shown("CashCounterUnlockBar"));
  ExpectCameraMove(3.0f);

  // Step 2: the cash counter.
  Buy("CashCounterUnlockBar", 3);
  EXPECT_EQ(Balance(), 450);
  EXPECT_EQ(store.GetString(SaveKeys::kCashCounterUnlocked), SaveKeys::kTrue);
  EXPECT_TRUE(Shown("BurgerUnlockPoint"));
  ExpectCameraMove(3.0f);

  // Step 3: the burger machine.
  Buy("BurgerUnlockPoint", 4);
  EXPECT_EQ(Balance(), 250);
  EXPECT_EQ(store.GetString(SaveKeys::kBurgerUnlocked), SaveKeys::kTrue);
  EXPECT_EQ(Text(), "Pick up burger");
  EXPECT_FALSE(Shown("Table2UnlockPoint"));
  Run(1.0f);  // the machine grows in from nothing

  // Step 4: pick up, serve, clear, throw away.
  TableView& table = *Object("Dining/Table1").GetComponent<TableView>();
  PLayerView& cook = *PLayerView::instance;
  ASSERT_TRUE(RunUntil([&] { return table.isTableBooked; }, 40.0f)) << "nobody sat at table 1";
  const engine::Vec3 grill = At("Kitchen/BurgerMachine/FoodZone");
  ASSERT_TRUE(Walk(grill + engine::Vec3{0.0f, 0.0f, -4.0f}));
  Run(3.0f);  // the grill fills up
  ASSERT_TRUE(Walk(grill));
  ASSERT_TRUE(RunUntil([&] { return cook.firstFoodOnhand >= 2; }, 5.0f));
  EXPECT_EQ(Text(), "Serve The Customer");
  EXPECT_EQ(Table1Marker(), Marker::On);  // 4a
  EXPECT_EQ(store.GetString(SaveKeys::kFirstTimeFoodCollect), SaveKeys::kTrue);

  const engine::Vec3 side = table.gameObject().position() + engine::Vec3{2.8f, 0.0f, 1.0f};
  ASSERT_TRUE(Walk(side));
  WalkTo(
      table.gameObject().position(), 0.3f, [] {}, 1.5f);
  ASSERT_TRUE(RunUntil([&] { return cook.firstFoodOnhand == 0; }, 4.0f));
  EXPECT_EQ(store.GetString(SaveKeys::kFirsTimeServing), SaveKeys::kTrue);
  EXPECT_EQ(Table1Marker(), Marker::Off);  // 4b
  ASSERT_TRUE(Walk(side));
  ASSERT_TRUE(RunUntil([&] { return table.isTrashOnTable; }, 15.0f));
  EXPECT_EQ(Text(), "Clean the table");
  EXPECT_EQ(Table1Marker(), Marker::On);  // 4c

  const int beforePile = Balance();
  ASSERT_TRUE(Walk(At("Dining/Table1/MoneyPile"), 0.5f));
  Run(0.5f);
  EXPECT_GT(Balance(), beforePile);

  ASSERT_TRUE(Walk(side));
  WalkTo(
      table.gameObject().position(), 0.3f, [] {}, 1.5f);
  Run(0.5f);
  EXPECT_TRUE(cook.isTrashOnHand);
  EXPECT_EQ(Text(), "Throw away the garbage");
  EXPECT_EQ(store.GetString(SaveKeys::kFirsTimeServing), SaveKeys::kFalse);
  EXPECT_EQ(Table1Marker(), Marker::Removed);  // 4d
  EXPECT_EQ(TrashBoxMarker(), Marker::On);
  Object("Dining/Table1").GetComponent<engine::OffscreenMarker>()->SetOn(true);
  EXPECT_EQ(Table1Marker(), Marker::Removed);  // gone for good

  ASSERT_TRUE(Walk(At("Kitchen/TrashBox"), 1.0f, 30.0f, [&] { return Step() == 6; }));
  EXPECT_EQ(Step(), 6);
  EXPECT_EQ(store.GetString(SaveKeys::kIsTutorialComplete), SaveKeys::kTrue);
  EXPECT_EQ(store.GetString(SaveKeys::kFirstTimeCleaning), SaveKeys::kTrue);
  EXPECT_EQ(Text(), "Create a Table");
  EXPECT_TRUE(Shown("Table2UnlockPoint"));
  EXPECT_EQ(TrashBoxMarker(), Marker::Off);  // 4e
  // The camera shows table 2's ring: 1 s of waiting, then the 3 s move.
  ExpectCameraMove(4.0f);
  EXPECT_FALSE(cook.isTrashOnHand);
}

}  // namespace
}  // namespace game
