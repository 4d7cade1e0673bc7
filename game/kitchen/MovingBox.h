// A self-propelled packed box flying at the cook's hand; while it flies the cook hands no box
// to the scooter or the window.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/PLayerView.h"

namespace game {

class MovingBox : public engine::Component {
 public:
  engine::Ref<PLayerView> playerView;
  int targetBox = 0;  // the hand box slot it flies to

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool hasLanded_ = false;
};

}  // namespace game
