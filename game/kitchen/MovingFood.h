// A self-propelled burger flying at the cook's hand; it takes its burger slot every time it is
// enabled (each reuse).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/PLayerView.h"

namespace game {

class MovingFood : public engine::Component {
 public:
  engine::Ref<PLayerView> playerView;
  int targetBox = 0;  // the hand slot it flies to

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool hasLanded_ = false;
};

}  // namespace game
