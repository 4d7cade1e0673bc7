// The floating on-screen stick as scripts see it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Reads the scene's input: the floating stick, the keyboard or a scripted source, whichever
// Input gives precedence. Axes are in [-1, 1]; up on screen is positive Vertical.
class Joystick : public Component {
 public:
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return Vec2{Horizontal(), Vertical()}; }
  // For drawing the stick while it is held: where it appeared (screen pixels) and the knob's
  // offset from there as a fraction of Input::stickRadius, y up.
  bool isHeld() const;
  Vec2 center() const;
  Vec2 knob() const;
};

}  // namespace engine
