// A direct self-propelled coke flying at the cook's hand; it takes its coke slot at its first start
// only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/PLayerView.h"

namespace game {

class MovingFoodDirect3 : public engine::Component {
 public:
  engine::Ref<PLayerView> playerView;
  int targetBox = 0;  // the hand slot it flies to

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool hasLanded_ = false;
};

}  // namespace game
