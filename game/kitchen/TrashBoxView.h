// The trash box: the cook throws carried trash into it, and its first visit closes the opening
// lessons and opens the way to the second table.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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

  std::string trashPrefab;                       // pool template of one flying trash piece
  engine::Ref<engine::GameObject> destroyPoint;  // where thrown trash lands inside the box

  ~TrashBoxView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnTriggerEnter(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

 private:
  // The once-only end of the opening lessons.
  void FirstCleaning();
};

}  // namespace game
