// The floating stick, read from the scene's input.
#include "engine/ui/Joystick.h"

#include "engine/scene/Scene.h"

namespace engine {

float Joystick::Horizontal() const {
  return scene().input().Horizontal();
}

float Joystick::Vertical() const {
  return scene().input().Vertical();
}

bool Joystick::isHeld() const {
  return scene().input().stickActive();
}

Vec2 Joystick::center() const {
  return scene().input().stickCenter();
}

Vec2 Joystick::knob() const {
  return scene().input().stickKnob();
}

}  // namespace engine
