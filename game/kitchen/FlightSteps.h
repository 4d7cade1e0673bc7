// The steps the self-propelled food and box flights share: flying at a hand slot, the hand-over
// when they touch the cook's hand zone, and leaving the flight.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class PLayerView;

struct FlightSteps {
  static constexpr float kFoodSpeed = 35.0f;
  static constexpr float kBoxSpeed = 45.0f;

  // Moves `self` straight at `target` by speed x frame time, stopping exactly on it.
  static void FlyToward(engine::GameObject& self, const engine::GameObject* target, float speed,
                        float deltaTime);
  // The hand slot of `kind` (0 burger, 1 fries, 2 coke) at `index`, or null.
  static engine::GameObject* HandSlot(const PLayerView& cook, int kind, int index);
  static int& OnHand(PLayerView& cook, int kind);
  // One food item of `kind` lands in the hand. A direct flight adds no sparkle and does not
  // fetch the next item. A full hand takes nothing.
  static void LandFood(engine::Component& flight, PLayerView& cook, int kind, int targetBox,
                       bool isDirect);
  // One packed box lands in the hand and the cook's next pickup follows.
  static void LandBox(engine::Component& flight, PLayerView& cook);
  // Back to the pool with the flight script taken off, so a reused object flies no more.
  static void EndFlight(engine::Component& flight);
};

}  // namespace game
