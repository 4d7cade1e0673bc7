// The orthographic camera.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 25.0f;
};

}  // namespace engine
