// Lets short-lived copies of a template rise from a spot (the fountain's bubbles).
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// While enabled and shown: one instance a second near the spawner, each gone 10 s later, so
// about ten exist at once. Instances come from the template's pool and go back to it, which
// looks the same as creating and destroying them and allocates nothing while it runs.
class PrefabSpawner : public engine::Component {
 public:
  std::string prefab;  // template name; empty or unknown spawns nothing

  static constexpr float kInterval = 1.0f;
  static constexpr float kLifetime = 10.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(engine::Inspector& out) const override;

  int aliveCount() const;

 private:
  engine::Routine Spawning();
  void SpawnOne();

  engine::RoutineId spawning_{};
  bool isSpawning_ = false;
};

}  // namespace game
