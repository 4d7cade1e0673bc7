// A scene object: name, tag, layer, a transform in a hierarchy, show/hide, and its components.
// Objects are owned by the Scene; destroy is a request carried out at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Scene& scene() const { return *scene_; }
  ObjectRef ref() const { return ref_; }
  bool isDestroyPending() const { return destroyPending_; }

  // Transform. Local values are relative to the parent; world values are computed on demand.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  }
  Quat rotation() const { return isRotationCached_ ? rotation_ : CacheRotation(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  // Both at once, as SetPosition then SetRotation would leave them, with one change for the
  // object and its descendants instead of two.
  void SetPositionAndRotation(Vec3 world, Quat worldRotation);
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }
  Vec3 forward() const;
  Mat4 localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Differs from any value read before whenever this object or one of its ancestors has changed
  // its transform since; physics uses it to push moved bodies.
  unsigned transformVersion() const {
    if (isTouched_) Observe();
    return transformVersion_;
  }
  // Physics' mark on an object that holds its colliders or bodies (0: none). Each change of the
  // marked object's transform version, layer or being shown lists the object in the scene, once
  // until physics takes the list (Scene::TakeMarkedChanges).
  std::uint32_t physicsMark() const { return physicsMark_; }
  void SetPhysicsMark(std::uint32_t mark) { physicsMark_ = mark; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  GameObject* FindChild(std::string_view name) const;  // direct children, then "a/b" paths
  std::string Path() const;

  // Show and hide. A hidden object's scripts get no per-frame calls, its colliders are off and
  // its routines stop; its delayed calls go on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The handlers a component's class overrides (Component::Overrides); the engine calls a
  // component only for those.
  // Whether some component ever attached here overrides the handler: a quick no for the
  // engine, which still asks each component before calling it.
  bool MayHandle(unsigned char handler) const { return (handlers_ & handler) != 0; }
  static constexpr unsigned char kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kTriggerEnter = 8,
                                 kTriggerStay = 16, kTriggerExit = 32, kCollisionEnter = 64,
                                 kCollisionExit = 128;

 private:
  friend class Scene;
  friend class ObjectPool;

  template <class T>
  static constexpr unsigned char PhasesOf();
  void Attach(std::unique_ptr<Component> component, unsigned char phases);
  void RefreshActive(bool parentActive);
  void AssignLocalRotation(const Quat& normalized);
  // A change of this object's transform; `isTurned` when world rotations below change too.
  void Touch(bool isTurned);
  Quat CacheRotation() const;
  bool IsTouchNeeded(bool isTurned) const { return !isTouched_ || (isTurned && isRotationCached_); }
  void Observe() const;
  void ListMarked();

  Scene* scene_;
  std::string name_;
  ObjectRef ref_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  int layer_ = 0;
  // Before the components: a collider going away with the object still clears the mark.
  std::uint32_t physicsMark_ = 0;
  bool isMarkListed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Component>> removedComponents_;  // kept for references' checks
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  unsigned transformVersion_ = 0;
  unsigned char handlers_ = 0;  // the handlers of every component attached so far
  // World rotation, while isRotationCached_; an object whose rotation is not cached has no
  // descendant whose rotation is.
  mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool isRotationCached_ = false;
  // Changed since anyone last read its version, and so is every descendant: a further change
  // needs no new version for the subtree. Reading the version clears it up the chain.
  mutable bool isTouched_ = false;
  // SetRotation's last inputs and the local rotation they gave.
  Quat aimWorld_{1.0f, 0.0f, 0.0f, 0.0f};
  Quat aimParent_{1.0f, 0.0f, 0.0f, 0.0f};
  Quat aimLocal_{1.0f, 0.0f, 0.0f, 0.0f};
  bool isAimKnown_ = false;
  bool isAimRooted_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

template <class T>
constexpr unsigned char GameObject::PhasesOf() {
  // A class overrides a handler exactly when &T::Handler no longer names Component's.
  unsigned char phases = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
    phases |= kFixedUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
    phases |= kLateUpdate;
  }
  using ZoneHandler = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), ZoneHandler>) phases |= kTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), ZoneHandler>) phases |= kTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), ZoneHandler>) phases |= kTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), ZoneHandler>) {
    phases |= kCollisionEnter;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), ZoneHandler>) {
    phases |= kCollisionExit;
  }
  return phases;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned), PhasesOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeHidden)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (GameObject* child : children_) child->GetComponentsInChildren(out, includeHidden);
}

}  // namespace engine
