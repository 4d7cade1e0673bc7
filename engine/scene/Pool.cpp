// Object pools.
#include "engine/scene/Pool.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// A due time that compares with others: one that does not (not a number) counts as due at once.
float OrderedDue(float due) {
  return due == due ? due : -std::numeric_limits<float>::infinity();
}

}  // namespace

PoolManager::PoolManager(Scene& scene) : scene_(scene) {
  delayed_.reserve(256);
}

int PoolManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < pools_.size(); ++i) {
    if (pools_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool PoolManager::Has(std::string_view templateName) const {
  return IndexOf(templateName) >= 0;
}

void PoolManager::Register(std::string templateName, Factory factory, int prewarm) {
  int index = IndexOf(templateName);
  if (index < 0) {
    pools_.push_back(Pool{std::move(templateName), std::move(factory), {}, 0});
    index = static_cast<int>(pools_.size()) - 1;
  } else {
    pools_[index].factory = std::move(factory);
  }
  pools_[index].free.reserve(static_cast<std::size_t>(std::max(prewarm, 16)));
  Prewarm(pools_[index].name, prewarm);
}

void PoolManager::Prewarm(std::string_view templateName, int count) {
  const int index = IndexOf(templateName);
  if (index < 0) return;
  for (int i = 0; i < count; ++i) {
    GameObject& object = Build(index);
    pools_[index].free.push_back(&object);
  }
}

GameObject& PoolManager::Build(int poolIndex) {
  GameObject& object = pools_[poolIndex].factory(scene_);
  object.SetActive(false);
  members_[&object] = Member{poolIndex, false};
  return object;
}

void PoolManager::Grow(int poolIndex) {
  // Doubles an exhausted pool at once, so a game whose peak keeps creeping up builds rarely
  // rather than on every new high. Later spawns take the spares in the order they were built.
  Pool& pool = pools_[poolIndex];
  const int spares = pool.inUse + 1;
  pool.free.reserve(pool.free.size() + static_cast<std::size_t>(spares));
  const std::size_t first = pool.free.size();
  for (int i = 0; i < spares; ++i) pool.free.push_back(&Build(poolIndex));
  std::reverse(pool.free.begin() + static_cast<std::ptrdiff_t>(first), pool.free.end());
}

GameObject* PoolManager::Spawn(std::string_view templateName, Vec3 position, Quat rotation,
                               GameObject* parent) {
  const int index = IndexOf(templateName);
  if (index < 0) return nullptr;
  Pool& pool = pools_[index];
  GameObject* object = nullptr;
  if (!pool.free.empty()) {
    object = pool.free.back();
    pool.free.pop_back();
  } else {
    object = &Build(index);
    Grow(index);
  }
  members_[object].inUse = true;
  ++pool.inUse;
  object->SetParent(parent, false);
  object->SetPosition(position);
  object->SetRotation(rotation);
  object->SetActive(true);
  return object;
}

void PoolManager::Return(GameObject& object) {
  auto it = members_.find(&object);
  if (it == members_.end() || !it->second.inUse) return;
  it->second.inUse = false;
  Pool& pool = pools_[it->second.pool];
  --pool.inUse;
  object.SetActive(false);
  // Anything that remembered this use of the object (tweens, delayed returns) lets go of it.
  scene_.Reissue(object);
  pool.free.push_back(&object);
}

void PoolManager::Return(GameObject& object, float delay) {
  if (!IsInUse(object)) return;
  delayed_.push_back(DelayedReturn{scene_.time() + delay, object.ref()});
  firstDue_ = std::min(firstDue_, OrderedDue(delayed_.back().due));
}

bool PoolManager::IsPooled(const GameObject& object) const {
  return members_.contains(&object);
}

bool PoolManager::IsInUse(const GameObject& object) const {
  auto it = members_.find(&object);
  return it != members_.end() && it->second.inUse;
}

void PoolManager::Forget(const GameObject& object) {
  auto it = members_.find(&object);
  if (it == members_.end()) return;
  Pool& pool = pools_[it->second.pool];
  if (it->second.inUse) {
    --pool.inUse;
  } else {
    std::erase(pool.free, &object);
  }
  members_.erase(it);
}

void PoolManager::Update(float now) {
  if (firstDue_ > now + 1e-5f) return;
  // Index loop: a return can run enable/disable handlers that schedule more returns. Every entry
  // left behind was looked at, so the earliest of them is known at the end.
  float firstDue = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].due > now + 1e-5f) {
      firstDue = std::min(firstDue, OrderedDue(delayed_[i].due));
      ++i;
      continue;
    }
    const ObjectRef ref = delayed_[i].ref;
    delayed_[i] = delayed_.back();
    delayed_.pop_back();
    if (GameObject* object = scene_.Resolve(ref)) Return(*object);
  }
  firstDue_ = firstDue;
}

int PoolManager::InUseCount(std::string_view templateName) const {
  const int index = IndexOf(templateName);
  return index < 0 ? 0 : pools_[index].inUse;
}

int PoolManager::FreeCount(std::string_view templateName) const {
  const int index = IndexOf(templateName);
  return index < 0 ? 0 : static_cast<int>(pools_[index].free.size());
}

}  // namespace engine
