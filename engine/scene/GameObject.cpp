// Scene objects: transform, hierarchy and show/hide.
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Whether turning a point by rotation `q` or by its inverse, as GLM does it, only adds zeros to
// it: `q` is the identity, bit for bit.
bool IsNoTurn(const Quat& q) {
  return std::memcmp(&q, &kIdentity, sizeof(Quat)) == 0;
}

bool IsUnitScale(Vec3 s) {
  static const Vec3 kUnit{1.0f};
  return std::memcmp(&s, &kUnit, sizeof(Vec3)) == 0;
}

// Whether adding a zero of either sign leaves every coordinate of `v` as it is: none is -0,
// infinite or not a number.
bool IsKeptByZeros(Vec3 v) {
  std::uint32_t bits[3];
  std::memcpy(bits, &v, sizeof bits);
  for (const std::uint32_t b : bits) {
    if ((b & 0x7f800000u) == 0x7f800000u || b == 0x80000000u) return false;
  }
  return true;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  if (isMarkListed_) std::erase(scene_->markedChanges_, this);
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  ListMarked();
}

void GameObject::ListMarked() {
  if (physicsMark_ == 0 || isMarkListed_) return;
  isMarkListed_ = true;
  scene_->markedChanges_.push_back(this);
}

void GameObject::Touch(bool isTurned) {
  // Carriers move every step with stacks of children nobody looks at in between; the first
  // change already gave them all a new version. A rotation not cached here is cached nowhere
  // below, and moving or scaling leaves world rotations as they are.
  if (!IsTouchNeeded(isTurned)) return;
  if (!isTouched_) {
    isTouched_ = true;
    ++transformVersion_;
    // Every new version reaches physics; an object already touched was listed when it was.
    if (physicsMark_ != 0) ListMarked();
  }
  if (isTurned) isRotationCached_ = false;
  for (GameObject* child : children_) {
    if (child->IsTouchNeeded(isTurned)) child->Touch(isTurned);
  }
}

void GameObject::Observe() const {
  // An object that is not touched has no touched ancestor.
  for (const GameObject* o = this; o != nullptr && o->isTouched_; o = o->parent_) {
    o->isTouched_ = false;
  }
}

void GameObject::SetLocalPosition(Vec3 p) {
  if (std::memcmp(&p, &localPosition_, sizeof(Vec3)) == 0) return;  // as with rotations
  localPosition_ = p;
  Touch(false);
}

void GameObject::SetLocalRotation(Quat q) {
  AssignLocalRotation(glm::normalize(q));
}

void GameObject::AssignLocalRotation(const Quat& normalized) {
  // Scripts re-aim objects that have not turned every frame; a write of the very same bits
  // changes nothing (bits, not ==, so a -0 still replaces a 0).
  if (std::memcmp(&normalized, &localRotation_, sizeof(Quat)) == 0) return;
  localRotation_ = normalized;
  Touch(true);
}

void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch(false);
}

Mat4 GameObject::localToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Quat GameObject::CacheRotation() const {
  // Most objects never turn, yet billboards and physics ask every frame, up the whole chain.
  rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  isRotationCached_ = true;
  return rotation_;
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  // As in InverseTransformPoint: a level that neither turns nor scales adds the point itself.
  const bool isPlain = IsNoTurn(localRotation_) && IsUnitScale(localScale_) && IsKeptByZeros(local);
  const Vec3 p = localPosition_ + (isPlain ? local : localRotation_ * (localScale_ * local));
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 offset = inParent - localPosition_;
  // Containers such as the staff's neither turn nor scale; for them the formula below gives
  // the offset itself, bit for bit, unless a -0 or a non-finite coordinate meets its zeros.
  if (IsNoTurn(localRotation_) && IsUnitScale(localScale_) && IsKeptByZeros(offset)) {
    return offset;
  }
  const Vec3 unrotated = glm::inverse(localRotation_) * offset;
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return Vec3{safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
              safeDiv(unrotated.z, localScale_.z)};
}

void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void GameObject::SetRotation(Quat world) {
  // Billboards and path followers are aimed every frame, mostly the same way under a parent
  // that has not turned: the same inputs give the same bits, so the last answer is kept.
  const bool isRooted = parent_ == nullptr;
  const Quat parentRotation = isRooted ? kIdentity : parent_->rotation();
  const bool isSameAim = isAimKnown_ && isRooted == isAimRooted_ &&
                         std::memcmp(&world, &aimWorld_, sizeof(Quat)) == 0 &&
                         std::memcmp(&parentRotation, &aimParent_, sizeof(Quat)) == 0;
  if (!isSameAim) {
    aimLocal_ = glm::normalize(isRooted ? world : glm::inverse(parentRotation) * world);
    aimWorld_ = world;
    aimParent_ = parentRotation;
    isAimRooted_ = isRooted;
    isAimKnown_ = true;
  }
  AssignLocalRotation(aimLocal_);
}

void GameObject::SetPositionAndRotation(Vec3 world, Quat worldRotation) {
  const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Quat q =
      glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
  const bool isMoved = std::memcmp(&p, &localPosition_, sizeof(Vec3)) != 0;
  const bool isTurned = std::memcmp(&q, &localRotation_, sizeof(Quat)) != 0;
  if (!isMoved && !isTurned) return;
  if (isMoved) localPosition_ = p;
  if (isTurned) localRotation_ = q;
  Touch(isTurned);
}

Vec3 GameObject::forward() const {
  return rotation() * kForward;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    assert(p != this && "SetParent: an object cannot become its own descendant");
    if (p == this) return;
  }
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++scene_->hierarchyVersion_;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1.0f};
    localScale_ = Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  // Nothing above read this subtree's world values through the new parent.
  Touch(true);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::FindChild(std::string_view name) const {
  const auto slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    if (GameObject* found = child->FindChild(name.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyPending_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ListMarked();
  // Copy-free index loops: handlers may add components or children.
  if (now) {
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Activate(*components_[i]);
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Deactivate(*components_[i]);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned char phases) {
  component->owner_ = this;
  component->phases_ = phases;
  handlers_ |= phases;
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_->OnAttached(c);
}

}  // namespace engine
