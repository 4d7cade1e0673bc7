// The trash box on the real scene: the cook walks in with the stick and the box throws the trash
// away piece by piece; the first visit closes the opening lessons once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/TrashBoxView.h"
#include "game/player/PLayerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class TrashBoxTest : public testing::RealScene {
 protected:
  void Unlock(std::string_view key) { store.SetString(key, SaveKeys::kTrue); }
  PLayerView& cook() { return *PLayerView::instance; }
  engine::GameObject& table2Ring() { return *AllLockAndUnlockView::instance->table2UnlockPoint; }
  // Steers with the stick straight at `target`, calling `each` after every frame, until the cook
  // is within `within` of it.
  template <class F>
  bool WalkTo(engine::Vec3 target, F&& each, float within = 0.3f) {
    for (float t = 0.0f; t < 20.0f; t += 0.02f) {
      engine::Vec3 d = target - cook().gameObject().position();
      d.y = 0.0f;
      if (glm::length(d) < within) {
        scene->input().SetAxes(0.0f, 0.0f);
        return true;
      }
      d = glm::normalize(d);
      scene->input().SetAxes(d.x, d.z);
      scene->Tick(0.02f);
      each();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    return false;
  }
  bool WalkTo(engine::Vec3 target) {
    return WalkTo(target, [] {});
  }
  engine::Vec3 Box() { return Object("Kitchen/TrashBox").position(); }
  engine::Vec3 OutsideBox() { return Box() + engine::Vec3{0.0f, 0.0f, -5.0f}; }
  // Two dirty tables cleared into the cook's hands; -1 when the scene has no such tables.
  int CarryTrash() {
    int total = 0;
    for (const char* path : {"Dining/Table1", "Dining/Table2"}) {
      TableView* table = Object(path).GetComponent<TableView>();
      EXPECT_NE(table, nullptr) << path;
      if (table == nullptr) return -1;
      table->isTrashOnTable = true;
      for (engine::GameObject* piece : table->trashes) piece->SetActive(true);
      total += static_cast<int>(table->trashes.size());
      cook().StartCoroutine(cook().CollectTrash(table));
      Run(1.0f);
    }
    return total;
  }
  int ThrownPieces() { return scene->pools().InUseCount(TrashBoxView::instance->trashPrefab); }
};

TEST_F(TrashBoxTest, ThrowsOnePieceEveryTenthOfASecondAndEmptiesTheHands) {
  Unlock(SaveKeys::kTableUnlocked[0]);
  Unlock(SaveKeys::kTableUnlocked[1]);
  store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
  Load();
  ASSERT_TRUE(WalkTo(OutsideBox()));
  const int total = CarryTrash();
  ASSERT_GT(total, 0);
  ASSERT_EQ(cook().trashOnHandCount, total);
  ASSERT_EQ(ThrownPieces(), 0);

  std::vector<float> throws;
  int thrown = 0;
  auto watch = [&] {
    for (; thrown < ThrownPieces(); ++thrown) throws.push_back(scene->time());
  };
  ASSERT_TRUE(WalkTo(Box(), watch));
  for (int i = 0; i < 50 && cook().isTrashOnHand; ++i) {
    scene->Tick(0.02f);
    watch();
  }
  ASSERT_EQ(static_cast<int>(throws.size()), total);
  for (std::size_t i = 1; i < throws.size(); ++i) {
    EXPECT_NEAR(throws[i] - throws[i - 1], 0.1f, 0.021f) << i;
  }
  EXPECT_EQ(cook().trashOnHandCount, 0);
  for (engine::GameObject* slot : cook().dummyTrashes) EXPECT_FALSE(slot->activeSelf());
  Run(2.5f);
  EXPECT_EQ(ThrownPieces(), 0);  // each thrown piece goes back to the pool 2 s later
}

struct VisitCase {
  const char* name;
  bool isFirstVisit;
  int tutorialBefore;
  int tutorialAfter;
  bool isTable2RingShown;
};

class TrashBoxVisitTest : public TrashBoxTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(TrashBoxVisitTest, FirstVisitClosesTheLessonsOnceEvenWithoutTrash) {
  const VisitCase& c = GetParam();
  Unlock(SaveKeys::kTableUnlocked[0]);
  store.SetInt(SaveKeys::kTutorialState, c.tutorialBefore);
  if (!c.isFirstVisit) store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
  Load();
  table2Ring().SetActive(false);
  ASSERT_FALSE(cook().isTrashOnHand);

  ASSERT_TRUE(WalkTo(Box()));
  Run(0.2f);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), c.tutorialAfter);
  EXPECT_EQ(table2Ring().activeSelf(), c.isTable2RingShown);
  EXPECT_EQ(store.GetString(SaveKeys::kFirstTimeCleaning), SaveKeys::kTrue);
  EXPECT_EQ(store.GetString(SaveKeys::kIsTutorialComplete) == SaveKeys::kTrue, c.isFirstVisit);

  // Leaving and coming back repeats nothing.
  table2Ring().SetActive(false);
  ASSERT_TRUE(WalkTo(OutsideBox()));
  ASSERT_TRUE(WalkTo(Box()));
  Run(0.2f);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), c.tutorialAfter);
  EXPECT_FALSE(table2Ring().activeSelf());
}

// Table 2's ring bought before the first visit is gone when the visit would show it.
TEST_F(TrashBoxTest, FirstVisitAfterTable2WasBoughtShowsNoRing) {
  Unlock(SaveKeys::kTableUnlocked[0]);
  store.SetInt(SaveKeys::kTutorialState, 4);
  Load();
  Controller::instance->currencyController->AddMoney(100000);
  engine::Ref<engine::GameObject> ring = &table2Ring();
  ring->SetActive(true);
  ASSERT_TRUE(WalkTo(ring->position()));
  for (int i = 0; i < 1500 && ring; ++i) Run(0.02f);
  ASSERT_EQ(ring, nullptr) << "the ring was never paid";
  EXPECT_EQ(store.GetString(SaveKeys::kTableUnlocked[1]), SaveKeys::kTrue);
  ASSERT_TRUE(WalkTo(OutsideBox()));

  ASSERT_TRUE(WalkTo(Box()));
  Run(0.2f);
  EXPECT_EQ(store.GetString(SaveKeys::kFirstTimeCleaning), SaveKeys::kTrue);
  EXPECT_EQ(AllLockAndUnlockView::instance->table2UnlockPoint, nullptr);
  Run(5.0f);  // the camera's move to where the ring was, and back
}

INSTANTIATE_TEST_SUITE_P(Visits, TrashBoxVisitTest,
                         ::testing::Values(VisitCase{"First", true, 4, 6, true},
                                           VisitCase{"Later", false, 7, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
