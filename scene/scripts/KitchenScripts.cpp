// Scene-file registration of the kitchen scripts: the food machines, the trash box and the
// self-propelled flights.
#include "engine/scene/Animator.h"
#include "game/kitchen/CoockerView.h"
#include "game/kitchen/MovingBox.h"
#include "game/kitchen/MovingFood.h"
#include "game/kitchen/MovingFood2.h"
#include "game/kitchen/MovingFood3.h"
#include "game/kitchen/MovingFoodDirect1.h"
#include "game/kitchen/MovingFoodDirect2.h"
#include "game/kitchen/MovingFoodDirect3.h"
#include "game/kitchen/TrashBoxView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers the food machine, the trash box and the flight scripts. The machine holds nearly all
// the rules: its burgerMaxLevel sets the required length of the price list and of each slot list,
// so it is read and checked before them. The other types take a few references or nothing at all.
void RegisterKitchenScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<CoockerView>("CoockerView", [](CoockerView& c, FieldReader& f) {
    f.Ref("burgerIndicator", c.burgerIndicator);
    f.Ref("burgerCookingEffect", c.burgerCookingEffect);
    f.Ref("burgerCoockAnimator", c.burgerCoockAnimator);
    f.Ref("friesCookingEffect", c.friesCookingEffect);
    f.Ref("friesCoockAnimator", c.friesCoockAnimator);
    f.Ref("cokeCoockAnimator", c.cokeCoockAnimator);
    f.Ref("firstFoodInstancePos", c.firstFoodInstancePos);
    f.Ref("secondFoodInstancePos", c.secondFoodInstancePos);
    f.Ref("thirdFoodInstancePos", c.thirdFoodInstancePos);
    f.ReadTemplate("firstFoodPrefab", c.firstFoodPrefab);
    f.Read("burgerMaxLevel", c.burgerMaxLevel);
    // A negative level would undermine the length checks below: with -2 the slot minimum would
    // come out as -1 and even an empty list would pass.
    if (c.burgerMaxLevel < 0) f.Fail("burgerMaxLevel", "must be 0 or above");
    f.Read("upgradePrices", c.upgradePrices);
    // The size is cast to int so that the comparison is signed on both sides. With burgerMaxLevel
    // 3, prices are needed for levels 0, 1 and 2; a longer list is accepted.
    if (static_cast<int>(c.upgradePrices.size()) < c.burgerMaxLevel) {
      f.Fail("upgradePrices", "needs one price for each level below burgerMaxLevel");
    }
    // Goes through the whole list, so surplus prices beyond the last level are checked as well.
    for (int price : c.upgradePrices) {
      if (price < 0) f.Fail("upgradePrices", "prices must be 0 or above");
    }
    // A full machine restarted while an item is being taken fills one slot above its limit.
    const auto readSlots = [&](std::string_view key,
                               std::vector<engine::Ref<engine::GameObject>>& slots) {
      // An absent list is skipped without a length check, so a machine that makes one kind of food
      // need not list slots for the others.
      if (!f.Has(key)) return;
      f.RefList(key, slots);
      // With burgerMaxLevel 3 the list needs 2 x 3 + 3 = 9 slots. All three foods are measured
      // against burgerMaxLevel, so raising it may require longer lists for each food the machine
      // has.
      if (static_cast<int>(slots.size()) < 2 * c.burgerMaxLevel + 3) {
        f.Fail(key, "needs at least 2 x burgerMaxLevel + 3 slots");
      }
    };
    readSlots("firstFoodDummys", c.firstFoodDummys);
    f.ReadTemplate("secondFoodPrefab", c.secondFoodPrefab);
    readSlots("secondFoodDummys", c.secondFoodDummys);
    f.ReadTemplate("thirdFoodPrefab", c.thirdFoodPrefab);
    readSlots("thirdFoodDummys", c.thirdFoodDummys);
  });
  r.Add<TrashBoxView>("TrashBoxView", [](TrashBoxView& c, FieldReader& f) {
    // The trash is a template and the point it goes with is a scene reference, the same split as
    // between food prefabs and their instance positions above.
    f.ReadTemplate("trashPrefab", c.trashPrefab);
    f.Ref("destroyPoint", c.destroyPoint);
  });
  // The flights take the cook and their slot when they begin; the scene sets nothing.
  r.Add<MovingFood>("MovingFood", [](MovingFood&, FieldReader&) {});
  // Each flight class needs its own entry because Add takes the concrete type together with its
  // name.
  r.Add<MovingFood2>("MovingFood2", [](MovingFood2&, FieldReader&) {});
  r.Add<MovingFood3>("MovingFood3", [](MovingFood3&, FieldReader&) {});
  r.Add<MovingFoodDirect1>("MovingFoodDirect1", [](MovingFoodDirect1&, FieldReader&) {});
  r.Add<MovingFoodDirect2>("MovingFoodDirect2", [](MovingFoodDirect2&, FieldReader&) {});
  r.Add<MovingFoodDirect3>("MovingFoodDirect3", [](MovingFoodDirect3&, FieldReader&) {});
  r.Add<MovingBox>("MovingBox", [](MovingBox&, FieldReader&) {});
}

}  // namespace scene
