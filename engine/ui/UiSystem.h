// The HUD model: buttons, labels, images, sliders and panels live in the scene.
#pragma once

#include <string_view>

namespace engine {

class Scene;

class UiSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}
  // Clicks the shown, clickable button of that object name; false when there is none.
  bool Click(std::string_view buttonName) {
    (void)buttonName;
    return false;
  }

 private:
  [[maybe_unused]] Scene& scene_;
};

}  // namespace engine
