// The packaging table's packing cycle: an open box grows, one food item flies into it, the lid
// closes and the box moves onto the stack; the cook's zone visits hand food over and wake it.
#include "game/delivery/PackagingView.h"

#include <cstddef>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

constexpr float kBoxGrowSeconds = 0.6f;
constexpr float kBoxScale = 0.8f;
// Pooled boxes keep the scale of their last use; each fresh one starts this small and grows.
constexpr float kBoxStartScale = 0.01f;
constexpr float kFoodIntoBoxSeconds = 0.4f;
constexpr float kNextBoxDelay = 0.3f;
constexpr float kStackDelay = 0.2f;
constexpr float kStackSeconds = 0.3f;

std::string PathOf(const engine::GameObject* o) {
  return o != nullptr ? o->Path() : std::string();
}
std::string PathOf(const engine::Component* c) {
  return c != nullptr ? c->gameObject().Path() : std::string();
}

bool IsCook(const engine::Collider& other) {
  return other.gameObject().tag == "Player";
}

}  // namespace

PackagingView::~PackagingView() {
  if (instance == this) instance = nullptr;
}

void PackagingView::OnTriggerEnter(engine::Collider& other) {
  if (!IsCook(other)) return;
  // The packaging lesson of tutorial step 11: next, take the packed box.
  TutorialController* tutorial = TutorialController::instance;
  if (tutorial != nullptr && tutorial->GetTutorialCurrentState() == 11) {
    if (tutorial->packTableIndicator2) tutorial->packTableIndicator2->SetActive(true);
    if (tutorial->packTableIndicator) tutorial->packTableIndicator->SetActive(false);
    tutorial->SetText("Pick up burger package");
  }
  PLayerView* cook = PLayerView::instance;
  if (cook == nullptr) return;
  cook->onDeliveryTable = true;
  cook->DeliveryTableNo = &gameObject();
  cook->MoveBurgerToDeliveryTable();
  cook->MoveFriesToDeliveryTable();
  cook->MoveCokeToDeliveryTable();
}

void PackagingView::OnTriggerExit(engine::Collider& other) {
  if (!IsCook(other)) return;
  if (PLayerView::instance != nullptr) PLayerView::instance->onDeliveryTable = false;
  // Leaving may start one box more than the packing cycle itself would.
  if (HasFood() && !isPacking && BoxesOnStackOrMoving() < static_cast<int>(dummyBoxes.size())) {
    InstantiateBoxUpdate();
  }
}

bool PackagingView::HasFood() const {
  return burgrOnTableCount > 0 || friesOnTableCount > 0 || cokeOnTableCount > 0;
}

void PackagingView::SetPack(bool isOn) {
  if (packAnimator != nullptr) packAnimator->SetBool("Pack", isOn);
}

void PackagingView::ShowHint() {
  Show(canvus, true);
}

void PackagingView::InstantiateBox() {
  if (BoxesOnStackOrMoving() >= static_cast<int>(dummyBoxes.size()) - 1) {
    SetPack(false);
    isPacking = false;
    return;
  }
  PLayerView* cook = PLayerView::instance;
  const GlobalData* global = GlobalData::instance;
  if (cook != nullptr && global != nullptr && cook->onDeliveryTable && global->isFoodOnHand) {
    // The cook unloads first; its last item starts packing again.
    isPacking = false;
    cook->MoveBurgerToDeliveryTable();
    if (!isPacking) cook->MoveFriesToDeliveryTable();
    if (!isPacking) cook->MoveCokeToDeliveryTable();
    return;
  }
  if (!HasFood()) {
    isPacking = false;
    ShowHint();
    return;
  }
  InstantiateBoxUpdate();
}

