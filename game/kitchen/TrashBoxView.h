// The trash box: the cook throws carried trash into it, and its first visit closes the opening
// lessons and opens the way to the second table.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Starts the cook's disposal whenever the cook walks into the box's zone; holds the trash template
// and landing point that every trash flight (cook and waiters) uses.
class TrashBoxView : public engine::Component {
 public:
  static inline TrashBoxView* instance = nullptr;

  std::string trashPrefab;                     // pool template of one flying trash piece
  engine::GameObject* destroyPoint = nullptr;  // where thrown trash lands inside the box

  ~TrashBoxView() override;
  void Awake() override { instance = this; }
  void OnTriggerEnter(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

 private:
  // The once-only end of the opening lessons.
  void FirstCleaning();
};

}  // namespace game
