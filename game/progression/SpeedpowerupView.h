// The speed pickup: offered when the cook stands on it.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class SpeedpowerupView : public engine::Component {
 public:
  void OnEnable() override { staying = false; }
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool staying = false;
};

}  // namespace game
