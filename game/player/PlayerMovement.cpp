// Joystick movement of the cook.
#include "game/player/PlayerMovement.h"

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Joystick.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"
#include "game/progression/InGamePannelView.h"

namespace game {
namespace {
constexpr float kMaxSavedSpeed = 100.0f;  // far above any upgrade, far below a physics grind
}  // namespace

// The check keeps a late-destroyed older copy from clearing the pointer a newer one has published.
PlayerMovement::~PlayerMovement() {
  if (instance == this) instance = nullptr;
}

void PlayerMovement::Awake() {
  instance = this;
}

// Falls back to walkSpeed when the key is absent, the value is not finite, or it lies outside
// 0..100. Both bounds are accepted: a saved 100 is kept, while 100.5 or -1 gives walkSpeed.
float PlayerMovement::SavedOrWalkSpeed() const {
  engine::Preferences& store = scene().store();
  if (!store.HasKey(SaveKeys::kPlayerSpeed)) return walkSpeed;
  // NaN or infinity would freeze the cook and grind the physics; so would an absurd speed.
  const float saved = engine::SafeNumber::FiniteOr(store.GetFloat(SaveKeys::kPlayerSpeed),
                                                   walkSpeed, "Saved \"PlayerSpeed\"");
  if (saved < 0.0f || saved > kMaxSavedSpeed) {
    engine::Log::Warning("Saved \"PlayerSpeed\" " + std::to_string(saved) +
                         " is out of range; using " + std::to_string(walkSpeed));
    return walkSpeed;
  }
  return saved;
}

void PlayerMovement::Start() {
  // Looked up on the cook's own object; it may be null, so later uses test it.
  pLayerView = gameObject().GetComponent<PLayerView>();
  tempSpeed = SavedOrWalkSpeed();
}

void PlayerMovement::FixedUpdate() {
  GlobalData* global = GlobalData::instance;
  // Read through once: each use of a reference checks that it still resolves.
  engine::Rigidbody* body = rb;
  if (body == nullptr) return;
  if (global != nullptr && global->isCameraShowingTutorial) {
    // The stick is ignored during a camera move; the cook must not keep gliding on the speed it
    // had when the move began, or it drifts away while the player cannot steer.
    if (!body->isKinematic()) body->SetVelocity(engine::Vec3{0.0f});
    // Clears the smoothing state too, so that steering resumes from rest and not from the old
    // acceleration.
    currentVelocity = engine::Vec3{0.0f};
    return;
  }

  const float dt = scene().deltaTime();
  const engine::Joystick* stick = variableJoystick;
  const float h = stick != nullptr ? stick->Horizontal() : 0.0f;
  const float v = stick != nullptr ? stick->Vertical() : 0.0f;
  // Stick x maps to world x and stick y to world z. At speed 5 a stick of (0.6, 0.8) asks for (3,
  // 0, 4), a length of 5.
  const engine::Vec3 target{h * tempSpeed, 0.0f, v * tempSpeed};

  // SmoothDamp keeps its rate of change in currentVelocity between steps, so that field must
  // persist and not be reset here.
  body->SetVelocity(engine::SmoothDamp(body->velocity(), target, currentVelocity, smoothTime, dt));

  // A zero vector cannot be normalized; skipping it also leaves the cook facing the way it last
  // went.
  if (target != engine::Vec3{0.0f}) {
    const engine::Quat desired = engine::LookRotation(glm::normalize(target));
    // Covers a fraction of the remaining turn: factor 10 with a 0.02 s step gives 0.2, a fifth.
    // The clamp stops a long step from overshooting.
    body->MoveRotation(engine::LerpRotation(gameObject().rotation(), desired,
                                            engine::Clamp01(rotationSpeed * dt)));
  }

  const PLayerView* view = pLayerView;
  const bool carrying = (global != nullptr && (global->isFoodOnHand || global->isBoxOnHand)) ||
                        (view != nullptr && view->isTrashOnHand);
  // Taken from the stick, not the body's velocity, so the idle state begins on release even while
  // the body is still slowing down.
  const bool moving = h != 0.0f || v != 0.0f;
  if (global != nullptr) global->isRunning = moving;
  PlayerState state;
  if (moving) {
    state = carrying ? PlayerState::walkWithBox : PlayerState::walk;
  } else {
    state = carrying ? PlayerState::idleWithBox : PlayerState::idle;
  }
  if (engine::Animator* animator = playerAnimator) {
    // The enum's numbers are what the animator receives, so renumbering PlayerState changes which
    // animation plays.
    animator->SetInteger("Base", static_cast<int>(state));
  }
}

void PlayerMovement::OnSpeedPowerUpStart() {
  if (pLayerView != nullptr) {
    for (engine::GameObject* skate : {pLayerView->rightLegSkates, pLayerView->leftLegSkates}) {
      if (skate == nullptr) continue;
      // Zeroed before activation, so the skates grow from nothing instead of first showing at
      // their old size.
      skate->SetLocalScale(engine::Vec3{0.0f});
      skate->SetActive(true);
      scene()
          .tweens()
          .DoScale(*skate, pLayerView->skateOrgScale, 0.2f)
          .SetEase(engine::Ease::OutBack);
    }
  }
  // Replaces the speed in force and leaves the saved one untouched.
  tempSpeed = kSpeedPowerUpSpeed;
  const Controller* hub = Controller::instance;
  if (hub && hub->uiController && hub->uiController->inGamePannelView) {
    hub->uiController->inGamePannelView->ShowEffectBar(hub->uiController->speedPowerupsIcon);
  }
  Invoke(&PlayerMovement::OnSpeedPowerUpStop, kSpeedPowerUpSeconds);
}

void PlayerMovement::OnSpeedPowerUpStop() {
  if (pLayerView != nullptr) {
    for (engine::GameObject* skate : {pLayerView->rightLegSkates, pLayerView->leftLegSkates}) {
      if (skate == nullptr) continue;
      // Deactivation waits for the tween to complete, otherwise the shrinking would not be seen.
      scene()
          .tweens()
          .DoScale(*skate, engine::Vec3{0.0f}, 0.2f)
          .SetEase(engine::Ease::OutBack)
          .OnComplete([skate] { skate->SetActive(false); });
    }
  }
  // Read from the store again, so a speed saved during the boost applies as soon as it ends.
  tempSpeed = SavedOrWalkSpeed();
  const Controller* hub = Controller::instance;
  if (hub && hub->uiController && hub->uiController->inGamePannelView) {
    hub->uiController->inGamePannelView->HideEffectBar();
  }
}

void PlayerMovement::Describe(engine::Inspector& out) const {
  out.Field("walkSpeed", walkSpeed);
  // Differs from walkSpeed during a boost or when a valid saved speed is in use.
  out.Field("tempSpeed", tempSpeed);
  out.Field("rotationSpeed", rotationSpeed);
  out.Field("isCameraMoving", isCameraMoving);
  out.Field("smoothTime", smoothTime);
  out.Field("currentVelocity", currentVelocity);
}

}  // namespace game
