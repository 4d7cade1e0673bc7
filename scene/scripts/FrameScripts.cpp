// Scene-file registration of the frame scripts: the hub, shared flags, play time, haptics,
// money, the path follower and the sound board.
#include <string>

#include "engine/path/BezierPath.h"
#include "engine/scene/AudioSource.h"
#include "game/delivery/CarsController.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/PathFollowMod.h"
#include "game/frame/PlayerController.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/presentation/CameraController.h"
#include "game/staff/WaiterController.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers the central scripts, of which Controller is the hub linking to the others. The order
// of the Add calls follows no dependency visible in the callbacks, since each one touches only its
// own component and reader.
void RegisterFrameScripts(ComponentRegistry& r) {
  using namespace game;

  // Wires nine controllers by reference. Several of their types are registered by other functions:
  // UiController with the HUD scripts, CustomersController and TableController with the dining
  // scripts, and CarsController with the delivery scripts. A scene using this hub therefore needs
  // those registrations as well.
  r.Add<Controller>("Controller", [](Controller& c, FieldReader& f) {
    f.Ref("playerController", c.playerController);
    f.Ref("gameController", c.gameController);
    f.Ref("currencyController", c.currencyController);
    f.Ref("uiController", c.uiController);
    f.Ref("cameraController", c.cameraController);
    f.Ref("customersController", c.customersController);
    f.Ref("tableController", c.tableController);
    f.Ref("waiterController", c.waiterController);
    f.Ref("carsController", c.carsController);
  });
  // Neither this type nor GameController takes anything from the scene file; they are registered
  // so that they can be placed and referred to.
  r.Add<GlobalData>("GlobalData", [](GlobalData&, FieldReader&) {});
  r.Add<GameController>("GameController", [](GameController&, FieldReader&) {});
  r.Add<PlayerController>("PlayerController",
                          [](PlayerController& c, FieldReader& f) { f.Ref("player", c.player); });

  r.Add<CurrencyController>("CurrencyController", [](CurrencyController& c, FieldReader& f) {
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
    f.ReadTemplate("moneyTextPrefab", c.moneyTextPrefab);
    f.Read("perBundelMoney", c.perBundelMoney);
    // Zero is allowed here and only negative amounts are refused.
    if (c.perBundelMoney < 0) f.Fail("perBundelMoney", "must be 0 or above");
  });

  r.Add<PathFollowMod>("PathFollowMod", [](PathFollowMod& c, FieldReader& f) {
    f.Ref<engine::BezierPath>("pathCreator", c.pathCreator);
    // The key is optional: without it the whole branch is skipped and the component keeps its own
    // default rule. The test is needed because the local string starts empty, and an empty string
    // matches none of the three words.
    if (f.Has("endOfPathInstruction")) {
      std::string rule;
      f.Read("endOfPathInstruction", rule);
      // The words are compared exactly, so "Loop" with a capital is refused. A new rule needs its
      // own branch here and a mention in the message below.
      if (rule == "loop") {
        c.endOfPathInstruction = engine::EndOfPathInstruction::Loop;
      } else if (rule == "reverse") {
        c.endOfPathInstruction = engine::EndOfPathInstruction::Reverse;
      } else if (rule == "stop") {
        c.endOfPathInstruction = engine::EndOfPathInstruction::Stop;
      } else {
        f.Fail("endOfPathInstruction", "expected \"loop\", \"reverse\" or \"stop\"");
      }
    }
    f.Read("speed", c.speed);
    // The distance is a scene setting as well, so a follower can be given a starting point other
    // than the beginning of its path.
    f.Read("distanceTravelled", c.distanceTravelled);
  });

  r.Add<SoundManager>("SoundManager", [](SoundManager& c, FieldReader& f) {
    f.Ref<engine::AudioSource>("bG", c.bG);
    f.Ref<engine::AudioSource>("foodCollecting", c.foodCollecting);
    f.Ref<engine::AudioSource>("gateUnlock", c.gateUnlock);
    f.Ref<engine::AudioSource>("trashCleaning", c.trashCleaning);
    // This key starts with a capital, unlike trashCleaning above it. JSON keys are case-sensitive,
    // so the scene file has to spell it the same way.
    f.Ref<engine::AudioSource>("TrashCollecting", c.TrashCollecting);
    f.Ref<engine::AudioSource>("unlock", c.unlock);
    f.Ref<engine::AudioSource>("cooking", c.cooking);
    f.Ref<engine::AudioSource>("button", c.button);
    f.Ref<engine::AudioSource>("cash", c.cash);
  });
}

}  // namespace scene
