// The stop zone behind a car: the next car that drives into it stops and waits in the queue.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CarDetector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
