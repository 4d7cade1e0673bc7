// Navigation mesh and the agents that walk on it.
#pragma once

namespace engine {

class Scene;

class NavWorld {
 public:
  explicit NavWorld(Scene& scene) : scene_(scene) {}
  void Update(float deltaTime) { (void)deltaTime; }

 private:
  [[maybe_unused]] Scene& scene_;
};

}  // namespace engine
