// The bubble spawner's cadence.
#include "game/presentation/PrefabSpawner.h"

#include <glm/geometric.hpp>

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"

namespace game {

void PrefabSpawner::OnEnable() {
  if (isSpawning_) StopCoroutine(spawning_);
  spawning_ = StartCoroutine(Spawning());
  isSpawning_ = true;
}

// Switching the script off ends the spawning too, not only hiding its object.
void PrefabSpawner::OnDisable() {
  if (isSpawning_) StopCoroutine(spawning_);
  isSpawning_ = false;
}

engine::Routine PrefabSpawner::Spawning() {
  for (;;) {
    SpawnOne();
    co_await engine::Wait(kInterval);
  }
}

void PrefabSpawner::SpawnOne() {
  engine::Random& random = scene().random();
  engine::Vec3 r;
  do {  // a uniform point inside the unit sphere; its z is not used
    r = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (glm::dot(r, r) > 1.0f);
  const engine::Vec3 at = gameObject().position() + engine::Vec3{r.x, r.y, 0.0f};
  engine::PoolManager& pools = scene().pools();
  if (engine::GameObject* made = pools.Spawn(prefab, at, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f})) {
    pools.Return(*made, kLifetime);
  }
}

int PrefabSpawner::aliveCount() const {
  return scene().pools().InUseCount(prefab);
}

void PrefabSpawner::Describe(engine::Inspector& out) const {
  out.Field("prefab", prefab);
  out.Field("alive", aliveCount());
}

}  // namespace game
