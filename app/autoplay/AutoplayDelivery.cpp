// The autoplay player's drive-thru work, read from what the screen shows.
#include "app/autoplay/AutoplayDelivery.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/delivery/CarView.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/delivery/PackagingView.h"
#include "game/delivery/ScooterView.h"
#include "game/frame/Controller.h"
#include "game/player/PLayerView.h"

namespace app {
namespace {

// The packaging table's own zone lies on its west side.
const engine::Vec3 kDropSide{-1.9f, 0.0f, 0.0f};
// Compared with the x scale of a car's order image: above it, the bubble counts as shown.
constexpr float kBubbleShown = 0.5f;

bool Shown(const engine::GameObject* o) {
  return o != nullptr && o->activeInHierarchy();
}

}  // namespace

// Looks each object up once and keeps raw pointers, so the objects must outlive this planner. The
// first packing table is held twice: alone for the lesson and the fetch check, and as the first
// entry of the array the ordinary plans walk.
AutoplayDelivery::AutoplayDelivery(engine::Scene& scene) : scene_(scene) {
  driveThru_ = scene.Find("DriveThru");
  packingTable_ = scene.Find("DriveThru/PackingTable1");
  packingTables_[0] = packingTable_;
  packingTables_[1] = scene.Find("DriveThru/SecondTable");
  windowZone_ = scene.Find("DriveThru/DriveThrowZone");
  windowPile_ = scene.Find("DriveThru/MoneyPile");
  scooter_ = scene.Find("DriveThru/Scooter");
  scooterPile_ = scene.Find("DriveThru/ScooterMoney");
  grillZone_ = scene.Find("Kitchen/BurgerMachine/FoodZone");
}

// True also means that the first packing table, the window zone and the player view are not null.
// The plan methods and Done call this first and then use those pointers without another check.
bool AutoplayDelivery::IsOpen() const {
  return Shown(driveThru_) && Shown(packingTable_) && windowZone_ != nullptr &&
         game::PLayerView::instance != nullptr;
}

// Reads the player view unchecked, as FoodKind does, so call either only after IsOpen has returned
// true.
int AutoplayDelivery::Food() const {
  const game::PLayerView& p = *game::PLayerView::instance;
  return p.firstFoodOnhand + p.secondFoodOnhand + p.thirdFoodOnhand;
}

// With several kinds in hand the lowest number wins, so a mixed load is planned as its first kind.
int AutoplayDelivery::FoodKind() const {
  const game::PLayerView& p = *game::PLayerView::instance;
  if (p.firstFoodOnhand > 0) return 0;
  if (p.secondFoodOnhand > 0) return 1;
  if (p.thirdFoodOnhand > 0) return 2;
  return -1;
}

// A table's capacity for a kind is the number of its dummy objects. Any kind other than 0 or 1 is
// measured as coke, even -1, so callers rule out empty hands first.
bool AutoplayDelivery::HasRoomFor(const game::PackagingView& table, int kind) {
  if (kind == 0) return table.burgrOnTableCount < static_cast<int>(table.dummyBurgers.size());
  if (kind == 1) return table.friesOnTableCount < static_cast<int>(table.dummyFries.size());
  return table.cokeOnTableCount < static_cast<int>(table.dummyCoke.size());
}

bool AutoplayDelivery::CarWaits() const {
  const game::Controller* hub = game::Controller::instance;
  const game::CarView* car = hub != nullptr && hub->carsController != nullptr
                                 ? hub->carsController->CurrentCar()
                                 : nullptr;
  if (car == nullptr || !car->orderImage) return false;
  if (car->orderImage->localScale().x <= kBubbleShown) return false;
  // The counter may hold the rest of its order already.
  const game::DriveThrowView* w = game::DriveThrowView::instance;
  // With an order of 4 and 1 box collected, the car still wants 3: 2 boxes on the counter leave it
  // waiting, 3 do not. Without a window view the car counts as waiting.
  return w == nullptr || w->boxStored < car->totalOrder - car->boxCollected;
}

bool AutoplayDelivery::CounterHasRoom() const {
  const game::DriveThrowView* w = game::DriveThrowView::instance;
  // Room ends one short of the dummy count: with 10 dummies, a counter holding 8 boxes has room
  // and one holding 9 has none.
  return w != nullptr && w->boxStored < static_cast<int>(w->dummyBoxes.size()) - 1;
}

bool AutoplayDelivery::IsScooterParked() const {
  return game::ScooterView::instance != nullptr && game::ScooterView::instance->isParked();
}

// Matches the label by its exact text, so a reworded lesson label must be changed here too. A
// false result leaves out as it was.
bool AutoplayDelivery::PlanTutorial(std::string_view label, Target& out) const {
  if (!IsOpen()) return false;
  if (label == "Pick up burger" && grillZone_ != nullptr && Shown(grillZone_)) {
    out = {Task::Fetch, grillZone_->position(), 0.3f};
  } else if (label == "Put it on the package table!" && Food() > 0) {
    out = {Task::Drop, packingTable_->position() + kDropSide, 0.3f,
           packingTable_->GetComponent<game::PackagingView>()};
  } else if (label == "Pick up burger package") {
    // The lesson's table, or any table with a box ready or coming (waiters pack on the second
    // one too); with none, the ordinary plan brings food to a table first.
    const engine::GameObject* candidates[] = {packingTable_, packingTables_[0], packingTables_[1]};
    for (const engine::GameObject* object : candidates) {
      if (object == nullptr || !Shown(object)) continue;
      const game::PackagingView* table = object->GetComponent<game::PackagingView>();
      const engine::GameObject* point = object->FindChild("BoxCollectPoint");
      if (table == nullptr || point == nullptr) continue;
      // A table that is still packing qualifies with no box out yet, so the player goes there and
      // waits for it.
      if (table->boxOnTableCount == 0 && !table->isPacking) continue;
      out = {Task::TakeBoxes, point->position(), 0.3f, table};
      return true;
    }
    return false;
  } else if (label == "Put it on the counter") {
    out = {Task::Window, windowZone_->position(), 0.3f};
  } else {
    return false;
  }
  return true;
}

bool AutoplayDelivery::PlanUrgent(Target& out) const {
  if (!IsOpen()) return false;
  const game::PLayerView& p = *game::PLayerView::instance;
  // Boxes in hand go to a waiting car first, then to the parked scooter, and only then to the
  // counter as stock. If none of these can take them, the checks below still run, so a money pile
  // may be collected with boxes in hand.
  if (p.boxOnhandCount > 0) {
    if (CarWaits() && CounterHasRoom()) {
      out = {Task::Window, windowZone_->position(), 0.3f};
      return true;
    }
    if (IsScooterParked() && scooter_ != nullptr) {
      out = {Task::Scooter, scooter_->position(), 0.5f};
      return true;
    }
    if (CounterHasRoom()) {
      out = {Task::Window, windowZone_->position(), 0.3f};
      return true;
    }
  }
  // Packed boxes waiting: with empty hands they come first, or the packers stop for good.
  if (FoodKind() < 0 && !p.isTrashOnHand) {
    for (const engine::GameObject* object : packingTables_) {
      if (!Shown(object)) continue;
      const game::PackagingView* table = object->GetComponent<game::PackagingView>();
      const engine::GameObject* point = object->FindChild("BoxCollectPoint");
      if (table == nullptr || point == nullptr || table->boxOnTableCount == 0) continue;
      out = {Task::TakeBoxes, point->position(), 0.3f, table};
      return true;
    }
  }
  const game::DriveThrowView* w = game::DriveThrowView::instance;
  if (w != nullptr && w->moneyStored > 0 && windowPile_ != nullptr) {
    out = {Task::WindowPile, windowPile_->position(), 0.3f};
    return true;
  }
  const game::ScooterView* s = game::ScooterView::instance;
  if (s != nullptr && s->moneyStored > 0 && scooterPile_ != nullptr) {
    out = {Task::ScooterPile, scooterPile_->position(), 0.3f};
    return true;
  }
  return false;
}

// Walks the tables in order and takes the first that suits the hands: empty hands go where boxes
// are out or being packed, food goes where its kind still fits. Fetching from the grill is the
// last choice, reached only with empty hands and no table to collect from.
bool AutoplayDelivery::PlanWork(Target& out) const {
  if (!IsOpen()) return false;
  const game::PLayerView& p = *game::PLayerView::instance;
  if (p.isTrashOnHand) return false;
  const int kind = FoodKind();
  for (const engine::GameObject* object : packingTables_) {
    if (!Shown(object)) continue;
    const game::PackagingView* table = object->GetComponent<game::PackagingView>();
    const engine::GameObject* point = object->FindChild("BoxCollectPoint");
    if (table == nullptr || point == nullptr) continue;
    if (kind < 0 && (table->boxOnTableCount > 0 || table->isPacking)) {
      out = {Task::TakeBoxes, point->position(), 0.3f, table};
      return true;
    }
    if (kind >= 0 && HasRoomFor(*table, kind)) {
      out = {Task::Drop, object->position() + kDropSide, 0.3f, table};
      return true;
    }
  }
  // Food that fits on no shown table gives no plan, and fetching more would not help.
  if (kind >= 0) return false;
  // Boxes are wanted by a waiting car or by the parked scooter.
  if (!CarWaits() && !IsScooterParked()) return false;
  const game::PackagingView* first = packingTable_->GetComponent<game::PackagingView>();
  // The grill trip is for kind 0, so it is worth making only if the first table has room for that
  // kind.
  if (first == nullptr || !HasRoomFor(*first, 0)) return false;
  if (grillZone_ == nullptr || !Shown(grillZone_)) return false;
  out = {Task::Fetch, grillZone_->position(), 0.3f};
  return true;
}

bool AutoplayDelivery::Done(const Target& target, float goalTime) const {
  // If the drive-thru stops being open, whatever task was chosen ends, and the player view is not
  // touched.
  if (!IsOpen()) return true;
  const game::PLayerView& p = *game::PLayerView::instance;
  const game::PackagingView* table = target.table;
  switch (target.task) {
    case Task::None:
      return true;
    case Task::Fetch:
      // Full hands end the trip at once, a partial load ends it after 6 seconds, and 12 seconds
      // end it even with nothing. With a limit of 4 and 2 in hand, the task is over at 6.5
      // seconds.
      return Food() >= p.maxFoodOnHand || (Food() > 0 && goalTime > 6.0f) || goalTime > 12.0f;
    case Task::Drop:
      // Empty hands are tested first, so FoodKind cannot be -1 when HasRoomFor is asked. A full
      // table ends the task only after the first second.
      return Food() == 0 || table == nullptr ||
             (goalTime > 1.0f && !HasRoomFor(*table, FoodKind()));
    case Task::TakeBoxes:
      if (p.boxOnhandCount >= p.maxBoxOnhandCount) return true;
      // Food left on the table keeps the player waiting even when no box is out and nothing is
      // being packed, since it may still become a box.
      return table == nullptr || (table->boxOnTableCount == 0 && !table->isPacking &&
                                  !table->HasFood() && goalTime > 0.5f);
    case Task::Window:
      // A counter without room must be seen after the first half second to end the task; running
      // out of boxes ends it at any time.
      return p.boxOnhandCount == 0 || (!CounterHasRoom() && goalTime > 0.5f);
    case Task::Scooter:
      return p.boxOnhandCount == 0 || (!IsScooterParked() && goalTime > 0.5f);
    case Task::WindowPile:
      // The pile tasks have no time limit: they last until the stored money is 0 or the view is
      // gone.
      return game::DriveThrowView::instance == nullptr ||
             game::DriveThrowView::instance->moneyStored == 0;
    case Task::ScooterPile:
      return game::ScooterView::instance == nullptr ||
             game::ScooterView::instance->moneyStored == 0;
  }
  // The switch has no default, so a Task value added without a case would count as finished at
  // once.
  return true;
}

}  // namespace app
