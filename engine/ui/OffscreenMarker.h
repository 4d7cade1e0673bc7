// An edge arrow for its object: while switched on and the object is off screen, the front end
// draws an arrow on the screen edge pointing at it. Switched off it waits; removed, it is gone
// for good and switching it on again does nothing.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class OffscreenMarker : public Component {
 public:
  enum class State { Off, On, Removed };

  // How far inside the view's edge the arrow sits, in viewport units [Limit: 0..0.5).
  float edgeMargin = 0.05f;

  void SetOn(bool on);
  void Remove();
  State state() const { return state_; }
  static std::string_view StateName(State state);

  // True when the object lies outside the main camera's view (an edge counts as outside).
  bool IsOffScreen() const;
  // On, shown and off screen: the front end draws the arrow.
  bool IsShowingArrow() const;
  // Where the arrow sits, in viewport units (0, 0 bottom-left), on the line from the view's
  // centre toward the object; and the direction it points, in viewport space.
  Vec2 EdgePoint() const;
  Vec2 Direction() const;

  void Describe(Inspector& out) const override;

 private:
  Vec3 Viewport() const;
  State state_ = State::Off;
};

}  // namespace engine
