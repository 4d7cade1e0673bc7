// The drive-thru counters of a run.
#include "app/headless/DeliveryWatch.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/ScooterView.h"
#include "game/frame/Controller.h"

namespace app {

// Turns frame-by-frame snapshots into running totals: Poll compares the present state with what
// the previous poll remembered and counts the changes. Attach has to come first, since it collects
// the tables and takes their present box counts as the baseline, so boxes already stacked are not
// counted as packed.
void DeliveryWatch::Attach(engine::Scene& scene) {
  tables_.clear();
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (auto* t = o.GetComponent<game::PackagingView>()) tables_.emplace_back(t);
  });
  lastBoxes_.assign(tables_.size(), 0);
  for (std::size_t i = 0; i < tables_.size(); ++i) lastBoxes_[i] = tables_[i]->boxOnTableCount;
}

void DeliveryWatch::Poll() {
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const game::PackagingView* t = tables_[i];
    if (t == nullptr) continue;
    // Boxes leave the stack one at a time as the cook takes them, so a rise is a packed box.
    if (t->boxOnTableCount > lastBoxes_[i]) boxesPacked_ += t->boxOnTableCount - lastBoxes_[i];
    lastBoxes_[i] = t->boxOnTableCount;
  }
  const game::Controller* hub = game::Controller::instance;
  const game::CarsController* cars = hub != nullptr ? hub->carsController : nullptr;
  game::CarView* now = cars != nullptr ? cars->CurrentCar() : nullptr;
  const game::CarView* before = carAtWindow_;
  // Judged when the current car changes, and counted only with its order full; one that goes short
  // adds nothing.
  if (before != nullptr && now != before && before->boxCollected >= before->totalOrder) {
    ++carsServed_;
  }
  carAtWindow_ = now;
  if (const game::ScooterView* scooter = game::ScooterView::instance) {
    const bool isParked = scooter->isParked();
    // Just the change from parked to away counts, so a trip of many frames adds one.
    if (wasScooterParked_ && !isParked) ++scooterTrips_;
    wasScooterParked_ = isParked;
  }
}

}  // namespace app
