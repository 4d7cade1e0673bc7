// Runs the three food machines (grill, fryer, drink dispenser): each cooks one item at a time
// onto a visible stack up to a limit that grows with its upgrade level, and shows the price of
// its next upgrade on its upgrade ring.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class GameObject;
class UiLabel;
}  // namespace engine

namespace game {

class RedialProgressBar;

class CoockerView : public engine::Component {
 public:
  static inline CoockerView* instance = nullptr;

  static constexpr float kFirstCookDelay = 1.0f;  // seconds after start
  static constexpr float kCookInterval = 1.5f;    // seconds per item

  engine::Ref<engine::GameObject> burgerIndicator;
  engine::Ref<engine::GameObject> burgerCookingEffect;
  engine::Ref<engine::Animator> burgerCoockAnimator;
  engine::Ref<engine::GameObject> friesCookingEffect;
  engine::Ref<engine::Animator> friesCoockAnimator;
  engine::Ref<engine::Animator> cokeCoockAnimator;
  engine::Ref<engine::GameObject> firstFoodInstancePos;
  engine::Ref<engine::GameObject> secondFoodInstancePos;
  engine::Ref<engine::GameObject> thirdFoodInstancePos;

  std::string firstFoodPrefab;     // pool template of a burger
  int firstFoodStored = 0;         // [Limit: 0 .. firstFoodMax]
  int firstFoodMax = 2;            // 2 x level + 2
  int burgerMaxLevel = 4;          // highest level, shared by the three machines
  std::vector<int> upgradePrices;  // price of the next level by current level, shared
  std::vector<engine::Ref<engine::GameObject>> firstFoodDummys;  // bottom first

  std::string secondFoodPrefab;
  int secondFoodStored = 0;
  int secondFoodMax = 2;
  std::vector<engine::Ref<engine::GameObject>> secondFoodDummys;

  std::string thirdFoodPrefab;
  int thirdFoodStored = 0;
  int thirdFoodMax = 2;
  std::vector<engine::Ref<engine::GameObject>> thirdFoodDummys;

  bool isBurgerCooking = false;
  bool isFriesCooking = false;
  bool isCokeCooking = false;
  bool isCalled = false;  // one-shot latch of the three delayed restarts, shared

  ~CoockerView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  void CoockFirstFoodAndStack();
  void CoockSecondFoodAndStack();
  void CoockThirdFoodAndStack();
  void CoockFirstFoodAgain(int time);
  void CoockSecondFoodAgain(float time);
  void CoockThirdFoodAgain(float time);
  void StopCookingBurger();
  void StopCookingFries();
  void StopCookingCoke();
  // Runs a machine's cook step for a taker whose hand just filled, while its item is still on
  // the stack: only this step may use the spare slot above the limit.
  void CookWhileTaking(void (CoockerView::*cookStep)());
  void UpgradeBurgerStall();
  void UpgradeFriesStall();
  void UpgradeCokeStall();
  void UpdateBurgerPrice(engine::UiLabel* priceText, RedialProgressBar* redialProgressBar);
  void UpdateFriesPrice(engine::UiLabel* priceText, RedialProgressBar* redialProgressBar);
  void UpdateCokePrice(engine::UiLabel* priceText, RedialProgressBar* redialProgressBar);

  int GetCurrentLevel(std::string_view name) const;
  void SetLevel(std::string_view name);
  bool CheckMaxLevel(std::string_view name) const;
  int GetCurrentMaxStoredAmount(std::string_view name) const;

 private:
  // One cook step of one machine; `next` is the machine's own step, scheduled by method.
  void CookStep(int& stored, int max, std::vector<engine::Ref<engine::GameObject>>& slots,
                bool& isCooking, engine::GameObject* effect, engine::Animator* animator,
                engine::GameObject* maxSign, void (CoockerView::*next)());
  void UpdatePrice(std::string_view name, engine::UiLabel* priceText,
                   RedialProgressBar* redialProgressBar);

  bool isTakerRestart_ = false;  // inside CookWhileTaking
};

}  // namespace game
