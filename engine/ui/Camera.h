// The orthographic camera the game looks through; the HUD projects world-anchored labels with it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Tween.h"

namespace engine {

// An orthographic view from its object's world position and rotation: it looks along the
// object's +z with +y up. Viewport points run from (0, 0) at the bottom-left to (1, 1) at the
// top-right, with z the distance along the view direction. Screen points are pixels from the
// top-left with y growing downward, as Input's pointer. The first camera to wake becomes the
// scene's main camera.
class Camera : public Component {
 public:
  float orthographicSize = 25.0f;  // half the view height in world units [Limit: > 0]
  float aspect = 16.0f / 9.0f;     // view width over height [Limit: > 0]
  float nearClip = 0.3f;           // [Limit: < farClip]
  float farClip = 1000.0f;
  // The view shows orthographicSize x zoom, so a scene can keep the game's size values (its
  // zoom-in and zoom-out targets) while drawing closer or farther. [Limit: > 0]
  float zoom = 1.0f;
  // When above 0, the view keeps the area it shows at this width-over-height for any aspect:
  // a portrait window sees as much floor as a landscape one, taller and narrower.
  float referenceAspect = 0.0f;

  // Half the drawn view height in world units, from the size, the zoom and the aspect.
  float HalfHeight() const;

  // World to camera space: x right, y up, +z along the view.
  Mat4 ViewMatrix() const;
  // Camera space to OpenGL clip space: nearClip maps to depth -1, farClip to +1.
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const;

  // Tweens the view size (zooming in on a new area); the tween dies with this object.
  Tween DoOrthoSize(float to, float duration);

  void Awake() override;
  void OnDestroy() override;
  void Describe(Inspector& out) const override;
};

}  // namespace engine
