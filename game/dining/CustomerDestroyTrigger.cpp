// Returns customers that reach the exit body to the pool.
#include "game/dining/CustomerDestroyTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"

namespace game {

void CustomerDestroyTrigger::OnCollisionEnter(engine::Collider& other) {
  Remove(other);
}

void CustomerDestroyTrigger::OnTriggerEnter(engine::Collider& other) {
  Remove(other);
}

void CustomerDestroyTrigger::Remove(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  if (body.tag != "Customer") return;
  scene().pools().Return(body);
}

}  // namespace game
