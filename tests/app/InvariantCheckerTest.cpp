// The invariant checker on the real scene: each broken rule is named with its object and first
// frame, repeats are counted but kept once, and the engine's own end-of-frame clean-up is no
// breach.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/checks/InvariantChecker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/schedule/Tween.h"
#include "game/dining/TableView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace app {
namespace {

// A script with one delayed call to keep pending.
class Pinger : public engine::Component {
 public:
  void Ping() {}
};

// Each test loads the scene, attaches `own` to it and then advances only through Tick, so that the
// frame numbers in the violations can be worked out from the number of ticks.
class InvariantCheckerTest : public game::testing::RealScene {
 protected:
  // Ticks with a checker of its own, so the fixture's checker does not fail the test.
  void Tick(int frames) {
    // One Check follows each scene tick, so the checker's frame number equals the ticks since
    // Attach, counted from 1.
    for (int i = 0; i < frames; ++i) {
      scene->Tick(0.02f);
      own.Check();
    }
  }
  // Both strings must match in full; other violations in the list are ignored.
  bool Found(const std::string& invariant, const std::string& object) const {
    for (const InvariantChecker::Violation& v : own.violations()) {
      if (v.invariant == invariant && v.object == object) return true;
    }
    return false;
  }

  InvariantChecker own;
};

// The breach and its expected object are functions, not values, because the table is built before
// any scene is loaded and each case runs on a freshly loaded one.
struct BreachCase {
  const char* name;
  const char* invariant;
  std::function<void(engine::Scene&)> breach;
  std::function<std::string(engine::Scene&)> object;
};

TEST_F(InvariantCheckerTest, EachBrokenRuleIsNamedWithItsObject) {
  const BreachCase cases[] = {
      {"hand beyond its slots", "cook.hand.count-within-slots",
       [](engine::Scene&) { game::PLayerView::instance->firstFoodOnhand = 99; },
       [](engine::Scene&) { return game::PLayerView::instance->gameObject().Path(); }},
      {"two kinds in hand", "cook.hand.one-food-kind",
       [](engine::Scene&) {
         // One item of each of two kinds breaks the rule. The flag is set as well so that it
         // agrees with a hand that holds food, which leaves the mixture as the point of this case.
         game::PLayerView::instance->firstFoodOnhand = 1;
         game::PLayerView::instance->thirdFoodOnhand = 1;
         game::GlobalData::instance->isFoodOnHand = true;
       },
       [](engine::Scene&) { return game::PLayerView::instance->gameObject().Path(); }},
      {"food hidden from the flag", "flags.food-on-hand-covers-hand",
       [](engine::Scene&) { game::PLayerView::instance->secondFoodOnhand = 2; },
       [](engine::Scene&) { return game::PLayerView::instance->gameObject().Path(); }},
      {"hand full while empty", "flags.hand-full-means-capacity",
       [](engine::Scene&) { game::GlobalData::instance->isHandFull = true; },
       [](engine::Scene&) { return game::PLayerView::instance->gameObject().Path(); }},
      {"machine slot shown over the stack", "machine.burger.shown-equals-count",
       [](engine::Scene&) { game::CoockerView::instance->firstFoodDummys[0]->SetActive(true); },
       [](engine::Scene&) { return game::CoockerView::instance->gameObject().Path(); }},
      {"pile beyond its slots", "table.money.count-within-slots",
       [](engine::Scene& t) {
         t.Find("Dining/Table1")->GetComponent<game::TableView>()->moneyTransferCount = 999;
       },
       [](engine::Scene& t) { return t.Find("Dining/Table1")->Path(); }},
      {"balance written behind the money script", "balance.only-through-currency-controller",
       [](engine::Scene& t) { t.store().SetInt(game::SaveKeys::kVirtualCurrency, 12345); },
       [](engine::Scene&) { return std::string(game::SaveKeys::kVirtualCurrency); }},
      {"free pooled object shown", "pool.free-object-shown",
       [](engine::Scene& t) {
         engine::GameObject* freeOne = nullptr;
         // ForEachMember hands out const objects, so the cast is needed to switch one on. The null
         // test keeps the first free member and passes over the later ones.
         t.pools().ForEachMember([&](const engine::GameObject& o, bool inUse) {
           if (!inUse && freeOne == nullptr) freeOne = const_cast<engine::GameObject*>(&o);
         });
         ASSERT_NE(freeOne, nullptr);
         freeOne->SetActive(true);
       },
       [](engine::Scene& t) {
         std::string path;
         // The breach has already run when this looks for the object, and the clean frames before
         // it showed no free member active, so the one found here is the one just switched on.
         t.pools().ForEachMember([&](const engine::GameObject& o, bool inUse) {
           if (!inUse && o.activeSelf()) path = o.Path();
         });
         return path;
       }},
  };
  for (const BreachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene and a fresh checker for each case keep an earlier breach, its counts and its
    // frame numbers out of the next one. Attach comes after Load so that the checker gets the
    // scene just loaded.
    Load();
    own = InvariantChecker();
    own.Attach(*scene);
    Tick(3);
    // The scene must be clean before the breach, or a later violation could not be put down to it.
    ASSERT_EQ(own.totalCount(), 0) << own.Describe();
    c.breach(*scene);
    // The path is taken before the next tick, while the scene is still as the breach left it.
    const std::string object = c.object(*scene);
    Tick(1);
    EXPECT_TRUE(Found(c.invariant, object)) << own.Describe();
    // Three clean frames and then one more make frame 4. A breach may break further rules too, and
    // those must carry the same frame.
    for (const auto& v : own.violations()) EXPECT_EQ(v.frame, 4) << v.invariant;
  }
}

// The count is spoiled after two clean frames and stays so for five more, frames 3 to 7. That
// gives one stored violation with frame 3 and a total of 5.
TEST_F(InvariantCheckerTest, RepeatsAreCountedButKeptOnceWithTheFirstFrame) {
  Load();
  own.Attach(*scene);
  Tick(2);
  engine::GameObject& table = Object("Dining/Table1");
  table.GetComponent<game::TableView>()->moneyTransferCount = 999;
  Tick(5);
  ASSERT_EQ(own.violations().size(), 1u) << own.Describe();
  EXPECT_EQ(own.violations()[0].frame, 3);
  EXPECT_EQ(own.totalCount(), 5);
  EXPECT_NE(own.Describe().find("table.money.count-within-slots at " + table.Path() + " (frame 3)"),
            std::string::npos)
      << own.Describe();
}

TEST_F(InvariantCheckerTest, ObjectsDestroyedWithTweensAndCallsPendingAreNoBreach) {
  Load();
  own.Attach(*scene);
  engine::GameObject& moving = scene->CreateObject("Moving");
  // The move lasts 1 s and the call is due after 2 s, while the object is destroyed after two
  // ticks, at 0.04 s. Both are therefore still pending, and the three ticks that follow give the
  // checker time to see anything left behind.
  scene->tweens().DoMove(moving, engine::Vec3{5.0f, 0.0f, 0.0f}, 1.0f);
  moving.AddComponent<Pinger>().Invoke(&Pinger::Ping, 2.0f);
  Tick(2);
  scene->Destroy(moving);
  Tick(3);
  EXPECT_EQ(own.totalCount(), 0) << own.Describe();
}

}  // namespace
}  // namespace app
