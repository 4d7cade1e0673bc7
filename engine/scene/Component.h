// Base of everything attached to a scene object: engine parts (colliders, agents, HUD elements)
// and game scripts. Carries the lifecycle hooks, delayed calls by method and routines.
#pragma once

#include <string>

#include "engine/core/Inspector.h"
#include "engine/schedule/MethodKey.h"
#include "engine/schedule/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  // Switching a script off stops its per-frame handlers and sends OnDisable; delayed calls and
  // routines go on, as players of such engines expect.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  // Scripts with a lower number start first within one start pass (default 0); within one number
  // they start in the order they were added. Set it before the scene begins.
  int executionOrder = 0;
  bool started() const { return started_; }
  // True once Scene::RemoveComponent has taken it off its object.
  bool isRemoved() const { return removed_; }
  // Whether the class overrides the handler named by a GameObject::k... bit.
  bool Overrides(unsigned char handler) const { return (phases_ & handler) != 0; }

  // Lifecycle. Awake: publish instances only. Start: read other scripts and saved progress.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // Zone and contact events, delivered to the scripts of both objects.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(Collider& other) { (void)other; }
  virtual void OnCollisionExit(Collider& other) { (void)other; }

  // The public fields a script wants in state dumps and inspectors.
  virtual void Describe(Inspector& out) const { (void)out; }
  // Short type name for dumps ("TableView"); defaults to the demangled class name.
  virtual std::string TypeName() const;

  // Delayed calls by method, e.g. Invoke(&TableView::EatBurgerByCustomer, 0.3f).
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleCall(MethodKey::Of(method), delay, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
    ScheduleCall(MethodKey::Of(method), firstDelay, period);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCall(MethodKey::Of(method));
  }
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsCallPending(MethodKey::Of(method));
  }

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Scene;

  void ScheduleCall(const MethodKey& key, float delay, float period);
  void CancelCall(const MethodKey& key);
  bool IsCallPending(const MethodKey& key) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
  bool removePending_ = false;
  bool removed_ = false;
  unsigned char phases_ = 0;  // which per-frame handlers the class overrides
};

}  // namespace engine
