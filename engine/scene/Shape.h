// What the renderer draws for an object: a named low-poly mesh, its size, colour and offset.
// Game code never reads it; it only exists so front ends can draw the scene.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Shape : public Component {
 public:
  std::string mesh = "box";  // "box", "cylinder", "burger", "person", ... (the renderer's list)
  Vec3 size{1.0f};
  Vec4 color{1.0f};
  Vec3 offset{0.0f};  // local offset from the object's origin
};

}  // namespace engine
