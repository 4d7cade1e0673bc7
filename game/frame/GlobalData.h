// Run-time flags that several scripts must agree on (none is saved; all start false).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class GlobalData : public engine::Component {
 public:
  static inline GlobalData* instance = nullptr;

  bool isRunning = false;                // the joystick is deflected
  bool isFoodOnHand = false;             // the cook carries food
  bool isBoxOnHand = false;              // the cook carries boxes
  bool isHandFull = false;               // the cook's hand stack is at capacity
  bool isFoodMovingToTable = false;      // a food item is in flight to a table
  bool isCameraShowingTutorial = false;  // a scripted camera move is in progress

  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  ~GlobalData() override {
    if (instance == this) instance = nullptr;
  }
  void Describe(engine::Inspector& out) const override;
};

}  // namespace game
