// Object pools, one per template: spawn at a position and rotation (the object is shown and its
// enable handlers run on every reuse), return now or after a delay. A second return of the same
// object is ignored, and a delayed return never takes back an object that was reused meanwhile.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class GameObject;
class Scene;

class PoolManager {
 public:
  // Builds one hidden instance of a template.
  using Factory = std::function<GameObject&(Scene&)>;

  explicit PoolManager(Scene& scene);

  void Register(std::string templateName, Factory factory, int prewarm = 0);
  bool Has(std::string_view templateName) const;
  // Builds free instances ahead of play so spawning does not build during the game.
  void Prewarm(std::string_view templateName, int count);

  // Returns nullptr only for an unknown template.
  GameObject* Spawn(std::string_view templateName, Vec3 position, Quat rotation,
                    GameObject* parent = nullptr);
  void Return(GameObject& object);
  void Return(GameObject& object, float delay);
  bool IsPooled(const GameObject& object) const;
  bool IsInUse(const GameObject& object) const;
  // The scene calls this when it destroys a pooled object for good.
  void Forget(const GameObject& object);

  // Carries out delayed returns that are due.
  void Update(float now);

  int InUseCount(std::string_view templateName) const;
  int FreeCount(std::string_view templateName) const;
  template <class F>
  void ForEachMember(F&& f) const {
    for (const auto& [object, member] : members_) f(*object, member.inUse);
  }

 private:
  struct Pool {
    std::string name;
    Factory factory;
    std::vector<GameObject*> free;
    int inUse = 0;
  };
  struct Member {
    int pool;
    bool inUse;
  };
  struct DelayedReturn {
    float due;
    ObjectRef ref;
  };
  GameObject& Build(int poolIndex);
  void Grow(int poolIndex);
  int IndexOf(std::string_view name) const;

  Scene& scene_;
  std::vector<Pool> pools_;
  std::unordered_map<const GameObject*, Member> members_;
  std::vector<DelayedReturn> delayed_;
  // No delayed return is due before this (one that cannot be ordered counts as due at once), so
  // frames before it need not walk the list.
  float firstDue_ = std::numeric_limits<float>::infinity();
};

}  // namespace engine
