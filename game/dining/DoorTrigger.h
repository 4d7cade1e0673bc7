// An office door: swings open while the cook stands in its doorway, closes when the cook leaves.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Follows the cook alone; customers and waiters never open it.
class DoorTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> door;            // the door leaf
  engine::Vec3 targetRotation{0.0f, 90.0f, 0.0f};  // open, world Euler degrees
  engine::Vec3 origin{0.0f, 0.0f, 0.0f};           // closed, world Euler degrees

  static constexpr float kSwingSeconds = 1.0f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

 private:
  void TurnTo(engine::Vec3 euler);
};

}  // namespace game
