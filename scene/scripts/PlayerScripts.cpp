// Scene-file registration of the player scripts: the cook's movement and carrying.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers the player's movement, the camera that follows it and the carrying view.
// PlayerMovement and PLayerView are separate components with separate keys, and neither callback
// reads the other's fields.
void RegisterPlayerScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<PlayerMovement>("PlayerMovement", [](PlayerMovement& c, FieldReader& f) {
    f.Ref("playerAnimator", c.playerAnimator);
    f.Read("walkSpeed", c.walkSpeed);
    f.Read("rotationSpeed", c.rotationSpeed);
    f.Ref("variableJoystick", c.variableJoystick);
    f.Ref("rb", c.rb);
    f.Read("smoothTime", c.smoothTime);
    // Zero is refused as well as negative times, so smoothing cannot be switched off by setting it
    // to 0.
    if (c.smoothTime <= 0.0f) f.Fail("smoothTime", "must be above 0");
  });
  // The camera needs just one link, to the player it follows.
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
    // The limit is at least 1, so the player can always be given something to carry.
    if (c.maxFoodOnHand < 1) f.Fail("maxFoodOnHand", "must be at least 1");
    f.RefList("firstFoodDummys", c.firstFoodDummys);
    f.RefList("secondFoodDummys", c.secondFoodDummys);
    f.RefList("thirdFoodDummys", c.thirdFoodDummys);
    // Boxes and trash have slot lists of their own beside the three food lists, so each kind of
    // load is wired separately.
    f.RefList("boxDummys", c.boxDummys);
    f.RefList("dummyTrashes", c.dummyTrashes);
  });
}

}  // namespace scene
