// Draws the scene's HUD model with Dear ImGui: labels, images, buttons, sliders and the stick.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"

struct ImFont;
struct ImDrawList;

namespace engine {
class Scene;
}

namespace app::desktop {

// Reads only: every shape it draws is a visible HUD element of the scene (or the joystick the
// input layer shows), laid out by UiSystem in window points.
class Hud {
 public:
  // One element as drawn in the last frame, in window points (for the screenshot's layout).
  struct Drawn {
    std::string name;  // the object's path below the HUD
    engine::UiScreenRect rect;
    bool isWorld = false;  // anchored to a point of the scene (ring prices, "Max" signs)
  };

  // Loads the HUD font into ImGui's atlas; falls back to ImGui's own font when it is missing.
  void LoadFont();
  // Adds the HUD to ImGui's foreground draw list of the current ImGui frame.
  void Draw(engine::Scene& scene);
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // Off by default: the window does not build names every frame; screenshots switch it on.
  void SetRecording(bool isOn) { isRecording_ = isOn; }

 private:
  void DrawStarBadge(engine::Scene& scene, ImDrawList& list);

  ImFont* font_ = nullptr;
  float fontPixels_ = 13.0f;  // size the atlas was baked at [Limit: > 0]
  bool isRecording_ = false;
  std::vector<Drawn> drawn_;
  std::vector<engine::UiScreenRect> topBand_;  // screen-anchored rects world labels keep out of
};

}  // namespace app::desktop
