// The tutorial arrow's bob.
#include "game/tutorial/IndicatorEffect.h"

#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

namespace game {

// Start fixes both ends once, then MoveUp and MoveDown each schedule the other when their tween
// completes; because the ends are absolute positions, the bob does not drift.
void IndicatorEffect::Start() {
  originPos = gameObject().position();
  // From an origin at height 2, the arrow swings between 2 and 2.5.
  targetPos = originPos + engine::Vec3{0.0f, kHeight, 0.0f};
  Invoke(&IndicatorEffect::MoveUp, 0.0f);
}

void IndicatorEffect::MoveUp() {
  scene()
      .tweens()
      .DoMove(gameObject(), targetPos, kHalfCycle)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this] { Invoke(&IndicatorEffect::MoveDown, 0.0f); });
}

void IndicatorEffect::MoveDown() {
  scene()
      .tweens()
      .DoMove(gameObject(), originPos, kHalfCycle)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this] { Invoke(&IndicatorEffect::MoveUp, 0.0f); });
}

void IndicatorEffect::Describe(engine::Inspector& out) const {
  out.Field("originPos", originPos);
}

}  // namespace game
