// A typed reference to a scene object or to a component on one. It reads empty once its object
// is destroyed (or its component removed); hiding an object or returning it to its pool keeps it
// valid. Copying is cheap and a read is O(1): one slot look-up in the scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Reports the use of a reference whose object is gone; aborts in debug builds.
[[noreturn]] void RefUsedAfterDestroy(const Scene& scene, std::uint32_t index, const char* holder);
[[noreturn]] void RefUsedEmpty(const char* holder);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT: reads like a pointer
  Ref(T* target) { Reset(target); }   // NOLINT: filled from raw pointers within one call
  Ref(T& target) { Reset(&target); }  // NOLINT

  Ref(const Ref&) = default;
  // Assignments keep the holder's name: it belongs to the field, not to the object it refers to.
  Ref& operator=(const Ref& other) {
    const char* holder = holder_ != nullptr ? holder_ : other.holder_;
    ptr_ = other.ptr_;
    component_ = other.component_;
    scene_ = other.scene_;
    index_ = other.index_;
    life_ = other.life_;
    holder_ = holder;
    return *this;
  }
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  void Reset(T* target = nullptr) {
    // Checked here, not on the class, so a field may name a type that is only declared.
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref refers to a GameObject or a Component");
    ptr_ = target;
    component_ = nullptr;
    if (target == nullptr) {
      scene_ = nullptr;
      return;
    }
    if constexpr (!std::is_same_v<T, GameObject>) component_ = target;
    const GameObject& owner = OwnerOf(*target);
    scene_ = &owner.scene();
    index_ = owner.ref().index;
    life_ = scene_->LifeOf(index_);
  }

  // The target, or null once it is destroyed. Reads through the component's base, so a field
  // may be tested where its type is only declared.
  T* get() const {
    // A filled reference's slot exists (the scene never gives slots back): no bounds check.
    if (ptr_ == nullptr || scene_->LifeOf(index_) != life_) return nullptr;
    // An object has no component view to ask (component_ stays null for it).
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (component_ != nullptr && component_->isRemoved()) return nullptr;
    }
    return ptr_;
  }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer inside one call
  explicit operator bool() const { return get() != nullptr; }

  // Dereferencing an empty reference is a bug of the caller: it says which object and holder.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // True once it was filled, even if its object is gone since.
  bool wasSet() const { return ptr_ != nullptr; }
  // Named in the message of a use after destroy; set by scene wiring (a static or interned text).
  void SetHolder(const char* holder) { holder_ = holder; }

  // Comparisons go through the pointer conversion: an empty reference equals nullptr.

 private:
  static const GameObject& OwnerOf(const T& t) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return t;
    } else {
      return t.gameObject();
    }
  }
  T* Checked() const {
    T* t = get();
    if (t == nullptr) {
      if (ptr_ != nullptr) RefUsedAfterDestroy(*scene_, index_, holder_);
      RefUsedEmpty(holder_);
    }
    return t;
  }

  T* ptr_ = nullptr;
  const Component* component_ = nullptr;  // the same object seen as a component, or null
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t life_ = 0;
  const char* holder_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
