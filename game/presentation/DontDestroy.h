// The keep-alive object: the first copy survives scene loads, later copies remove themselves.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class DontDestroy : public engine::Component {
 public:
  static inline DontDestroy* Instance = nullptr;

  ~DontDestroy() override;
  void Awake() override;
  void Describe(engine::Inspector& out) const override;
};

}  // namespace game
