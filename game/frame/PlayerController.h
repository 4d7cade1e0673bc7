// Holds the cook's scene object, the reference point for pop-ups, camera moves and power-ups.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayerController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;  // scene wiring
};

}  // namespace game
