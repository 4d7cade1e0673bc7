// The stop zone behind a car: the next car that drives into it while that car stands stops and
// waits in the queue.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CarDetector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { Stop(other); }
  void OnTriggerStay(engine::Collider& other) override { Stop(other); }

 private:
  void Stop(engine::Collider& other);
};

}  // namespace game
