// Tutorial steps.
#include "game/tutorial/TutorialController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {
namespace {

// Keeps the tutorial's progress as a step number in the store and sets the scene up to match it on
// load. Start reads the step, and SetUpStep switches the door, unlock points and indicators for
// it, then sets the label. During play, CollectMoney credits the starting money and ends by asking
// for the gate; UnlockGate raises the saved step and asks for a table. The completion mark is a
// separate store entry that the step number does not affect.
constexpr float kTextShrinkSeconds = 0.5f;
// Counted from the set-up of step 12; with the shrink added, the label is gone after 5.5 seconds.
constexpr float kTextLifeSeconds = 5.0f;
constexpr float kGateTurnSeconds = 0.5f;
constexpr float kGateTurnYaw = -188.0f;

// The text of each step's label, 0 to 12.
constexpr std::string_view kStepTexts[] = {"Collect Money",
                                           "Create a Table",
                                           "Create a counter",
                                           "Create a Burger Machine",
                                           "Pick up burger",
                                           "Create a table",
                                           "Create a table",
                                           "Open manager office!",
                                           "Open upgrade office!",
                                           "Create a drive thru!",
                                           "Create a package table!",
                                           "Pick up burger",
                                           "Sell food!"};

}  // namespace

TutorialController::~TutorialController() {
  // Cleared only if it still points here, so destroying an older controller leaves a newer one
  // published.
  if (instance == this) instance = nullptr;
}

int TutorialController::GetTutorialCurrentState() const {
  return scene().store().GetInt(SaveKeys::kTutorialState);
}

void TutorialController::UpdateTutorialCurrentState() {
  // Only the stored step moves: with 3 saved, 4 is written, while tutorialStepCount keeps its
  // value.
  scene().store().SetInt(SaveKeys::kTutorialState,
                         engine::SafeNumber::Add(GetTutorialCurrentState(), 1));
}

bool TutorialController::CheckIfTutorialComplete() const {
  return scene().store().GetString(SaveKeys::kIsTutorialComplete) == SaveKeys::kTrue;
}

void TutorialController::SaveTutorialComplete() {
  scene().store().SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
}

void TutorialController::SetText(std::string_view text) {
  if (tutorialText == nullptr) return;
  if (auto* label = tutorialText->GetComponent<engine::UiLabel>()) label->SetText(text);
}

void TutorialController::ShowText(bool show) {
  Show(tutorialText, show);
}

engine::GameObject* TutorialController::MoneyPile() const {
  // The pile is the parent of the first bill, so an empty list or a missing first bill gives null.
  return tutorialMoney.empty() || tutorialMoney[0] == nullptr ? nullptr
                                                              : tutorialMoney[0]->parent();
}

void TutorialController::Start() {
  tutorialStepCount = GetTutorialCurrentState();
  engine::Log::Line("Tutorial Step" + std::to_string(tutorialStepCount));
  SetUpStep(tutorialStepCount);
}

// The state shared by steps 2 and up: the starting money is gone, the door is shown and the first
// unlock points are hidden. The burger point is shown for step 3 alone, which is why SetUpStep has
// no case for that step.
void TutorialController::BaseSetUp(int step) {
  Show(MoneyPile(), false);
  Show(door, true);
  if (const AllLockAndUnlockView* registry = AllLockAndUnlockView::instance) {
    Show(registry->table1UnlockPoint, false);
    Show(registry->doorUnlockPoint, false);
    Show(registry->burgerUnlockPoint, step == 3);
  }
}

void TutorialController::SetUpStep(int step) {
  // This also guards the kStepTexts lookup at the end, whose 13 entries allow indexes 0 to 12.
  if (step < 0 || step > kLastStep) return;
  const AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
  engine::GameObject* cook = PLayerView::instance ? &PLayerView::instance->gameObject() : nullptr;
  if (step <= 1) {
    // Only steps 0 and 1 place the cook at the starting spot; later steps leave the cook's
    // position alone.
    if (cook != nullptr && firstTimeInstancePos != nullptr) {
      scene().tweens().DoMove(*cook, firstTimeInstancePos->position(), 0.01f);
    }
    // Step 0 leaves the pile and the door as the scene has them, since the money is still to be
    // collected.
    if (step == 1) {
      Show(MoneyPile(), false);
      Show(door, true);
      if (registry != nullptr) {
        Show(registry->table1UnlockPoint, true);
        Show(registry->doorUnlockPoint, false);
      }
    }
  } else {
    BaseSetUp(step);
  }
  switch (step) {
    case 2:
      if (registry != nullptr) Show(registry->cashCounterUnlockBar, true);
      break;
    case 4:
      if (registry != nullptr) Show(registry->table2UnlockPoint, false);
      if (CoockerView::instance) Show(CoockerView::instance->burgerIndicator, true);
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      // Table 2's point is offered only while neither HR nor table 2 is unlocked, so loading at
      // step 7 with table 2 already built does not offer it again.
      if (registry != nullptr && !registry->IsHRUnlocked() && !registry->IsTable2Unlocked()) {
        Show(registry->table2UnlockPoint, true);
      }
      if (step == 8 && registry != nullptr) Show(registry->upgradeUnlockPoint, true);
      break;
    case 11:
      if (CoockerView::instance) Show(CoockerView::instance->burgerIndicator, true);
      break;
    case 12:
      // The delay lets the label get its text below and be read before it shrinks.
      Invoke(&TutorialController::DestryText, kTextLifeSeconds);
      break;
    // Steps 0, 1, 3, 9 and 10 need only the set-up above and their text.
    default:
      break;
  }
  SetText(kStepTexts[step]);
}

