// The queue's stop zones.
#include "game/delivery/CarDetector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/delivery/CarView.h"

namespace game {
namespace {

CarView* CarOf(const engine::Collider& other) {
  if (other.gameObject().tag != "Car") return nullptr;
  return other.gameObject().GetComponent<CarView>();
}

}  // namespace

void CarDetector::OnTriggerEnter(engine::Collider& other) {
  CarView* car = CarOf(other);
  // A car never stops in its own detector, nor again in the one it was resumed inside.
  if (car == nullptr || &car->gameObject() == gameObject().parent()) return;
  if (car->stoppedBy.get() == this) return;
  car->StopCar();
  car->stoppedBy = this;
}

void CarDetector::OnTriggerExit(engine::Collider& other) {
  CarView* car = CarOf(other);
  if (car == nullptr || car->stoppedBy.get() != this) return;
  // Switching the collider off on stopping also reports an exit; only a real one clears it.
  if (car->bodyCollider() != nullptr && car->bodyCollider()->enabled()) car->stoppedBy.Reset();
}

}  // namespace game
