// The orthographic camera: view, projection and point conversions.
#include "engine/ui/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {

// Only position and rotation go in, so an object's scale never changes the view;
// WorldToViewportPoint undoes the same two steps.
Mat4 Camera::ViewMatrix() const {
  const GameObject& o = gameObject();
  return glm::inverse(glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation()));
}

float Camera::HalfHeight() const {
  const float size = orthographicSize * zoom;
  // Keeps the visible area constant as the aspect changes: with size 5 and referenceAspect 1,
  // aspect 4 gives half height 2.5 and half width 10, still 25. Needs a positive aspect.
  return referenceAspect > 0.0f ? size * std::sqrt(referenceAspect / aspect) : size;
}

Mat4 Camera::ProjectionMatrix() const {
  const float halfHeight = HalfHeight();
  const float halfWidth = halfHeight * aspect;
  const float depth = farClip - nearClip;
  Mat4 m(1.0f);
  m[0][0] = 1.0f / halfWidth;
  m[1][1] = 1.0f / halfHeight;
  // Positive, so local z grows away from the viewer: nearClip maps to -1 and farClip to 1. The two
  // must differ.
  m[2][2] = 2.0f / depth;
  m[3][2] = -(farClip + nearClip) / depth;
  return m;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const GameObject& o = gameObject();
  const Vec3 local = glm::inverse(o.rotation()) * (world - o.position());
  const float halfHeight = HalfHeight();
  // The view's centre is 0.5, its edges 0 and 1; z stays in world units, which
  // ViewportToWorldPoint needs to invert this.
  return Vec3{0.5f + local.x / (2.0f * halfHeight * aspect), 0.5f + local.y / (2.0f * halfHeight),
              local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const GameObject& o = gameObject();
  const float halfHeight = HalfHeight();
  const Vec3 local{(viewport.x - 0.5f) * 2.0f * halfHeight * aspect,
                   (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
  return o.position() + o.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec3 v = WorldToViewportPoint(world);
  // Screen y runs downwards, so viewport y 1 becomes row 0.
  return Vec3{v.x * screenSize.x, (1.0f - v.y) * screenSize.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const {
  return ViewportToWorldPoint(
      Vec3{screen.x / screenSize.x, 1.0f - screen.y / screenSize.y, screen.z});
}

Tween Camera::DoOrthoSize(float to, float duration) {
  return scene().tweens().DoFloat(gameObject(), orthographicSize, to, duration);
}

void Camera::Awake() {
  // The first camera to wake stays main; later ones don't replace it.
  if (scene().mainCamera() == nullptr) scene().SetMainCamera(this);
}

void Camera::OnDestroy() {
  // Clears the scene's pointer before it dangles, leaving another main camera alone.
  if (scene().mainCamera() == this) scene().SetMainCamera(nullptr);
}

void Camera::Describe(Inspector& out) const {
  out.Field("orthographicSize", orthographicSize);
  out.Field("aspect", aspect);
  out.Field("zoom", zoom);
}

}  // namespace engine
