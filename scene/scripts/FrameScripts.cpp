// Scene-file registration of the frame scripts: the hub, shared flags, play time, haptics and
// money.
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/PlayerController.h"
#include "game/frame/UiController.h"
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterFrameScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<Controller>("Controller", [](Controller& c, FieldReader& f) {
    f.Ref("playerController", c.playerController);
    f.Ref("gameController", c.gameController);
    f.Ref("currencyController", c.currencyController);
    f.Ref("uiController", c.uiController);
  });
  r.Add<GlobalData>("GlobalData", [](GlobalData&, FieldReader&) {});
  r.Add<GameController>("GameController", [](GameController&, FieldReader&) {});
  r.Add<PlayerController>("PlayerController",
                          [](PlayerController& c, FieldReader& f) { f.Ref("player", c.player); });

  r.Add<CurrencyController>("CurrencyController", [](CurrencyController& c, FieldReader& f) {
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
    f.ReadTemplate("moneyTextPrefab", c.moneyTextPrefab);
    f.Read("perBundelMoney", c.perBundelMoney);
    if (c.perBundelMoney < 0) f.Fail("perBundelMoney", "must be 0 or above");
  });
}

}  // namespace scene
