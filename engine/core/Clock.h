// Simulated time of one scene: advanced only by the frame loop, never read from the wall clock.
#pragma once

namespace engine {

struct Clock {
  static constexpr float kFixedDeltaTime = 0.02f;

  float time = 0.0f;          // seconds since the scene began, at the start of this frame
  float deltaTime = 0.0f;     // length of the current frame
  float fixedTime = 0.0f;     // time of the current physics step
  float sinceStartup = 0.0f;  // seconds since the application started (equals time here)
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
