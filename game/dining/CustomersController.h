// Sends groups of customers to the tables, from the customer pool or, once the cash counter is
// open, from its waiting line.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class BezierPath;
class GameObject;
}  // namespace engine

namespace game {

class CustomersController : public engine::Component {
 public:
  static constexpr float kGroupInterval = 0.5f;  // seconds between two customers of a group

  engine::Ref<engine::BezierPath> counterPath;
  engine::Ref<engine::GameObject> specialCustomer;
  std::string custmersPrefab;  // pool template of a customer
  engine::Ref<engine::GameObject> customerInatancePos;
  engine::Ref<engine::GameObject> destroyPos;
  int totalCustomerInstantiated = 0;
  int moneyTransfared = 0;

  void Describe(engine::Inspector& out) const override;

  // Sends `customerCount` customers to `targetTable`, walking to `destination`. Runs as a routine
  // of whoever starts it (a table, the cook, a waiter): start it with that script's
  // StartCoroutine.
  engine::Routine InstantiateCustomers(int customerCount, engine::Vec3 destination,
                                       engine::Ref<engine::GameObject> targetTable);
  void EatFoodBySpecialCustomer();
};

}  // namespace game
