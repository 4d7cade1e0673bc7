// The office door's swing.
#include "game/dining/DoorTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

namespace game {

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == "Player") TurnTo(targetRotation);
}

void DoorTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag == "Player") TurnTo(origin);
}

void DoorTrigger::TurnTo(engine::Vec3 euler) {
  if (!door) return;
  // The newer swing takes over from wherever the older one had got to.
  scene().tweens().KillAll(*door);
  scene().tweens().DoRotate(*door, euler, kSwingSeconds);
}

void DoorTrigger::Describe(engine::Inspector& out) const {
  if (door) out.Field("doorRotation", door->eulerAngles());
}

}  // namespace game
