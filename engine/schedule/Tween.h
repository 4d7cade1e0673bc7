// Tweens on positions, rotations, scales, HUD fill and opacity and the camera size.
#pragma once

namespace engine {

class Scene;

class TweenManager {
 public:
  explicit TweenManager(Scene& scene) : scene_(scene) {}
  void Update(float deltaTime) { (void)deltaTime; }

 private:
  [[maybe_unused]] Scene& scene_;
};

}  // namespace engine
