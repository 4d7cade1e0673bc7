// The game scripts the scene file may name, with the fields it may set.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/PlayerController.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/RedialProgressBar.h"
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterGameScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<Controller>("Controller", [](Controller& c, FieldReader& f) {
    f.Ref("playerController", c.playerController);
    f.Ref("gameController", c.gameController);
    f.Ref("currencyController", c.currencyController);
  });
  r.Add<GlobalData>("GlobalData", [](GlobalData&, FieldReader&) {});
  r.Add<GameController>("GameController", [](GameController&, FieldReader&) {});
  r.Add<PlayerController>("PlayerController",
                          [](PlayerController& c, FieldReader& f) { f.Ref("player", c.player); });

  r.Add<PlayerMovement>("PlayerMovement", [](PlayerMovement& c, FieldReader& f) {
    f.Ref("playerAnimator", c.playerAnimator);
    f.Read("walkSpeed", c.walkSpeed);
    f.Read("rotationSpeed", c.rotationSpeed);
    f.Ref("variableJoystick", c.variableJoystick);
    f.Ref("rb", c.rb);
    f.Read("smoothTime", c.smoothTime);
    if (c.smoothTime <= 0.0f) f.Fail("smoothTime", "must be above 0");
  });
  r.Add<CameraFollow>("CameraFollow",
                      [](CameraFollow& c, FieldReader& f) { f.Ref("player", c.player); });
  r.Add<PLayerView>("PLayerView", [](PLayerView& c, FieldReader& f) {
    f.Ref("rightHandGloves", c.rightHandGloves);
    f.Ref("leftHandGloves", c.leftHandGloves);
    f.Ref("rightLegSkates", c.rightLegSkates);
    f.Ref("leftLegSkates", c.leftLegSkates);
    f.ReadTemplate("onHandEffect", c.onHandEffect);
    f.Ref("moneyMovePos", c.moneyMovePos);
    f.Read("maxFoodOnHand", c.maxFoodOnHand);
    if (c.maxFoodOnHand < 1) f.Fail("maxFoodOnHand", "must be at least 1");
    f.RefList("firstFoodDummys", c.firstFoodDummys);
    f.RefList("secondFoodDummys", c.secondFoodDummys);
    f.RefList("thirdFoodDummys", c.thirdFoodDummys);
    f.RefList("boxDummys", c.boxDummys);
    f.RefList("dummyTrashes", c.dummyTrashes);
  });

  r.Add<RedialProgressBar>("RedialProgressBar", [](RedialProgressBar& c, FieldReader& f) {
    f.ReadTemplate("cash", c.cash);
    f.Ref("effectImage", c.effectImage);
    f.Ref("moneyIcon", c.moneyIcon);
    f.Ref("moneyIconOrgPos", c.moneyIconOrgPos);
    f.Ref("fillImage", c.fillImage);
    f.Ref("unlockObject", c.unlockObject);
    f.Ref("priceText", c.priceText);
    f.ReadTemplate("effect", c.effect);
    f.Read("onBar", c.onBar);
    f.Read("price", c.price);
    if (c.price < 0) f.Fail("price", "must be 0 or above");
    f.Read("table", c.table);
    f.Read("burger", c.burger);
    f.Read("fries", c.fries);
    f.Read("coke", c.coke);
    f.Read("table1", c.table1);
    f.Read("table2", c.table2);
    f.Read("table3", c.table3);
    f.Read("table4", c.table4);
    f.Read("table5", c.table5);
    f.Read("table6", c.table6);
    f.Read("table7", c.table7);
    f.Read("specialTable", c.specialTable);
    f.Read("hr", c.hr);
    f.Read("upgrade", c.upgrade);
    f.Read("cashCounter", c.cashCounter);
    f.Read("driveThrow", c.driveThrow);
    f.Read("deliverLand", c.deliverLand);
    f.Read("packtable2", c.packtable2);
    f.Read("newland", c.newland);
    f.Read("door", c.door);
    f.Read("cashCounterUpgradeBar", c.cashCounterUpgradeBar);
    f.Read("burgerUpgradeBar", c.burgerUpgradeBar);
    f.Read("friesUpgradebar", c.friesUpgradebar);
    f.Read("cokeUpgradeBar", c.cokeUpgradeBar);
    f.Read("fillSpeed", c.fillSpeed);
    if (c.fillSpeed < 1) f.Fail("fillSpeed", "must be at least 1");
  });
  r.Add<CurrencyController>("CurrencyController", [](CurrencyController& c, FieldReader& f) {
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
    f.ReadTemplate("moneyTextPrefab", c.moneyTextPrefab);
    f.Read("perBundelMoney", c.perBundelMoney);
    if (c.perBundelMoney < 0) f.Fail("perBundelMoney", "must be 0 or above");
  });
}

}  // namespace scene
