// The waiter roster: the four waiter slots and the tables' walk targets; shows as many waiters
// as have been hired.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class WaiterController : public engine::Component {
 public:
  static constexpr int kSlots = 4;

  engine::Ref<engine::GameObject> waiter1;
  engine::Ref<engine::GameObject> waiter2;
  engine::Ref<engine::GameObject> waiter3;
  engine::Ref<engine::GameObject> waiter4;
  std::vector<engine::Ref<engine::GameObject>> tablePoints;  // table 1 .. table 7

  void Start() override;
  void Describe(engine::Inspector& out) const override;

  // Waiter slot 1 .. 4; null outside.
  engine::GameObject* Waiter(int slot) const;
};

}  // namespace game
