// Scene-file registration of the gates and doors, the tutorial's pointers and the small effects.
#include "engine/ui/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/dining/DoorTrigger.h"
#include "game/dining/GateView.h"
#include "game/presentation/AutoRotation.h"
#include "game/presentation/DontDestroy.h"
#include "game/presentation/PrefabSpawner.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/RotateUiImage.h"
#include "game/presentation/TextEffect.h"
#include "game/tutorial/FingerAnimation.h"
#include "game/tutorial/IndicatorEffect.h"
#include "game/tutorial/ObjectIndicator.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers small, mostly independent scripts whose callbacks copy values and references straight
// into the component. No value gets a range check here, so a script that needs a limit on its
// numbers has to have one added after the read, as the other registration functions do with Fail.
void RegisterEffectScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<GateView>("GateView", [](GateView& c, FieldReader& f) {
    f.Ref("firstPart", c.firstPart);
    f.Ref("secondPart", c.secondPart);
  });
  r.Add<DoorTrigger>("DoorTrigger", [](DoorTrigger& c, FieldReader& f) {
    f.Ref("door", c.door);
    // Both rotation fields are plain values held by the trigger; only the door itself is a
    // reference to another thing in the scene.
    f.Read("targetRotation", c.targetRotation);
    f.Read("origin", c.origin);
  });

  r.Add<ObjectIndicator>("ObjectIndicator", [](ObjectIndicator& c, FieldReader& f) {
    // The image, camera and canvas rectangle are asked for by engine type, while targetObject
    // leaves its type to the field. All four are separate links, so the indicator can sit on a
    // different object from the things it uses.
    f.Ref<engine::UiImage>("indicatorImage", c.indicatorImage);
    f.Ref("targetObject", c.targetObject);
    f.Ref<engine::Camera>("mainCamera", c.mainCamera);
    f.Ref<engine::UiRect>("canvasRectTransform", c.canvasRectTransform);
  });
  // Nothing about this effect can be set from the scene file, so its behaviour is changed in the
  // class itself.
  r.Add<IndicatorEffect>("IndicatorEffect", [](IndicatorEffect&, FieldReader&) {});
  r.Add<FingerAnimation>("FingerAnimation", [](FingerAnimation& c, FieldReader& f) {
    f.Read("popUpvalue", c.popUpvalue);
    f.Read("popDownvalue", c.popDownvalue);
  });

  // The speed is stored as given, so negative values are accepted.
  r.Add<Rotate>("Rotate", [](Rotate& c, FieldReader& f) { f.Read("speed", c.speed); });
  r.Add<AutoRotation>("AutoRotation", [](AutoRotation& c, FieldReader& f) {
    f.Read("rotationSpeed", c.rotationSpeed);
  });
  r.Add<RotateUiImage>("RotateUiImage", [](RotateUiImage& c, FieldReader& f) {
    f.Ref<engine::UiImage>("image", c.image);
    f.Read("rotationSpeed", c.rotationSpeed);
    // Direction is a flag of its own beside the speed, so a scene can turn the image the other way
    // without touching rotationSpeed.
    f.Read("rotateClockwise", c.rotateClockwise);
  });
  r.Add<TextEffect>("TextEffect", [](TextEffect& c, FieldReader& f) {
    f.Read("popUpDistance", c.popUpDistance);
    f.Read("popUpSpeed", c.popUpSpeed);
  });
  r.Add<PrefabSpawner>("PrefabSpawner", [](PrefabSpawner& c, FieldReader& f) {
    // Names a template rather than a placed object, so the reference must match one of the scene
    // file's templates.
    f.ReadTemplate("prefab", c.prefab);
  });
  // Registered with an empty callback: the presence of the component is all the scene file
  // expresses.
  r.Add<DontDestroy>("DontDestroy", [](DontDestroy&, FieldReader&) {});
}

}  // namespace scene
