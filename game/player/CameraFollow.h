// Keeps the camera at a fixed offset from the cook, after every frame's updates. The camera
// director switches it off during scripted moves.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  static inline CameraFollow* instance = nullptr;

  engine::Ref<engine::GameObject> player;  // the cook, scene wiring
  engine::Vec3 offset{0.0f};               // computed at start

  ~CameraFollow() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void LateUpdate() override;
  void Describe(engine::Inspector& out) const override { out.Field("offset", offset); }
};

}  // namespace game
