// Scene-file registration of the tutorial and camera-director scripts.
#include "game/presentation/CameraController.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialMoney.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Binds the tutorial and camera scripts to their scene-file names, mostly as links to indicators,
// money and camera positions. The one content check is on the size of the starting money pile.
// Keys must match the scene file letter for letter, uneven capitals as in "cameraMovePOsGate"
// included.
void RegisterTutorialScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<TutorialController>("TutorialController", [](TutorialController& c, FieldReader& f) {
    f.Ref("doorIndicator", c.doorIndicator);
    f.Ref("table1Indicator", c.table1Indicator);
    f.Ref("packTableIndicator", c.packTableIndicator);
    f.Ref("packTableIndicator2", c.packTableIndicator2);
    f.Ref("drivethrouIndicator", c.drivethrouIndicator);
    f.Ref("trashBoxIndicator", c.trashBoxIndicator);
    f.RefList("tutorialMoney", c.tutorialMoney);
    // Counts the entries as written in the file: 14 bills are reported, 15 pass. If Raw gives null
    // the size is never read and the check is skipped.
    if (const nlohmann::json* list = f.Raw("tutorialMoney"); list && list->size() < 15) {
      f.Fail("tutorialMoney", "the starting money pile needs at least 15 bills");
    }
    f.Ref("firstTimeInstancePos", c.firstTimeInstancePos);
    f.Ref("door", c.door);
    f.Ref("tutorialText", c.tutorialText);
  });
  // Takes no fields, but is registered so that a scene file can name it.
  r.Add<Tutorial>("Tutorial", [](Tutorial&, FieldReader&) {});
  r.Add<TutorialMoney>("TutorialMoney", [](TutorialMoney& c, FieldReader& f) {
    f.RefList("money", c.money);
    // Read as a template, unlike the bills in the money list above, which are links.
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
  });
  r.Add<CameraController>("CameraController", [](CameraController& c, FieldReader& f) {
    f.Ref("cameraMovePoint", c.cameraMovePoint);
    f.Ref("cameraMovePOsGate", c.cameraMovePOsGate);
    f.Ref("cameraMovePosTable1", c.cameraMovePosTable1);
    f.Ref("cameraMovePosCounter", c.cameraMovePosCounter);
    f.Ref("cameraMovePosBurger", c.cameraMovePosBurger);
    f.Ref("cameraOrgPos", c.cameraOrgPos);
    f.Ref("cameraMovePosTable2", c.cameraMovePosTable2);
    f.Ref("cameraMovePosHr", c.cameraMovePosHr);
    f.Ref("cameraMovePosUpgrade", c.cameraMovePosUpgrade);
    f.Ref("cameraMovePosDrive", c.cameraMovePosDrive);
    f.Ref("cameraMovePacTable", c.cameraMovePacTable);
    f.Ref("mainCam", c.mainCam);
  });
}

}  // namespace scene
