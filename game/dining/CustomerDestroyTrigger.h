// The exit body: any customer that touches it goes back to the customer pool.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CustomerDestroyTrigger : public engine::Component {
 public:
  void OnCollisionEnter(engine::Collider& other) override;
  // A customer's body is a zone, so touching this body arrives as a zone event.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Remove(engine::Collider& other);
};

}  // namespace game
