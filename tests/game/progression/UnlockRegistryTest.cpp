// The unlock registry on the shipped restaurant: the saved marks and what a restore shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/frame/SaveKeys.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "tests/game/RealScene.h"

namespace {

using game::AllLockAndUnlockView;
namespace keys = game::SaveKeys;

// Writes unlock marks into the store, loads the restaurant and checks which areas and rings the
// registry shows. Marks must be in the store before Load, because the table count and the visible
// objects are settled during the restore. Calls on the live registry change the marks afterwards,
// but not the count. Tests that try several saves replace the whole store before each Load, so no
// mark leaks from one case into the next.
class UnlockRegistryTest : public game::testing::RealScene {
 protected:
  void Mark(std::string_view key) { store.SetString(key, keys::kTrue); }
  AllLockAndUnlockView& Registry() {
    EXPECT_NE(AllLockAndUnlockView::instance, nullptr);
    return *AllLockAndUnlockView::instance;
  }
  bool Shown(const char* path) { return Object(path).activeSelf(); }
};

TEST_F(UnlockRegistryTest, FreshStoreLeavesTheSceneAsBuilt) {
  Load();
  AllLockAndUnlockView& r = Registry();
  EXPECT_EQ(r.totaltableUnlocked, 0);
  EXPECT_EQ(r.totalObjectToUnlock, 18);
  EXPECT_TRUE(Shown("DoorUnlockPoint"));
  for (const char* path : {"Table1UnlockPoint", "BurgerUnlockPoint", "Table2UnlockPoint",
                           "Table3UnlockPoint", "Dining/Table1", "Kitchen/BurgerMachine",
                           "Lands/DeliverLandUnlocked", "Lands/NewLandUnlocked"}) {
    EXPECT_FALSE(Shown(path)) << path;
  }
  EXPECT_TRUE(Shown("Lands/DeliverLandLocked"));
  EXPECT_TRUE(Shown("Lands/NewLandLocked"));
  EXPECT_FALSE(r.IsBurgerUnlocked());
}

TEST_F(UnlockRegistryTest, OnlyTheExactStringTrueCountsAsAMark) {
  // Three near misses: different capitals, another string and an integer. The HR mark is the valid
  // one, which shows that the restore did run and read the store.
  store.SetString(keys::kBurgerUnlocked, "True");
  store.SetString(keys::kFriesUnlocked, "1");
  store.SetInt(keys::kCokeUnlocked, 1);
  Mark(keys::kHRUnlocked);
  Load();
  AllLockAndUnlockView& r = Registry();
  EXPECT_FALSE(r.IsBurgerUnlocked());
  EXPECT_FALSE(r.IsFriesUnlocked());
  EXPECT_FALSE(r.IsCokeUnlocked());
  EXPECT_TRUE(r.IsHRUnlocked());
  EXPECT_FALSE(Shown("Kitchen/BurgerMachine"));
  EXPECT_FALSE(Shown("Kitchen/FriesMachine"));
  EXPECT_TRUE(Shown("Offices/ManagerOffice"));
}

TEST_F(UnlockRegistryTest, MarkOperationsWriteTrueAndQueriesReadIt) {
  Load();
  AllLockAndUnlockView& r = Registry();
  r.UnlockPackTable2();
  r.UnlockDriveThrow();
  r.UnlockTable7();
  // The raw text is compared here because the restore accepts only this exact spelling. Table 6 is
  // queried below as a neighbour that must stay unmarked.
  EXPECT_EQ(store.GetString(keys::kDeliverTable2Unlocked), "true");
  EXPECT_TRUE(r.IsPackTable2Unlocked());
  EXPECT_TRUE(r.IsDriveThrowUnlocked());
  EXPECT_TRUE(r.IsTable7Unlocked());
  EXPECT_FALSE(r.IsTable6Unlocked());
}

TEST_F(UnlockRegistryTest, OpenTablesAreShownAndCountedAtStartOnly) {
  Mark(keys::kTableUnlocked[0]);
  Mark(keys::kTableUnlocked[1]);
  // The key array counts from zero, so index 4 is table 5. Tables 3 and 4 stay closed, leaving a
  // gap in the order.
  Mark(keys::kTableUnlocked[4]);
  Load();
  AllLockAndUnlockView& r = Registry();
  EXPECT_EQ(r.totaltableUnlocked, 3);
  EXPECT_TRUE(Shown("Dining/Table1"));
  EXPECT_TRUE(Shown("Dining/Table2"));
  EXPECT_TRUE(Shown("Dining/Table5"));
  EXPECT_FALSE(Shown("Dining/Table3"));
  EXPECT_FALSE(Shown("Table1UnlockPoint"));
  // The burger has no mark, so its ring is still on offer although tables 2 and 5 are open.
  EXPECT_TRUE(Shown("BurgerUnlockPoint"));

  r.UnlockTable3();
  Run(0.1f);
  // The purchase is marked during play, yet the count keeps its value from the start. Money stack
  // amounts depend on this number.
  EXPECT_EQ(r.totaltableUnlocked, 3);
}

TEST_F(UnlockRegistryTest, BoughtAreasWithoutAChainRuleHideTheirRings) {
  for (std::string_view key : {keys::kTableUnlocked[6], keys::kSpecialTableUnlocked,
                               keys::kDeliverLandUnlocked, keys::kNewLandUnlocked}) {
    Mark(key);
  }
  Load();
  EXPECT_TRUE(Shown("Dining/Table7"));
  EXPECT_TRUE(Shown("Dining/SpecialTable"));
  EXPECT_FALSE(Shown("Lands/DeliverLandLocked"));
  EXPECT_TRUE(Shown("Lands/DeliverLandUnlocked"));
  EXPECT_FALSE(Shown("Lands/NewLandLocked"));
  EXPECT_TRUE(Shown("Lands/NewLandUnlocked"));
  // The scene hides these rings anyway; show them so the restore has to hide them.
  const char* const rings[] = {"Table7UnlockPoint", "SpecialTableUnlockPoint",
                               "DeliverLandUnlockPoint", "NewLandUnlockPoint"};
  for (const char* ring : rings) Object(ring).SetActive(true);
  // Runs the restore a second time on the live scene, now with the rings visible.
  Registry().LoadData();
  for (const char* ring : rings) EXPECT_FALSE(Shown(ring)) << ring;
  // Table 7 is the only numbered table marked. The repeated restore must leave the count at 1 and
  // not add the table again.
  EXPECT_EQ(Registry().totaltableUnlocked, 1);
}

// The table-3 ring after packaging table 2 waits for the tutorial's last step.
TEST_F(UnlockRegistryTest, Table3RingWaitsForTheEndOfTheTutorial) {
  for (int state : {11, 12}) {
    SCOPED_TRACE(state);
    // A new store for each step keeps the first pass from influencing the second.
    store = engine::Preferences::InMemory();
    Mark(keys::kDeliverTable2Unlocked);
    store.SetInt(keys::kTutorialState, state);
    Load();
    EXPECT_TRUE(Object("DriveThru/SecondTable").activeSelf());
    EXPECT_FALSE(Shown("PackTable2UnlockPoint"));
    // The same purchases give a hidden ring at step 11 and a visible one at step 12.
    EXPECT_EQ(Shown("Table3UnlockPoint"), state == 12);
  }
}

struct ChainCase {
  std::vector<std::string_view> open;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

// Each case is a save whose last purchase is one link of the chain.
TEST_F(UnlockRegistryTest, RestoreChainOffersTheNextRing) {
  // This list and the rings below run in parallel: rings[i] sells the area marked by chain[i]. A
  // new link must go into both at the same position.
  const std::vector<std::string_view> chain = {
      keys::kTableUnlocked[0],      keys::kBurgerUnlocked,
      keys::kTableUnlocked[1],      keys::kHRUnlocked,
      keys::kUpgradeUnlocked,       keys::kDriveThrowUnlocked,
      keys::kDeliverTable2Unlocked, keys::kTableUnlocked[2],
      keys::kFriesUnlocked,         keys::kTableUnlocked[3],
      keys::kCokeUnlocked,          keys::kTableUnlocked[4],
      keys::kTableUnlocked[5]};
  const std::vector<const char*> rings = {
      "Table1UnlockPoint",  "BurgerUnlockPoint",   "Table2UnlockPoint",     "HRUnlockPoint",
      "UpgradeUnlockPoint", "DriveThrowUnlockBar", "PackTable2UnlockPoint", "Table3UnlockPoint",
      "FriesUnlockPoint",   "Table4UnlockPoint",   "CokeUnlockPoint",       "Table5UnlockPoint",
      "Table6UnlockPoint"};
  // With bought = 3 the marks are table 1, the burger and table 2, so rings[3], the HR ring, is
  // expected. With all 13 marked, no ring in the list is.
  for (std::size_t bought = 1; bought <= chain.size(); ++bought) {
    SCOPED_TRACE(std::string(chain[bought - 1]));
    store = engine::Preferences::InMemory();
    // The finished tutorial's set-up decides only the grill's ring (hidden), so every other
    // ring shows what the registry chose.
    store.SetInt(keys::kTutorialState, 12);
    for (std::size_t i = 0; i < bought; ++i) Mark(chain[i]);
    Load();
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const bool isNext = i == bought && bought < chain.size();
      // Left out because the tutorial's set-up decides this ring. The pass with only table 1
      // bought therefore checks just that the other rings stay hidden.
      if (std::string_view(rings[i]) == "BurgerUnlockPoint") continue;
      EXPECT_EQ(Shown(rings[i]), isNext) << rings[i];
    }
  }
}

}  // namespace
