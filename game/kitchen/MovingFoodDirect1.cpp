// The burger flight (direct): straight at its hand slot, handed over at the hand zone.
#include "game/kitchen/MovingFoodDirect1.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/kitchen/FlightSteps.h"

namespace game {

// Aims a burger at the slot matching the burger count at Start, flies until it enters a FoodCover
// collider, then lands once.
void MovingFoodDirect1::Start() {
  playerView = PLayerView::instance;
  hasLanded_ = false;
  if (playerView) targetBox = FlightSteps::OnHand(*playerView, 0);
}

void MovingFoodDirect1::Update() {
  if (!playerView || hasLanded_) return;
  FlightSteps::FlyToward(gameObject(), FlightSteps::HandSlot(*playerView, 0, targetBox),
                         FlightSteps::kFoodSpeed, scene().deltaTime());
}

void MovingFoodDirect1::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "FoodCover" || hasLanded_) return;
  hasLanded_ = true;
  if (!playerView) {
    FlightSteps::EndFlight(*this);
    return;
  }
  // Passing true skips the sparkle and the fetch of another burger; the count, the flags and the
  // full-hand restart of an idle burger machine still apply.
  FlightSteps::LandFood(*this, *playerView, 0, targetBox, true);
}

}  // namespace game
