// The HUD finger's pulse.
#include "game/tutorial/FingerAnimation.h"

#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

namespace game {

void FingerAnimation::Start() {
  PopUp();
}

void FingerAnimation::PopUp() {
  // A swing due in the same frame as the end of the last one takes over from it.
  scene().tweens().KillAll(gameObject());
  scene().tweens().DoScale(gameObject(), popUpvalue, kUpSeconds);
  Invoke(&FingerAnimation::PopDown, kUpSeconds);
}

void FingerAnimation::PopDown() {
  scene().tweens().KillAll(gameObject());
  scene().tweens().DoScale(gameObject(), popDownvalue, kDownSeconds);
  Invoke(&FingerAnimation::PopUp, kDownSeconds);
}

}  // namespace game
