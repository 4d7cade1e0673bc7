// Keeps the camera at a fixed offset from the cook, after every frame's updates. The camera
// director switches it off during scripted moves.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  static inline CameraFollow* instance = nullptr;

  engine::GameObject* player = nullptr;  // the cook, scene wiring
  engine::Vec3 offset{0.0f};             // computed at start

  ~CameraFollow() override;
  void Awake() override { instance = this; }
  void Start() override;
  void LateUpdate() override;
  void Describe(engine::Inspector& out) const override { out.Field("offset", offset); }
};

}  // namespace game
