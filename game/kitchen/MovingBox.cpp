// The box flight: straight at its hand slot, handed over at the hand zone.
#include "game/kitchen/MovingBox.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/frame/SlotStack.h"
#include "game/kitchen/FlightSteps.h"

namespace game {

// Sends a box to the cook's first free box slot. OnEnable fixes the slot and raises the cook's
// isBoxMoving, Update flies, and entering a FoodCover collider passes control to
// FlightSteps::LandBox, which clears that flag.
void MovingBox::OnEnable() {
  playerView = PLayerView::instance;
  hasLanded_ = false;
  if (!playerView) return;
  targetBox = playerView->boxOnhandCount;
  playerView->isBoxMoving = true;
}

void MovingBox::Update() {
  if (!playerView || hasLanded_) return;
  FlightSteps::FlyToward(gameObject(), SlotAt(playerView->boxDummys, targetBox),
                         FlightSteps::kBoxSpeed, scene().deltaTime());
}

void MovingBox::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "FoodCover" || hasLanded_) return;
  // Set before the hand-over, so a second FoodCover contact cannot count the box twice.
  hasLanded_ = true;
  if (!playerView) {
    FlightSteps::EndFlight(*this);
    return;
  }
  FlightSteps::LandBox(*this, *playerView);
}

}  // namespace game
