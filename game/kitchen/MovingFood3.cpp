// The coke flight: straight at its hand slot, handed over at the hand zone.
#include "game/kitchen/MovingFood3.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/kitchen/FlightSteps.h"

namespace game {

// Takes the current coke count as its slot in Start, steers there each frame and lands through
// FlightSteps::LandFood on entering a FoodCover collider. The slot is only an aim: the landing
// fills whichever is next by then.
void MovingFood3::Start() {
  playerView = PLayerView::instance;
  hasLanded_ = false;
  if (playerView) targetBox = FlightSteps::OnHand(*playerView, 2);
}

void MovingFood3::Update() {
  if (!playerView || hasLanded_) return;
  FlightSteps::FlyToward(gameObject(), FlightSteps::HandSlot(*playerView, 2, targetBox),
                         FlightSteps::kFoodSpeed, scene().deltaTime());
}

void MovingFood3::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "FoodCover" || hasLanded_) return;
  hasLanded_ = true;
  if (!playerView) {
    // With no cook to credit, the object simply leaves the flight.
    FlightSteps::EndFlight(*this);
    return;
  }
  FlightSteps::LandFood(*this, *playerView, 2, targetBox, false);
}

}  // namespace game
