// Makes a tutorial arrow bob up and down over its target.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Bobs between its world position at first show and 0.5 above it, 0.3 s each way, for as long
// as the object exists (the loop goes on while the arrow is hidden).
class IndicatorEffect : public engine::Component {
 public:
  static constexpr float kHeight = 0.5f;
  static constexpr float kHalfCycle = 0.3f;

  void Start() override;
  void Describe(engine::Inspector& out) const override;

  void MoveUp();    // also the delayed call "MoveUp"
  void MoveDown();  // also the delayed call "MoveDown"

 private:
  engine::Vec3 originPos{0.0f};
  engine::Vec3 targetPos{0.0f};
};

}  // namespace game
