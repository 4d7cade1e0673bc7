// Scene-file registration of the delivery scripts: the packaging tables, the drive-thru cars,
// window and queue, and the scooter.
#include "engine/path/BezierPath.h"
#include "engine/scene/Animator.h"
#include "engine/ui/UiLabel.h"
#include "game/delivery/CarDetector.h"
#include "game/delivery/CarView.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/delivery/PackagingView.h"
#include "game/delivery/ScooterView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Ties each delivery type name to a callback that copies scene-file fields into the component
// through the FieldReader. The keys repeat the member names, odd spellings included, so changing a
// key means changing the scene files that use it. Checks follow the read they judge because they
// look at the component's field, not at the JSON.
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
  r.Add<CarsController>("CarsController", [](CarsController& c, FieldReader& f) {
    f.Read("carsPrefab", c.carsPrefab);
    // The special car is picked by index, so the list must be longer than that index: index 4
    // needs at least 5 entries. The cast keeps the comparison unsigned on both sides.
    if (c.carsPrefab.size() <= static_cast<std::size_t>(CarsController::kSpecialCarIndex)) {
      f.Fail("carsPrefab", "needs the special car at index 4");
    }
    f.Read("maxCarCapacity", c.maxCarCapacity);
    // The upper bound follows kRefillLimit, but the message spells it out as text, so the two must
    // be changed together.
    if (c.maxCarCapacity < 1 || c.maxCarCapacity > CarsController::kRefillLimit + 1) {
      f.Fail("maxCarCapacity", "must be 1 to 6");
    }
    f.Ref("instanPos", c.instanPos);
    f.Ref("boxMovePos", c.boxMovePos);
    // The template argument names the component type outright; the Ref calls without one leave the
    // type to be deduced from the field.
    f.Ref<engine::BezierPath>("path", c.path);
  });
  r.Add<CarView>("CarView", [](CarView& c, FieldReader& f) {
    f.Read("orgSpeed", c.orgSpeed);
    // Zero is refused along with negative speeds.
    if (c.orgSpeed <= 0.0f) f.Fail("orgSpeed", "must be above 0");
    f.Ref("boxMovePosInScooter", c.boxMovePosInScooter);
    f.Ref("boxOfTheScooter", c.boxOfTheScooter);
    f.Ref("orderImage", c.orderImage);
    f.Ref("backSide", c.backSide);
    f.Ref<engine::UiLabel>("oredrText", c.oredrText);
    f.Read("isScooter", c.isScooter);
    f.Read("isSpecialCar", c.isSpecialCar);
  });
  // Has no fields to read, but is registered all the same so that the scene file can name the
  // type.
  r.Add<CarDetector>("CarDetector", [](CarDetector&, FieldReader&) {});
  r.Add<DriveThrowView>("DriveThrowView", [](DriveThrowView& c, FieldReader& f) {
    f.Ref<engine::Animator>("workerAnim", c.workerAnim);
    f.RefList("dummyBoxes", c.dummyBoxes);
    // The cook keeps the last slot free, so one slot alone would never take a box.
    if (c.dummyBoxes.size() < 2) f.Fail("dummyBoxes", "needs at least 2 slots");
    f.RefList("moneys", c.moneys);
    // The minimum comes from kCollectFlights, while the 10 in the message is plain text and has to
    // follow any change to that constant.
    if (c.moneys.size() < static_cast<std::size_t>(DriveThrowView::kCollectFlights)) {
      f.Fail("moneys", "needs at least 10 slots");
    }
    f.ReadTemplate("boxPrefab", c.boxPrefab);
    f.Ref("canvus", c.canvus);
  });
  r.Add<ScooterView>("ScooterView", [](ScooterView& c, FieldReader& f) {
    f.RefList("dummyBoxes", c.dummyBoxes);
    f.RefList("moneys", c.moneys);
    f.Ref("scoterEndPos", c.scoterEndPos);
    f.Ref("scoterStartPos", c.scoterStartPos);
    // Read as a plain value stored in the component, whereas the two positions above it are
    // references to things in the scene.
    f.Read("originalPos", c.originalPos);
  });
}

}  // namespace scene
