// A small published handle on the tutorial's completion mark, for scripts that only ask whether
// the basic tutorial is done.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Tutorial : public engine::Component {
 public:
  static inline Tutorial* instance = nullptr;

  ~Tutorial() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // "IsTutorialComplete" = "true".
  void TutorialComplete();
  bool IsTutorialComplete() const;
};

}  // namespace game
