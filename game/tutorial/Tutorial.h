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

  // "IsTutorialComplete" = "true".
  void TutorialComplete();
  bool IsTutorialComplete() const;
};

}  // namespace game
