// Draws the scene's HUD model with Dear ImGui: labels, images, buttons, sliders and the stick.
#pragma once

struct ImFont;

namespace engine {
class Scene;
}

namespace app::desktop {

// Reads only: every shape it draws is a visible HUD element of the scene (or the joystick the
// input layer shows), laid out by UiSystem in window points.
class Hud {
 public:
  // Loads the HUD font into ImGui's atlas; falls back to ImGui's own font when it is missing.
  void LoadFont();
  // Adds the HUD to ImGui's foreground draw list of the current ImGui frame.
  void Draw(engine::Scene& scene) const;

 private:
  ImFont* font_ = nullptr;
  float fontPixels_ = 13.0f;  // size the atlas was baked at [Limit: > 0]
};

}  // namespace app::desktop
