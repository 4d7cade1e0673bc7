// Checks, after every frame, the rules the game's scripts must keep between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Watches one scene: slot counts and shown slots, pools, the balance, the cook's hands, shared
// flags and the targets of tweens and delayed calls. Each distinct (invariant, object) is kept
// once with the first frame it broke; every breach is counted.
class InvariantChecker {
 public:
  struct Violation {
    std::string invariant;
    std::string object;  // path of the object, or the store key
    long frame = 0;      // frames ticked since Attach when first seen [Limit: >= 1]
  };

  // Remembers the scene and the balance it starts with; call after Scene::Begin().
  void Attach(engine::Scene& scene);
  // Checks the frame that has just been ticked.
  void Check();

  const std::vector<Violation>& violations() const { return violations_; }
  long totalCount() const { return totalCount_; }  // every breach, repeats included [Limit: >= 0]
  long frame() const { return frame_; }
  // "invariant at object (frame N)", one line per distinct violation.
  std::string Describe() const;

 private:
  void Report(std::string_view invariant, const engine::GameObject* object);
  void Report(std::string_view invariant, std::string_view object);
  void CheckCook();
  void CheckMachines();
  void CheckTables();
  void CheckWaiters();  // InvariantCheckerWaiters.cpp
  void CheckDelivery();
  void CheckPools();
  void CheckBalance();
  void CheckTweens();
  void CheckInvoker();
  bool IsLiveComponent(const engine::Component* component);
  void CollectComponents();

  engine::Scene* scene_ = nullptr;
  long frame_ = 0;
  long totalCount_ = 0;
  std::vector<Violation> violations_;

  long long expectedBalance_ = 0;
  std::uint64_t seenBalanceWrites_ = 0;

  bool wasTrashOnHand_ = false;
  int lastHand_[3] = {0, 0, 0};

  // Stale tween targets of the last check: a target destroyed after the tween phase stays
  // listed until the next one, so only a target stale twice in a row is aimed at nothing.
  std::vector<engine::ObjectRef> staleTweenTargets_;
  std::vector<engine::ObjectRef> staleScratch_;
  // Sorted live components, rebuilt when the object count moves or a target is not found.
  std::vector<const engine::Component*> liveComponents_;
  int componentsObjectCount_ = -1;
};

}  // namespace app
