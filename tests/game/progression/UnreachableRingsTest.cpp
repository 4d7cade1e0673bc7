// The rings no purchase row used to reach, and saves past the tutorial's end: which rings a
// restored game offers, that a bought area is never offered again, and the step staying at 12.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Steering.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SaveKeys.h"
#include "game/player/PLayerView.h"
#include "game/progression/RedialProgressBar.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

namespace keys = SaveKeys;

// Every unlockable's mark, in purchase order.
const std::vector<std::string_view> kEverything = {
    keys::kTableUnlocked[0],     keys::kCashCounterUnlocked,
    keys::kBurgerUnlocked,       keys::kTableUnlocked[1],
    keys::kHRUnlocked,           keys::kUpgradeUnlocked,
    keys::kDriveThrowUnlocked,   keys::kDeliverTable2Unlocked,
    keys::kSpecialTableUnlocked, keys::kTableUnlocked[2],
    keys::kFriesUnlocked,        keys::kTableUnlocked[3],
    keys::kCokeUnlocked,         keys::kTableUnlocked[4],
    keys::kTableUnlocked[5],     keys::kTableUnlocked[6],
    keys::kDeliverLandUnlocked,  keys::kNewLandUnlocked};

// Builds a save from a list of marks and a tutorial step, loads it, and compares the complete set
// of visible unlock rings with the expected one. Save starts from an empty store, so extra values
// such as money have to be written after it and before Load. Two of the tests then walk the cook
// with the steering helper, to show that cleaning or a late purchase neither moves the finished
// tutorial's step nor offers a bought area again.
class UnreachableRingsTest : public testing::RealScene {
 protected:
  void Save(const std::vector<std::string_view>& open, int step) {
    store = engine::Preferences::InMemory();
    store.SetInt(keys::kTutorialState, step);
    for (std::string_view key : open) store.SetString(key, keys::kTrue);
  }
  // An object that is missing counts as hidden, and so does one whose parent is inactive. Callers
  // can therefore ask about rings that have been removed from the scene.
  bool Shown(const char* path) {
    const engine::GameObject* o = scene->Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  // The unlock rings (not the upgrade bars) that are shown.
  std::vector<std::string> ShownRings() {
    std::vector<std::string> shown;
    scene->ForEachObject([&](const engine::GameObject& o) {
      const auto* ring = o.GetComponent<RedialProgressBar>();
      if (ring == nullptr || !o.activeInHierarchy()) return;
      // Upgrade bars use the same component as the unlock rings and can be told apart only by
      // these flags.
      if (ring->cashCounterUpgradeBar || ring->burgerUpgradeBar || ring->friesUpgradebar ||
          ring->cokeUpgradeBar) {
        return;
      }
      shown.push_back(o.name());
    });
    return shown;
  }
  std::string Text() {
    return Object("HUD/InGamePannel/TutorialText").GetComponent<engine::UiLabel>()->text;
  }
};

// The shown list is the full expected set, so one ring too many fails a case just as a missing one
// does.
struct RingCase {
  std::vector<std::string_view> open;
  int step;
  std::vector<const char*> shown;
};

TEST_F(UnreachableRingsTest, RestoredGamesOfferTheRingsThatComeAfterTheirLastPurchase) {
  // The first eight marks end with packaging table 2. The special table comes next in the list and
  // is left out, so its ring can still be offered.
  const std::vector<std::string_view> toPack2(kEverything.begin(), kEverything.begin() + 8);
  std::vector<std::string_view> toTable6 = toPack2;
  // Continues past the special table without marking it, which is why its ring appears in each
  // step-12 case except the one with everything bought.
  for (std::string_view key :
       {keys::kTableUnlocked[2], keys::kFriesUnlocked, keys::kTableUnlocked[3], keys::kCokeUnlocked,
        keys::kTableUnlocked[4], keys::kTableUnlocked[5]}) {
    toTable6.push_back(key);
  }
  std::vector<std::string_view> toTable7 = toTable6;
  toTable7.push_back(keys::kTableUnlocked[6]);
  std::vector<std::string_view> withLand = toTable7;
  withLand.push_back(keys::kDeliverLandUnlocked);
  const RingCase cases[] = {
      // Packaging table 2 bought: the special table's ring comes with table 3's, at step 12.
      {toPack2, 12, {"Table3UnlockPoint", "SpecialTableUnlockPoint"}},
      {toPack2, 11, {}},
      {toTable6, 12, {"SpecialTableUnlockPoint", "Table7UnlockPoint"}},
      {toTable7, 12, {"SpecialTableUnlockPoint", "DeliverLandUnlockPoint", "NewLandUnlockPoint"}},
      {withLand, 12, {"SpecialTableUnlockPoint", "NewLandUnlockPoint"}},
      {kEverything, 12, {}},
      // A save whose step ran past the end loads as the finished tutorial.
      {kEverything, 14, {}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.open.size()) + " open, step " + std::to_string(c.step));
    Save(c.open, c.step);
    Load();
    std::vector<std::string> expected(c.shown.begin(), c.shown.end());
    std::vector<std::string> shown = ShownRings();
    // Rings are collected in the order the scene is walked, so both lists are sorted and the
    // comparison depends on names alone.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
  }
  // These checks look at the scene left by the last case, the save with everything bought and step
  // 14. The text and the hidden objects show that it loaded as a finished tutorial.
  EXPECT_EQ(Text(), "Sell food!");
  EXPECT_FALSE(Shown("Tutorial/StartingMoney"));
  EXPECT_FALSE(Shown("DoorUnlockPoint"));
}

