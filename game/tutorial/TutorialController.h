// The first minutes of a new game: the saved step (0 to 12), the scene set-up of each step when
// the game loads, the starting money, the gate step, and the pointers and label the other
// scripts switch as the player completes each step.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialController : public engine::Component {
 public:
  static inline TutorialController* instance = nullptr;

  static constexpr int kStartingMoney = 600;
  static constexpr int kLastStep = 12;

  engine::Ref<engine::GameObject> doorIndicator;
  engine::Ref<engine::GameObject> table1Indicator;
  engine::Ref<engine::GameObject> packTableIndicator;
  engine::Ref<engine::GameObject> packTableIndicator2;
  engine::Ref<engine::GameObject> drivethrouIndicator;
  engine::Ref<engine::GameObject> trashBoxIndicator;
  std::vector<engine::Ref<engine::GameObject>>
      tutorialMoney;  // bills of the starting pile [Limit: >= 15]
  int tutorialStepCount = 0;
  engine::Ref<engine::GameObject> firstTimeInstancePos;
  engine::Ref<engine::GameObject> door;
  engine::Ref<engine::GameObject> tutorialText;  // the tutorial label's object

  ~TutorialController() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  int GetTutorialCurrentState() const;
  void UpdateTutorialCurrentState();
  bool CheckIfTutorialComplete() const;
  void SaveTutorialComplete();
  void UnlockGate();
  // Runs on the cook's script, which starts it when the cook walks into the starting money.
  engine::Routine CollectMoney();
  void DestryText();

  // The tutorial label: its text, and showing or hiding it.
  void SetText(std::string_view text);
  void ShowText(bool show);

 private:
  void SetUpStep(int step);
  void BaseSetUp(int step);
  engine::GameObject* MoneyPile() const;
};

}  // namespace game
