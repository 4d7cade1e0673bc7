// Star awards, the star slider and the boost offer cycle.
#include "game/progression/InGamePannelView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "game/dining/TableController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/presentation/SliderView.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {
namespace {

// Drives two separate flows on the in-game panel: the star award and the cycle of boost offers. An
// award spawns pooled stars that grow, wait and go back to the pool, while a parallel coroutine
// raises the star slider and its saved value. The offers form a chain of delayed calls in which
// each step schedules the next, alternating profit and eat. Tapping an offer cancels that chain,
// starts the boost with its bar and caption, and restarts the chain at the other offer.
void HookClick(engine::GameObject* object, std::function<void()> listener) {
  if (object == nullptr) return;
  if (auto* button = object->GetComponent<engine::UiButton>()) {
    button->onClick.AddListener(std::move(listener));
  }
}

const UiController* Hud() {
  return Controller::instance != nullptr ? Controller::instance->uiController : nullptr;
}

}  // namespace

void InGamePannelView::Start() {
  HookClick(profitSpeedUpButton, [this] { ProfitSpeedUpButton(); });
  HookClick(eatSpeedUpButton, [this] { EatSpeedUpButton(); });
  if (starSlider != nullptr) {
    if (auto* bar = starSlider->GetComponent<engine::UiSlider>()) {
      // The bar starts from the saved value, so progress from an earlier session is in place
      // before the first award.
      bar->SetValue(GetStarSliderValue());
    }
  }
  // An offer the scene shows at start times out like any other; with none shown the cycle
  // begins as if after a pause.
  if (profitSpeedUpButton != nullptr && profitSpeedUpButton->activeSelf()) {
    Invoke(&InGamePannelView::CloseProfitSpeedUp, kOfferSeconds);
  } else if (eatSpeedUpButton != nullptr && eatSpeedUpButton->activeSelf()) {
    Invoke(&InGamePannelView::CloseEatSpeedUp, kOfferSeconds);
  } else {
    Invoke(&InGamePannelView::OpenProfitSpeedUp, boostIntervalTime);
  }
}

void InGamePannelView::InstanStars() {
  engine::Log::Line("Stars");
  StartCoroutine(loadStars());
}

// An absent value reads as 0, and so does one that is not finite, which keeps it out of both the
// slider and the next saved sum.
float InGamePannelView::GetStarSliderValue() const {
  return engine::SafeNumber::FiniteOr(scene().store().GetFloat(SaveKeys::kStarSliderValue, 0.0f),
                                      0.0f, "Saved \"StarSliderValue\"");
}

// Adds to the saved value instead of replacing it: with 28 saved, passing 14 stores 42.
void InGamePannelView::SetStarSliderValue(float value) {
  scene().store().SetFloat(SaveKeys::kStarSliderValue, GetStarSliderValue() + value);
}

engine::Routine InGamePannelView::loadStars() {
  // Runs beside the star loop, not before it. Its 1.5 second wait matches the first star's 0.3 of
  // growing, 0.2 of waiting and 1.0 of flight, so the slider rises about when that star lands.
  StartCoroutine(UpdateStarSlider());
  for (int i = 0; i < kStarsPerAward; ++i) {
    if (i > 0) co_await engine::Wait{0.1f};
    engine::GameObject* star = scene().pools().Spawn(
        starUi, gameObject().position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, &gameObject());
    // A failed spawn costs only this star; the loop goes on to the next.
    if (star == nullptr) continue;
    if (auto* rect = star->GetComponent<engine::UiRect>()) {
      // Every star appears at the panel's anchor and scatters from there.
      engine::Random& random = scene().random();
      rect->anchoredPosition = {random.Range(-kStarScatter, kStarScatter),
                                random.Range(-kStarScatter, kStarScatter)};
    }
    // Scaled to zero before it is activated, so the star is not seen at full size before it grows.
    // A reused star may still carry the scale of its last flight.
    star->SetLocalScale(engine::Vec3{0.0f});
    star->SetActive(true);
    scene()
        .tweens()
        .DoScale(*star, 1.0f, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, star] { StartCoroutine(MoveStar(star)); });
  }
}

