// The entrance gate's swing.
#include "game/dining/GateView.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

namespace game {

// Swings two gate wings open when a Player or Customer collider enters and shuts them after a
// delay. Start records each wing's local rotation, so the wings must stand closed at that moment:
// CloseGate turns them back to exactly those poses. Both directions go through Swing, which
// replaces a turn still running.
void GateView::Start() {
  if (firstPart) firstOrgPos = firstPart->localRotation();
  if (secondPart) secondOrgPos = secondPart->localRotation();
}

void GateView::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag != "Player" && tag != "Customer") return;
  OpenGate();
  Invoke(&GateView::CloseGate, kCloseAfter);
}

void GateView::OpenGate() {
  Swing(firstPart, kFirstOpen);
  Swing(secondPart, kSecondOpen);
}

void GateView::CloseGate() {
  Swing(firstPart, engine::ToEulerDegrees(firstOrgPos));
  Swing(secondPart, engine::ToEulerDegrees(secondOrgPos));
}

void GateView::Swing(engine::GameObject* wing, engine::Vec3 localEuler) {
  // An unassigned wing is skipped, so the other one still swings.
  if (wing == nullptr) return;
  // The newer swing takes over from wherever the older one had got to.
  scene().tweens().KillAll(*wing);
  scene().tweens().DoLocalRotate(*wing, localEuler, kSwingSeconds);
}

void GateView::Describe(engine::Inspector& out) const {
  if (firstPart) out.Field("firstPartRotation", firstPart->localEulerAngles());
  if (secondPart) out.Field("secondPartRotation", secondPart->localEulerAngles());
}

}  // namespace game
