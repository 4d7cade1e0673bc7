// Objects destroyed while the restaurant plays itself: every kind that can leave the scene (a
// paid ring, a flight in the air, a leaving customer, a collected bill, an object resting in its
// pool) goes, play goes on, and the state dump and every inspector read the holders as empty.
// Run under AddressSanitizer and UndefinedBehaviorSanitizer, a use of a freed object fails here.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/headless/StateDump.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Ref.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/RedialProgressBar.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

using nlohmann::ordered_json;

// Looks at the playing scene once a frame; fills `target` (and `holders`, checks that the
// references the game keeps to it read empty) when the moment has come.
using Finder = std::function<void(engine::Scene&, engine::Ref<engine::GameObject>& target,
                                  std::vector<std::function<bool()>>& holders)>;

struct Case {
  const char* name;
  std::function<Finder()> finder;     // a fresh finder, with its own memory, for every run
  bool isDestroyedByTheGame = false;  // a paid ring removes itself
};

std::vector<TableView*> Tables(engine::Scene& scene) {
  std::vector<TableView*> tables;
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (auto* t = o.GetComponent<TableView>()) tables.push_back(t);
  });
  return tables;
}

// Every text field of every script in a dump, as "object/script.field" -> value.
void TextFields(const ordered_json& dump, std::vector<std::pair<std::string, std::string>>& out) {
  for (const auto& [path, entry] : dump.items()) {
    if (!entry.contains("scripts")) continue;
    for (const auto& [script, fields] : entry["scripts"].items()) {
      for (const auto& [field, value] : fields.items()) {
        if (value.is_string()) out.emplace_back(path + "/" + script + "." + field, value);
      }
    }
  }
}

const Case kCases[] = {
    {"PaidRing",
     [] {
       return Finder{[](engine::Scene& scene, engine::Ref<engine::GameObject>& target,
                        std::vector<std::function<bool()>>& holders) {
         // The first unlock ring the tutorial shows; the player pays it and it goes.
         scene.ForEachObject([&](const engine::GameObject& o) {
           auto* ring = o.GetComponent<RedialProgressBar>();
           if (target || ring == nullptr || !o.activeInHierarchy() || ring->IsUpgradeBar()) return;
           target = &ring->gameObject();
         });
         AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
         if (!target || registry == nullptr) return;
         for (engine::Ref<engine::GameObject>* field :
              {&registry->table1UnlockPoint, &registry->doorUnlockPoint,
               &registry->burgerUnlockPoint, &registry->table2UnlockPoint}) {
           if (*field == target) holders.push_back([field] { return *field == nullptr; });
         }
       }};
     },
     true},
    {"FlightInTheAir",
     [] {
       return Finder{[](engine::Scene& scene, engine::Ref<engine::GameObject>& target,
                        std::vector<std::function<bool()>>& holders) {
         // A bill on its way to a table's pile.
         for (TableView* t : Tables(scene)) {
           for (std::size_t i = 0; i < t->destroyableMoney.size() && !target; ++i) {
             if (!t->destroyableMoney[i]) continue;
             target = t->destroyableMoney[i];
             engine::Ref<TableView> table = t;
             holders.push_back([table, i] {
               return table && (i >= table->destroyableMoney.size() || !table->destroyableMoney[i]);
             });
           }
         }
       }};
     }},
    {"LeavingCustomer",
     [] {
       return Finder{[](engine::Scene& scene, engine::Ref<engine::GameObject>& target,
                        std::vector<std::function<bool()>>& holders) {
         // A customer that has eaten and walks out, still the table's lead customer.
         for (TableView* t : Tables(scene)) {
           CustomerView* c = t->Customer1Ontable;
           if (c == nullptr || c->isComming || !t->isTrashOnTable || c->agent == nullptr ||
               !c->agent->enabled() || !c->gameObject().activeInHierarchy()) {
             continue;
           }
           target = &c->gameObject();
           engine::Ref<TableView> table = t;
           holders.push_back([table] { return table && table->Customer1Ontable == nullptr; });
           return;
         }
       }};
     }},
    {"CollectedBill",
     [] {
       std::set<const engine::GameObject*> wasInUse;
       std::vector<int> piles;
       return Finder{[wasInUse, piles](engine::Scene& scene,
                                       engine::Ref<engine::GameObject>& target,
                                       std::vector<std::function<bool()>>&) mutable {
         // A bill flying from a pile to the cook after the pile was collected this frame.
         std::vector<TableView*> tables = Tables(scene);
         piles.resize(tables.size(), 0);
         bool isCollected = false;
         for (std::size_t i = 0; i < tables.size(); ++i) {
           if (piles[i] > 0 && tables[i]->moneyTransferCount == 0) isCollected = true;
           piles[i] = tables[i]->moneyTransferCount;
         }
         std::set<const engine::GameObject*> inUse;
         scene.pools().ForEachMember([&](const engine::GameObject& o, bool isInUse) {
           if (!isInUse) return;
           inUse.insert(&o);
           if (isCollected && !target && !wasInUse.contains(&o) && o.tag != "Customer") {
             target = scene.Resolve(o.ref());
           }
         });
         wasInUse = std::move(inUse);
       }};
     }},
    {"PooledObject",
     [] {
       return Finder{[](engine::Scene& scene, engine::Ref<engine::GameObject>& target,
                        std::vector<std::function<bool()>>&) {
         // A customer resting in its pool while others play.
         scene.pools().ForEachMember([&](const engine::GameObject& o, bool isInUse) {
           if (!target && !isInUse && o.tag == "Customer" && scene.time() > 20.0f) {
             target = scene.Resolve(o.ref());
           }
         });
       }};
     }},
};

