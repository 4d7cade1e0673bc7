// Where a HUD element sits on the screen: anchor, offset, size and pivot in reference pixels.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Screen-space placement of a HUD object, in the pixels of UiSystem::referenceSize (1920x1080),
// scaled to the window. Fractions run from the bottom-left (0, 0) to the top-right (1, 1) and
// offsets grow right and up. The anchor is a point of the parent's rect (the nearest ancestor
// placed by a UiRect) or of the screen; the pivot is the point of this rect placed there. The
// object's local scale scales the rect about its pivot, and its children with it.
//
// A world-space rect (money pop-ups, "Max" signs, order bubbles) ignores the anchor: its pivot
// sits where the main camera projects the object's world position, plus anchoredPosition.
class UiRect : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};      // fraction of the parent rect [Limit: 0..1]
  Vec2 anchoredPosition{0.0f};  // pivot offset from the anchor, reference pixels
  Vec2 size{100.0f, 100.0f};    // reference pixels [Limit: >= 0]
  Vec2 pivot{0.5f, 0.5f};       // fraction of this rect [Limit: 0..1]
  bool isWorldSpace = false;
  // Turn about the rect's centre in degrees, counter-clockwise on screen; only drawing reads it
  // (layout, clicks and children ignore it).
  float rotation = 0.0f;

  void Describe(Inspector& out) const override {
    out.Field("anchoredPosition", Vec3{anchoredPosition, 0.0f});
    out.Field("size", Vec3{size, 0.0f});
    out.Field("isWorldSpace", isWorldSpace);
    if (rotation != 0.0f) out.Field("rotation", rotation);
  }
};

}  // namespace engine