engine::Routine InGamePannelView::MoveStar(engine::Ref<engine::GameObject> star) {
  co_await engine::Wait{0.2f};
  if (star == nullptr) co_return;  // destroyed while it waited
  auto* rect = star->GetComponent<engine::UiRect>();
  // Without a rect or a target there is no flight whose end could return the star, so it goes back
  // to the pool at once.
  if (rect == nullptr || starMovePos == nullptr) {
    scene().pools().Return(*star);
    co_return;
  }
  // The target is where starMovePos sits on screen, told in the star's own placement.
  engine::UiSystem& ui = scene().ui();
  const engine::Vec2 delta = ui.ScreenRect(*starMovePos).center() - ui.ScreenRect(*star).center();
  const float scale = ui.ScaleFactor();
  // Screen distances are divided by the UI scale to get placement units, and y changes sign
  // because it runs the opposite way there. At scale 2, a delta of (200, -100) becomes an offset
  // of (100, 50).
  const engine::Vec2 to = rect->anchoredPosition + engine::Vec2{delta.x, -delta.y} / scale;
  engine::TweenManager& tweens = scene().tweens();
  tweens.DoFloat(*star, rect->anchoredPosition.x, to.x, 1.0f)
      .SetEase(engine::Ease::InBack)
      .SetSnapping(true);
  engine::Scene* owner = &scene();
  // Both axes share one duration and one ease, so they end together. Only this tween has a
  // completion callback, so the star is returned once; the callback uses the scene and not the
  // panel.
  tweens.DoFloat(*star, rect->anchoredPosition.y, to.y, 1.0f)
      .SetEase(engine::Ease::InBack)
      .SetSnapping(true)
      .OnComplete([owner, landed = star.get()] { owner->pools().Return(*landed); });
}

void InGamePannelView::FadeStarSlider(float to) {
  if (starSlider == nullptr) return;
  if (auto* group = starSlider->GetComponent<engine::UiCanvasGroup>()) group->DoFade(to, 0.4f);
}

engine::Routine InGamePannelView::UpdateStarSlider() {
  engine::UiSlider* bar = starSlider ? starSlider->GetComponent<engine::UiSlider>() : nullptr;
  FadeStarSlider(1.0f);
  if (bar != nullptr) bar->SetValue(GetStarSliderValue());
  co_await engine::Wait{1.5f};
  const AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
  const int total = registry != nullptr ? registry->totalObjectToUnlock : 0;
  // Whole-number division gives each award an equal share and drops the remainder: 7 unlockables
  // give 14 each. A missing registry or a total of 0 gives 0 and avoids dividing by zero.
  const int share = total > 0 ? 100 / total : 0;
  engine::Log::Line(std::to_string(share));
  if (bar != nullptr) bar->SetValue(bar->value() + static_cast<float>(share));
  // The bar and the store each add the same share, because the bar's own value is never saved.
  SetStarSliderValue(static_cast<float>(share));
  StartCoroutine(DeactivateStarSlider());
}

engine::Routine InGamePannelView::DeactivateStarSlider() {
  // Leaves the raised bar in view for a second before it fades out.
  co_await engine::Wait{1.0f};
  FadeStarSlider(0.0f);
}

void InGamePannelView::OpenProfitSpeedUp() {
  if (profitSpeedUpButton != nullptr) profitSpeedUpButton->SetActive(true);
  // Scheduled even when the button is missing, so the cycle still reaches the next offer.
  Invoke(&InGamePannelView::CloseProfitSpeedUp, kOfferSeconds);
}

void InGamePannelView::CloseProfitSpeedUp() {
  if (profitSpeedUpButton != nullptr) profitSpeedUpButton->SetActive(false);
  Invoke(&InGamePannelView::OpenEatSpeedUp, boostIntervalTime);
}

