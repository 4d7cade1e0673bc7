// The money-stack pickup: an amount drawn from the tables open at start, shown over the stack
// and offered when the cook stands on it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace game {

class MoneyStackView : public engine::Component {
 public:
  // The amount band of each count of tables open at start: [minAmount, endAmount).
  struct Band {
    int maxTables;
    int minAmount;
    int endAmount;
  };
  static constexpr Band kBands[] = {{3, 1000, 1300}, {5, 1200, 1800}, {7, 2000, 3000}};

  engine::Ref<engine::UiLabel> totalMoneyText;
  int moneyStored = 0;

  void Start() override { DrawAmount(); }
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  // Draws a new amount, shows it and copies it into the money panel.
  void DrawAmount();

 private:
  bool staying = false;
};

}  // namespace game