void PackagingView::InstantiateBoxUpdate() {
  SetPack(true);
  const std::string& prefab = gameObject().name() == kSecondTableName ? boxAnimated2 : boxAnimated;
  const engine::Vec3 at =
      boxInstancePos != nullptr ? boxInstancePos->position() : gameObject().position();
  // The open-box templates are built upright, so the box takes the template's own rotation.
  packedBox = scene().pools().Spawn(prefab, at, engine::kIdentity);
  boxAnimator = packedBox != nullptr ? packedBox->GetComponent<engine::Animator>() : nullptr;
  if (boxAnimator != nullptr) boxAnimator->SetBool("Close", false);
  isPacking = true;
  if (packedBox == nullptr) {
    CallBurger();
    return;
  }
  packedBox->SetLocalScale(engine::Vec3(kBoxStartScale));
  scene()
      .tweens()
      .DoScale(*packedBox, kBoxScale, kBoxGrowSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete([this] { CallBurger(); });
}

void PackagingView::CallBurger() {
  if (burgrOnTableCount <= 0) {
    if (friesOnTableCount > 0 || cokeOnTableCount > 0) {
      CallFries();
      return;
    }
    isPacking = false;
    ShowHint();
    // Nothing will go into this box, so it goes back instead of staying on the table.
    if (packedBox != nullptr) scene().pools().Return(*packedBox);
    packedBox = nullptr;
    boxAnimator = nullptr;
    return;
  }
  const CoockerView* machines = CoockerView::instance;
  PackFood(dummyBurgers, burgrOnTableCount, machines ? machines->firstFoodPrefab : std::string());
}

void PackagingView::CallFries() {
  if (friesOnTableCount <= 0) {
    CallCoke();
    return;
  }
  const CoockerView* machines = CoockerView::instance;
  PackFood(dummyFries, friesOnTableCount, machines ? machines->secondFoodPrefab : std::string());
}

void PackagingView::CallCoke() {
  if (cokeOnTableCount <= 0) {
    CallBurger();
    return;
  }
  const CoockerView* machines = CoockerView::instance;
  PackFood(dummyCoke, cokeOnTableCount, machines ? machines->thirdFoodPrefab : std::string());
}

void PackagingView::PackFood(std::vector<engine::Ref<engine::GameObject>>& slots, int& count,
                             const std::string& prefab) {
  engine::GameObject* top = SlotAt(slots, count - 1);
  foods =
      top != nullptr ? scene().pools().Spawn(prefab, top->position(), top->rotation()) : nullptr;
  Show(top, false);
  count -= 1;

  auto arrive = [this] {
    if (boxAnimator != nullptr) boxAnimator->SetBool("Close", true);
    if (HasFood()) {
      Invoke(&PackagingView::InstantiateBox, kNextBoxDelay);
    } else {
      SetPack(false);
      ShowHint();
      isPacking = false;
    }
    Invoke(&PackagingView::MovePackedBox, kStackDelay);
  };
  if (foods == nullptr || boxInstancePos == nullptr) {
    arrive();
    return;
  }
  scene()
      .tweens()
      .DoMove(*foods, boxInstancePos->position(), kFoodIntoBoxSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete(arrive);
}

void PackagingView::MovePackedBox() {
  engine::GameObject* box = packedBox;
  packedBox = nullptr;
  if (foods != nullptr) scene().pools().Return(*foods);
  foods = nullptr;
  // Boxes still flying to the stack hold the slots above the count.
  engine::GameObject* slot = SlotAt(dummyBoxes, boxOnTableCount + boxesMovingToStack_);
  if (slot == nullptr) {
    // No room left on the stack: the box is not kept.
    if (box != nullptr) scene().pools().Return(*box);
    return;
  }
  ++boxesMovingToStack_;
  auto stack = [this, box] {
    --boxesMovingToStack_;
    if (box != nullptr) scene().pools().Return(*box);
    // The box lands on the slot that is free now: the cook may have taken boxes meanwhile.
    engine::GameObject* landing = SlotAt(dummyBoxes, boxOnTableCount);
    if (landing == nullptr) return;
    landing->SetActive(true);
    boxOnTableCount += 1;
    if (PLayerView::instance != nullptr) PLayerView::instance->OnBoxStacked(*this);
  };
  if (box == nullptr) {
    stack();
    return;
  }
  scene()
      .tweens()
      .DoMove(*box, slot->position(), kStackSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete(stack);
}

void PackagingView::Describe(engine::Inspector& out) const {
  out.Field("dummyBurgers", static_cast<int>(dummyBurgers.size()));
  out.Field("dummyFries", static_cast<int>(dummyFries.size()));
  out.Field("dummyCoke", static_cast<int>(dummyCoke.size()));
  out.Field("dummyBoxes", static_cast<int>(dummyBoxes.size()));
  out.Field("packAnimator", PathOf(packAnimator));
  out.Field("boxInstancePos", PathOf(boxInstancePos));
  out.Field("canvus", PathOf(canvus));
  out.Field("boxPrefab", boxPrefab);
  out.Field("boxAnimated", boxAnimated);
  out.Field("boxAnimated2", boxAnimated2);
  out.Field("boxAnimator", PathOf(boxAnimator));
  out.Field("burgrOnTableCount", burgrOnTableCount);
  out.Field("friesOnTableCount", friesOnTableCount);
  out.Field("cokeOnTableCount", cokeOnTableCount);
  out.Field("boxOnTableCount", boxOnTableCount);
  out.Field("packedBox", PathOf(packedBox));
  out.Field("foods", PathOf(foods));
  out.Field("isPacking", isPacking);
}

}  // namespace game