class DestroyedObjectsTest : public testing::RealScene,
                             public ::testing::WithParamInterface<std::size_t> {
 protected:
  void Play(app::AutoplayPlayer& player, float seconds, const std::function<bool()>& done) {
    for (float t = 0.0f; t < seconds && !done(); t += 0.02f) {
      player.Update();
      scene->Tick(0.02f);
      CheckInvariants();
    }
  }
};

TEST_P(DestroyedObjectsTest, PlayGoesOnAndHoldersReadEmpty) {
  const Case& c = kCases[GetParam()];
  SCOPED_TRACE(c.name);
  Load();
  app::AutoplayPlayer player(*scene);
  engine::Ref<engine::GameObject> target;
  std::vector<std::function<bool()>> holders;
  Finder find = c.finder();
  Play(player, 240.0f, [&] {
    find(*scene, target, holders);
    return static_cast<bool>(target);
  });
  ASSERT_TRUE(target) << "the moment never came";
  const std::string path = target->Path();
  int namesakes = 0;  // pooled objects share their template's name
  scene->ForEachObject([&](const engine::GameObject& o) { namesakes += o.Path() == path ? 1 : 0; });
  std::vector<std::pair<std::string, std::string>> before;
  TextFields(app::SceneToJson(*scene), before);

  if (c.isDestroyedByTheGame) {
    Play(player, 120.0f, [&] { return target == nullptr; });
    ASSERT_EQ(target, nullptr) << path << " was never paid";
  } else {
    scene->Destroy(*target);
    Play(player, 0.02f, [] { return false; });  // gone at the end of the frame
  }
  EXPECT_EQ(target, nullptr);
  EXPECT_TRUE(target.wasSet());
  for (std::size_t i = 0; i < holders.size(); ++i) EXPECT_TRUE(holders[i]()) << "holder " << i;
  // Frames with the player still playing, the dump with every script's description, the store.
  Play(player, 10.0f, [] { return false; });

  const ordered_json dump = app::SceneToJson(*scene);
  if (namesakes == 1) {
    EXPECT_FALSE(dump.contains(path));
  }
  std::vector<std::pair<std::string, std::string>> after;
  TextFields(dump, after);
  // A field that named the object before now names nothing (or a new object of that name).
  for (const auto& [field, value] : before) {
    if (value != path) continue;
    for (const auto& [laterField, laterValue] : after) {
      if (laterField != field) continue;
      EXPECT_TRUE(laterValue.empty() || dump.contains(laterValue)) << field;
    }
  }
  EXPECT_FALSE(app::StoreToJson(store).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedObjectsTest,
                         ::testing::Range<std::size_t>(0, std::size(kCases)));

}  // namespace
}  // namespace game
