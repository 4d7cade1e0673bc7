// Scene-file registration of the delivery scripts: the packaging tables.
#include "engine/scene/Animator.h"
#include "game/delivery/PackagingView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterDeliveryScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<PackagingView>("PackagingView", [](PackagingView& c, FieldReader& f) {
    f.RefList("dummyBurgers", c.dummyBurgers);
    f.RefList("dummyFries", c.dummyFries);
    f.RefList("dummyCoke", c.dummyCoke);
    f.RefList("dummyBoxes", c.dummyBoxes);
    // The stack counts as full one box below its length, so it needs room for at least one.
    if (c.dummyBoxes.size() < 2) f.Fail("dummyBoxes", "needs at least 2 slots");
    f.Ref("packAnimator", c.packAnimator);
    f.Ref("boxInstancePos", c.boxInstancePos);
    f.Ref("canvus", c.canvus);
    f.ReadTemplate("boxPrefab", c.boxPrefab);
    f.ReadTemplate("boxAnimated", c.boxAnimated);
    f.ReadTemplate("boxAnimated2", c.boxAnimated2);
  });
}

}  // namespace scene