TEST_F(UnreachableRingsTest, AFullUnlockSaveWithoutTheCleaningFlagStaysAtTwelve) {
  Save(kEverything, 12);
  Load();
  // Through the trash box, where the first cleaning used to advance the step twice.
  app::Steering steer(*scene);
  steer.SetTarget(Object("Kitchen/TrashBox").position(), 1.0f);
  engine::GameObject& cook = PLayerView::instance->gameObject();
  // The axes are worked out anew from the cook's position each frame, and the loop gives up after
  // 30 s so that a blocked route fails the arrival check below.
  for (float t = 0.0f; t < 30.0f && !steer.arrived(); t += 0.02f) {
    const engine::Vec2 axes = steer.Axes(cook.position());
    scene->input().SetAxes(axes.x, axes.y);
    scene->Tick(0.02f);
  }
  scene->input().SetAxes(0.0f, 0.0f);
  ASSERT_TRUE(steer.arrived());
  Run(1.0f);
  EXPECT_EQ(store.GetInt(keys::kTutorialState), 12);
  // The flag was absent from the save, so finding it set proves that the cleaning took place.
  // Without this the unchanged step would show nothing.
  EXPECT_EQ(store.GetString(keys::kFirstTimeCleaning), keys::kTrue);
  EXPECT_TRUE(ShownRings().empty());
}

TEST_F(UnreachableRingsTest, PayingARingWhoseRowNamesABoughtAreaOffersNothingAndKeepsTheStep) {
  std::vector<std::string_view> open = kEverything;
  // With only the new land unmarked, its ring is the one purchase left to make.
  open.erase(std::find(open.begin(), open.end(), keys::kNewLandUnlocked));
  Save(open, 12);
  // Written after Save, which would have thrown the money away with the old store.
  store.SetInt(keys::kVirtualCurrency, 100000);
  Load();
  ASSERT_TRUE(Shown("NewLandUnlockPoint"));
  // The new land's row shows table 5's ring, bought long ago.
  app::Steering steer(*scene);
  steer.SetTarget(Object("NewLandUnlockPoint").position(), 0.3f);
  engine::GameObject& cook = PLayerView::instance->gameObject();
  // The loop waits for the saved mark and not for arrival, because the ring still has to be paid
  // once the cook stands on it. The 60 s cover both the walk and the payment.
  for (float t = 0.0f; t < 60.0f && store.GetString(keys::kNewLandUnlocked) != keys::kTrue;
       t += 0.02f) {
    const engine::Vec2 axes = steer.Axes(cook.position());
    scene->input().SetAxes(axes.x, axes.y);
    scene->Tick(0.02f);
  }
  scene->input().SetAxes(0.0f, 0.0f);
  ASSERT_EQ(store.GetString(keys::kNewLandUnlocked), keys::kTrue);
  // Gives the purchase's follow-up time to act, so a ring offered a moment later would be caught.
  Run(1.0f);
  EXPECT_TRUE(ShownRings().empty());
  EXPECT_EQ(store.GetInt(keys::kTutorialState), 12);
}

}  // namespace
}  // namespace game
