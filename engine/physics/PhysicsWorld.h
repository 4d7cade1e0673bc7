// Floor-plane physics: solid contacts and trigger zones on the x/z plane.
#pragma once

namespace engine {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  // One fixed step: push moved objects to bodies, step, pull bodies back, deliver events.
  void Step(float deltaTime) { (void)deltaTime; }

 private:
  [[maybe_unused]] Scene& scene_;
};

}  // namespace engine
