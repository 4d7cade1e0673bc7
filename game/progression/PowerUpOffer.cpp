// Shared power-up offer steps.
#include "game/progression/PowerUpOffer.h"

#include <functional>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/ui/UiButton.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"

namespace game::powerup {

// Decides when a pickup may open its offer and animates the panels that show it. The caller owns
// the `staying` flag: ShouldOffer sets it on the first accepted contact and OnLeave clears it. A
// cook who is still running leaves it unset, so stopping later inside the zone still opens the
// offer.
bool ShouldOffer(bool& staying, const engine::Collider& other) {
  if (other.gameObject().tag != "Player" || staying) return false;
  if (GlobalData::instance == nullptr || GlobalData::instance->isRunning) return false;
  staying = true;
  return true;
}

void OnLeave(bool& staying, const engine::Collider& other) {
  if (other.gameObject().tag == "Player") staying = false;
}

void PopIn(engine::GameObject& panel) {
  engine::Scene& s = panel.scene();
  // A PopOut still under way would hide the panel in its completion, so it is dropped before the
  // panel is shown again.
  s.tweens().KillAll(panel);
  panel.SetLocalScale(engine::Vec3{0.0f});
  panel.SetActive(true);
  s.tweens().DoScale(panel, 1.0f, kPanelSeconds).SetEase(engine::Ease::OutBack);
}

void PopOut(engine::GameObject& panel) {
  engine::Scene& s = panel.scene();
  s.tweens().KillAll(panel);
  engine::GameObject* target = &panel;
  // The panel stays active until the shrink ends, so its buttons can still fire for kPanelSeconds;
  // the panels guard against that with their own open flag.
  s.tweens().DoScale(panel, 0.0f, kPanelSeconds).SetEase(engine::Ease::InBack).OnComplete([target] {
    target->SetActive(false);
  });
}

void Bind(engine::UiButton* button, std::function<void()> handler) {
  if (button != nullptr) button->onClick.AddListener(std::move(handler));
}

PowerUpsController* Rotation() {
  return Controller::instance ? Controller::instance->powerUpsController : nullptr;
}

}  // namespace game::powerup