engine::Routine TutorialController::CollectMoney() {
  engine::GameObject* pile = MoneyPile();
  if (pile != nullptr) {
    // Switched off before the first wait, so walking into the pile again while the bills fly does
    // not trigger a second collection.
    if (auto* zone = pile->GetComponent<engine::Collider>()) zone->SetEnabled(false);
  }
  Controller* hub = Controller::instance;
  // Held across the waits between bills, so as references.
  const engine::Ref<CurrencyController> money = hub ? hub->currencyController : nullptr;
  if (money != nullptr) money->AddMoney(kStartingMoney);
  if (hub && hub->gameController) hub->gameController->PlayHaptic();

  const engine::Ref<PLayerView> cook = PLayerView::instance;
  // Ten bills fly to the cook for show, one a frame; the money is already credited.
  for (int i = 0; i < 10; ++i) {
    if (SoundManager::instance) SoundManager::instance->PlaySound(SoundManager::instance->cash);
    // Bill i takes its position from entry i + 5 and its rotation from entry i. The last one, i =
    // 9, reads entry 14, hence the limit of 15; a shorter list just flies fewer bills.
    const std::size_t from = static_cast<std::size_t>(i) + 5;
    if (money != nullptr && cook != nullptr && cook->moneyMovePos != nullptr &&
        from < tutorialMoney.size() && tutorialMoney[from] != nullptr && tutorialMoney[i]) {
      // The landing callback captures the scene and the bill, not this controller, so returning
      // the bill does not depend on the controller still being there.
      engine::Scene* s = &scene();
      if (engine::GameObject* bill = s->pools().Spawn(
              money->moneyPrefab, tutorialMoney[from]->position(), tutorialMoney[i]->rotation())) {
        bill->SetLocalScale({3.0f, 5.0f, 3.0f});
        s->tweens()
            .DoJump(*bill, cook->moneyMovePos->position(), 6.0f, 1, 0.3f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([s, bill] { s->pools().Return(*bill); });
      }
    }
    co_await engine::Wait(0.001f);
  }
  // Looked up afresh, because the pointer taken at the top dates from before the waits.
  Show(MoneyPile(), false);
  SetText("Create a Gate");
  Show(doorIndicator, true);
  for (engine::GameObject* bill : tutorialMoney) Show(bill, false);
}

void TutorialController::UnlockGate() {
  if (GlobalData::instance) GlobalData::instance->isCameraShowingTutorial = true;
  // From here a reload resumes at the following step: a saved 0 becomes 1, whose set-up shows the
  // same table 1 point as the line below.
  UpdateTutorialCurrentState();
  if (AllLockAndUnlockView::instance) Show(AllLockAndUnlockView::instance->table1UnlockPoint, true);
  SetText("Create a table");
  if (PLayerView::instance != nullptr) {
    engine::GameObject& cook = PLayerView::instance->gameObject();
    // The turn takes the x and z of the cook's rotation quaternion as its angles, as it always
    // has; only the yaw matters on the flat floor.
    const engine::Quat q = cook.rotation();
    scene().tweens().DoRotate(cook, engine::Vec3{q.x, kGateTurnYaw, q.z}, kGateTurnSeconds);
  }
  if (PlayerMovement::instance && PlayerMovement::instance->playerAnimator) {
    PlayerMovement::instance->playerAnimator->SetBool("Clap", true);
  }
}

void TutorialController::DestryText() {
  if (tutorialText == nullptr) return;
  // Only the scale goes to zero; the object stays active. The InBack ease swells the label
  // slightly before it shrinks.
  scene()
      .tweens()
      .DoScale(*tutorialText, engine::Vec3{0.0f}, kTextShrinkSeconds)
      .SetEase(engine::Ease::InBack);
}

void TutorialController::Describe(engine::Inspector& out) const {
  out.Field("tutorialStepCount", tutorialStepCount);
}

}  // namespace game
