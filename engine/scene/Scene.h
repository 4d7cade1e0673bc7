// The scene: owns every object, runs the lifecycle and the one frame loop, and holds the
// services scripts use (clock, input, random numbers, saved progress, tweens, physics,
// navigation, pools, HUD, camera, sounds).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/schedule/Invoker.h"
#include "engine/schedule/Routine.h"

namespace engine {

class TweenManager;
class PhysicsWorld;
class NavWorld;
class UiSystem;
class PoolManager;
class Preferences;
class Camera;

class Scene {
 public:
  explicit Scene(std::uint64_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // Objects. A new object is shown and has no parent unless given one.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object and its children at the end of this frame.
  void Destroy(GameObject& object);
  // Null once the object is destroyed, about to be, or back in its pool. Inline: tweens, pools
  // and scripts resolve handles every frame.
  GameObject* Resolve(ObjectRef ref) const {
    if (ref.index >= objects_.size()) return nullptr;
    GameObject* object = objects_[ref.index].get();
    if (!object || generations_[ref.index] != ref.generation || object->isDestroyPending()) {
      return nullptr;
    }
    return object;
  }
  // Removes one component at the end of this frame: it gets its disable and destroy handlers,
  // leaves every phase, and typed references to it read empty.
  void RemoveComponent(Component& component);
  // Slot lives for typed references: a slot's life changes only when its object is destroyed,
  // not when a pool hands the object out again.
  std::uint32_t LifeOf(std::uint32_t index) const { return lives_[index]; }
  bool IsAlive(std::uint32_t index, std::uint32_t life) const {
    return index < lives_.size() && lives_[index] == life;
  }
  // The name of the object last destroyed in a slot, for messages about stale references.
  const std::string& DeadNameOf(std::uint32_t index) const;
  // Finds by name ("Table1") or by path from a root ("Tables/Table1/Seat0"); first match wins.
  GameObject* Find(std::string_view nameOrPath) const;
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_) {
      if (o && !o->isDestroyPending()) f(*o);
    }
  }
  int objectCount() const { return liveObjects_; }

  // Wakes every script on a shown object, then starts them all. Call once after building, and
  // once more after each UnloadForNextLoad() and the build that follows it.
  void Begin();
  // Marks a root object (its children with it) to outlive the next scene load.
  void DontDestroyOnLoad(GameObject& object);
  bool SurvivesLoad(const GameObject& object) const;
  // Starts a second load of the scene: destroys every object not marked to survive at once
  // (with their handlers), so the scene file can be built into this scene again and Begin()
  // wakes only the newcomers. Survivors keep their scripts, delayed calls and routines.
  void UnloadForNextLoad();
  bool begun() const { return begun_; }

  // Runs one frame of `deltaTime` seconds. See Scene.cpp for the order of the phases.
  void Tick(float deltaTime);

  // Application notices, delivered to every woken script.
  void NotifyPause(bool paused);
  void NotifyQuit();

  // Invalidates handles to `object` without destroying it (pooled objects going back).
  void Reissue(GameObject& object);

  // Services.
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  float time() const { return clock_.time; }
  float deltaTime() const { return clock_.inFixedStep ? Clock::kFixedDeltaTime : clock_.deltaTime; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Invoker& invoker() { return invoker_; }
  RoutineRunner& routines() { return routines_; }
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  NavWorld& nav() { return *nav_; }
  UiSystem& ui() { return *ui_; }
  PoolManager& pools() { return *pools_; }
  // Saved progress; the application provides it before Begin().
  Preferences& store() { return *store_; }
  void SetStore(Preferences* store) { store_ = store; }
  bool hasStore() const { return store_ != nullptr; }
  Camera* mainCamera() const { return mainCamera_; }
  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  // Counts parent changes, so what is cached about who sits under whom knows to look again.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Counts the times some object stopped resolving through its references (destroyed, or handed
  // out again by its pool), so what holds many references knows when to check them again.
  std::uint64_t lostRefsVersion() const { return lostRefsVersion_; }
  // The objects with a physics mark whose transform version, layer or being shown changed since
  // the last call, each once (GameObject::physicsMark). `out` trades storage with the scene's list.
  void TakeMarkedChanges(std::vector<GameObject*>& out);

 private:
  friend class GameObject;
  friend class Component;

  void OnAttached(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RunStarts();
  void FixedStep();
  void RunDestroyQueue();
  void DestroyNow(GameObject& object);
  void RemoveNow(Component& component);
  // The entries of one phase list that ran in its last pass. While phaseVersion_ stays the
  // same no script of a phase changed whether it runs, so the next pass calls just those.
  struct PhaseRun {
    bool isValid = false;
    std::uint64_t version = 0;
    std::size_t size = 0;
    std::vector<std::uint32_t> indices;
  };
  template <class F>
  void EachPhase(std::vector<Component*>& list, PhaseRun& run, F&& call);
  // A script with a per-frame phase may have changed whether it runs, or a phase list changed.
  void TouchPhases(const Component& c);

  Clock clock_;
  double exactTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  Input input_;
  InputSource* inputSource_ = nullptr;
  Random random_;
  Invoker invoker_;
  RoutineRunner routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavWorld> nav_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<PoolManager> pools_;
  Preferences* store_ = nullptr;
  Camera* mainCamera_ = nullptr;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t lostRefsVersion_ = 0;
  std::vector<GameObject*> markedChanges_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> lives_;
  std::vector<std::string> deadNames_;
  std::vector<Component*> removeQueue_;
  std::vector<std::uint32_t> freeSlots_;
  int liveObjects_ = 0;
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pendingStarts_;
  std::uint64_t phaseVersion_ = 0;
  PhaseRun updateRun_;
  PhaseRun fixedUpdateRun_;
  PhaseRun lateUpdateRun_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<ObjectRef> survivors_;
  bool phaseListsDirty_ = false;
  bool begun_ = false;
};

}  // namespace engine
