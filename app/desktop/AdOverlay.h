// The stand-in ad network on the desktop: a full-screen ad as an overlay with Watch and Close
// buttons, and the banner as a black strip along the bottom of the window.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SimulatedAdNetwork;
}

namespace app::desktop {

class AdOverlay {
 public:
  static constexpr float kBannerHeight = 50.0f;  // window points

  // Adds the banner strip and the overlay (when an ad is up) to ImGui's foreground draw list;
  // drawn after the HUD so it covers it.
  static void Draw(const engine::SimulatedAdNetwork& network, engine::Vec2 screen);
  // A mouse press at `point`: while an ad is up it never reaches the game; it presses Watch or
  // Close when it lands on one. Returns whether the overlay took the press.
  static bool Press(engine::SimulatedAdNetwork& network, engine::Vec2 screen, engine::Vec2 point);

 private:
  struct Box {
    engine::Vec2 min, max;
    bool Holds(engine::Vec2 p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
  };
  static Box WatchBox(engine::Vec2 screen);
  static Box CloseBox(engine::Vec2 screen);
};

}  // namespace app::desktop
