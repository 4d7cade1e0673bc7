// Knows every dining table: the eat-speed boost, the leave effects, and the short walk-through
// window of the two group tables that open in the customers' way.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TableController : public engine::Component {
 public:
  static constexpr float kColliderOffSeconds = 1.5f;  // a bought table 3 or 4 lets the cook out

  bool isEatSpeedUpActivated = false;  // the pause between two eaten items is shortened
  std::vector<engine::Ref<engine::GameObject>> tables;  // table 1 .. table 7, in order
  std::vector<std::string> effects;                     // pool templates of the leave effects

  void Describe(engine::Inspector& out) const override;

  void DisableTable3Collider();
  void DisableTable4Collider();
  void EnableTable3Collider();
  void EnableTable4Collider();
  void OnEatBoostActivate();
  void OnEatBoostDeactivate();

 private:
  void SetTableCollider(std::size_t index, bool enabled);
};

}  // namespace game
