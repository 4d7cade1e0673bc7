// Measures how long the scene has been played and reports it on pause, resume and quit; gives
// the one haptic tick of every pickup, drop, purchase and upgrade.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Haptics;
}

namespace game {

class GameController : public engine::Component {
 public:
  float startTime = 0.0f;  // seconds since application start when this scene started
  float endTime = 0.0f;    // seconds since application start of the latest pause or quit

  // The device's haptics; the application provides it (null: no device).
  static inline engine::Haptics* haptics = nullptr;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Describe(engine::Inspector& out) const override;

  // One short tick unless the player switched haptics off; the switch is read on every call.
  void PlayHaptic();

 private:
  void ReportPlayTime();
};

}  // namespace game
