// The queue's stop zones.
#include "game/delivery/CarDetector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/delivery/CarView.h"

namespace game {

void CarDetector::Stop(engine::Collider& other) {
  if (other.gameObject().tag != "Car") return;
  CarView* car = other.gameObject().GetComponent<CarView>();
  const engine::GameObject* owner = gameObject().parent();
  if (car == nullptr || &car->gameObject() == owner) return;
  // Only a standing car holds the one behind. A car resumed inside the zone of the car in
  // front, which sets off at the same moment, drives on behind it; stopping it there would
  // leave it standing for good, as nothing resumes it later. Should the front car stop again,
  // the one behind, still inside, stops with it.
  const CarView* front = owner != nullptr ? owner->GetComponent<CarView>() : nullptr;
  if (front != nullptr && !front->isStanding()) return;
  car->StopCar();
}

}  // namespace game
