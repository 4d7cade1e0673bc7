// A one-time money pickup: the cook walks in, its bills fly to the cook and shrink away, the
// balance grows by 200 and the pickup is gone.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class TutorialMoney : public engine::Component {
 public:
  static constexpr int kAmount = 200;
  static constexpr float kFlightSeconds = 0.3f;

  std::vector<engine::Ref<engine::GameObject>> money;  // the pickup's bills
  std::string moneyPrefab;                             // a flying bill

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool isTaken_ = false;  // the destroy lands at the end of the frame
};

}  // namespace game