void InGamePannelView::OpenEatSpeedUp() {
  if (eatSpeedUpButton != nullptr) eatSpeedUpButton->SetActive(true);
  Invoke(&InGamePannelView::CloseEatSpeedUp, kOfferSeconds);
}

void InGamePannelView::CloseEatSpeedUp() {
  if (eatSpeedUpButton != nullptr) eatSpeedUpButton->SetActive(false);
  // Leads back to the profit offer, which closes the loop.
  Invoke(&InGamePannelView::OpenProfitSpeedUp, boostIntervalTime);
}

void InGamePannelView::StartBoostUi(const engine::UiImage* icon, engine::GameObject* caption) {
  engine::TweenManager& tweens = scene().tweens();
  if (slider != nullptr) {
    tweens.DoScale(*slider, 1.0f, 0.1f);
    if (auto* bar = slider->GetComponent<SliderView>()) bar->StartSlider(icon);
  }
  if (caption != nullptr) {
    engine::Scene* owner = &scene();
    // The caption grows for half a second and then shrinks over two more, so it needs no separate
    // timer to hide it.
    tweens.DoScale(*caption, 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([owner, caption] {
          owner->tweens().DoScale(*caption, 0.0f, 2.0f).SetEase(engine::Ease::InBack);
        });
  }
}

void InGamePannelView::ProfitSpeedUpButton() {
  // Drops the pending close of this offer, which would otherwise start a second chain beside the
  // one scheduled below. It also drops a hide left from an earlier boost, which could shrink the
  // new bar too soon.
  CancelInvoke();
  if (profitSpeedUpButton != nullptr) profitSpeedUpButton->SetActive(false);
  const UiController* hud = Hud();
  StartBoostUi(hud != nullptr ? hud->profitBoostIcon : nullptr, profitText);
  if (Controller::instance != nullptr && Controller::instance->currencyController != nullptr) {
    Controller::instance->currencyController->OnProfitBoostActivate();
  }
  Invoke(&InGamePannelView::OpenEatSpeedUp, kNextOfferAfterTap);
  Invoke(&InGamePannelView::DeactivateSlider, boostActiveTime);
}

void InGamePannelView::EatSpeedUpButton() {
  if (eatSpeedUpButton != nullptr) eatSpeedUpButton->SetActive(false);
  // Has to come before the Invoke calls below, or it would cancel them as well.
  CancelInvoke();
  const UiController* hud = Hud();
  StartBoostUi(hud != nullptr ? hud->eatBoostIcon : nullptr, eatText);
  // The next offer is the other kind, so offers keep alternating after a tap as they do after a
  // timeout.
  Invoke(&InGamePannelView::OpenProfitSpeedUp, kNextOfferAfterTap);
  if (Controller::instance != nullptr && Controller::instance->tableController != nullptr) {
    Controller::instance->tableController->OnEatBoostActivate();
  }
  Invoke(&InGamePannelView::DeactivateSlider, boostActiveTime);
}

// Schedules no hide, unlike the boost taps: the shared bar stays until HideEffectBar is called or
// a DeactivateSlider still pending from a boost shrinks it.
void InGamePannelView::ShowEffectBar(const engine::UiImage* icon) {
  if (slider == nullptr) return;
  if (auto* bar = slider->GetComponent<SliderView>()) bar->StartSlider(icon);
  scene().tweens().DoScale(*slider, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}

void InGamePannelView::HideEffectBar() {
  if (slider == nullptr) return;
  scene().tweens().DoScale(*slider, 0.0f, 0.1f).SetEase(engine::Ease::InBack);
}

void InGamePannelView::DeactivateSlider() {
  if (slider != nullptr) scene().tweens().DoScale(*slider, 0.0f, 0.1f);
}

void InGamePannelView::Describe(engine::Inspector& out) const {
  out.Field("boostIntervalTime", boostIntervalTime);
  out.Field("boostActiveTime", boostActiveTime);
}

}  // namespace game
