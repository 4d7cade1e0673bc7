// The scene and its frame loop.
//
// One frame, one order, all in Tick():
//   1. clock: time advances by the frame length
//   2. input: the input source fills axes, keys and clicks; clicks reach their HUD buttons
//   3. starts: scripts woken since the last frame get their Start
//   4. Update on every shown, enabled, started script
//   5. navigation agents move
//   6. physics steps of 0.02 s as many as are due: FixedUpdate, the world step, zone and contact
//      events
//   7. delayed calls due, then delayed pool returns due
//   8. routines whose wait is over
//   9. tweens
//  10. LateUpdate (camera follow)
//  11. the destroy queue: components removed, then objects destroyed
// Whatever a phase schedules for itself (a zero-delay call, a routine started by a routine)
// waits for that phase's next pass.
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/FreeSlots.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Pool.h"
#include "engine/schedule/FramePool.h"
#include "engine/schedule/Tween.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Frame-pool blocks held ready in each size class up to kReservedBlockBytes (routine frames and
// big tween callbacks), so a busy moment late in a game takes none from the heap.
constexpr std::size_t kReservedBlocks = 32;
constexpr std::size_t kReservedBlockBytes = 512;

}  // namespace

Scene::Scene(std::uint64_t seed)
    : random_(seed),
      routines_(clock_),
      tweens_(std::make_unique<TweenManager>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      nav_(std::make_unique<NavWorld>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      pools_(std::make_unique<PoolManager>(*this)) {
  objects_.reserve(4096);
  generations_.reserve(4096);
  lives_.reserve(4096);
  deadNames_.reserve(4096);
  removeQueue_.reserve(16);
  markedChanges_.reserve(1024);
  updates_.reserve(1024);
  fixedUpdates_.reserve(256);
  lateUpdates_.reserve(256);
  updateRun_.indices.reserve(1024);
  fixedUpdateRun_.indices.reserve(256);
  lateUpdateRun_.indices.reserve(256);
  pendingStarts_.reserve(1024);
  destroyQueue_.reserve(64);
  for (std::size_t size = FramePool::kGranule; size <= kReservedBlockBytes;
       size += FramePool::kGranule) {
    FramePool::Reserve(size, kReservedBlocks);
  }
}

Scene::~Scene() {
  // Objects go first: their components unregister from the services below.
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  const bool isGrowing = freeSlots_.empty();
  const std::uint32_t index = TakeSlot(freeSlots_, objects_);
  if (isGrowing) {
    generations_.push_back(1);
    lives_.push_back(1);
    deadNames_.emplace_back();
  }
  objects_[index] = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *objects_[index];
  object.ref_ = ObjectRef{index, generations_[index]};
  ++liveObjects_;
  if (parent) object.SetParent(parent, false);
  return object;
}

const std::string& Scene::DeadNameOf(std::uint32_t index) const {
  static const std::string unknown = "?";
  return index < deadNames_.size() ? deadNames_[index] : unknown;
}

void Scene::RemoveComponent(Component& component) {
  if (component.removePending_) return;
  component.removePending_ = true;
  removeQueue_.push_back(&component);
}

void Scene::RemoveNow(Component& c) {
  GameObject& owner = *c.owner_;
  if (c.awoken_) {
    if (c.enableNotified_) {
      c.enableNotified_ = false;
      c.OnDisable();
    }
    c.OnDestroy();
  }
  invoker_.CancelAll(&c);
  routines_.StopAll(&c);
  for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_, &pendingStarts_}) {
    for (Component*& entry : *list) {
      if (entry == &c) {
        entry = nullptr;
        phaseListsDirty_ = true;
        ++phaseVersion_;
      }
    }
  }
  // The memory stays with its object until the object goes, so references can read the flag.
  c.removed_ = true;
  for (auto it = owner.components_.begin(); it != owner.components_.end(); ++it) {
    if (it->get() == &c) {
      owner.removedComponents_.push_back(std::move(*it));
      owner.components_.erase(it);
      break;
    }
  }
}

void Scene::Reissue(GameObject& object) {
  const std::uint32_t index = object.ref_.index;
  object.ref_.generation = ++generations_[index];
  ++lostRefsVersion_;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o || o->destroyPending_ || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->parent_ != nullptr) continue;
    if (GameObject* found = o->FindChild(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::OnAttached(Component& c) {
  TouchPhases(c);
  if (c.phases_ & GameObject::kUpdate) updates_.push_back(&c);
  if (c.phases_ & GameObject::kFixedUpdate) fixedUpdates_.push_back(&c);
  if (c.phases_ & GameObject::kLateUpdate) lateUpdates_.push_back(&c);
  if (begun_ && c.owner_->activeInHierarchy()) Activate(c);
}

void Scene::TouchPhases(const Component& c) {
  if (c.phases_ & (GameObject::kUpdate | GameObject::kFixedUpdate | GameObject::kLateUpdate)) {
    ++phaseVersion_;
  }
}

void Scene::Activate(Component& c) {
  TouchPhases(c);  // its object was just shown, or it was just switched on
  if (!begun_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!c.owner_->activeInHierarchy()) return;  // Awake hid its own object
  }
  if (c.enabled_ && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(&c);
    }
  }
}

void Scene::Deactivate(Component& c) {
  TouchPhases(c);  // its object is being hidden, or it is being switched off
  if (!begun_) return;
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
  // Routines belong to a shown object; hiding (not just switching the script off) ends them.
  if (!c.owner_->activeInHierarchy()) routines_.StopAll(&c);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  assert(object.parent() == nullptr && "DontDestroyOnLoad takes a root object");
  if (!SurvivesLoad(object)) survivors_.push_back(object.ref());
}

bool Scene::SurvivesLoad(const GameObject& object) const {
  return std::find(survivors_.begin(), survivors_.end(), object.ref()) != survivors_.end();
}

void Scene::UnloadForNextLoad() {
  std::erase_if(survivors_, [this](ObjectRef ref) { return Resolve(ref) == nullptr; });
  for (const auto& o : objects_) {
    if (o && o->parent_ == nullptr && !SurvivesLoad(*o)) Destroy(*o);
  }
  RunDestroyQueue();
  begun_ = false;
}

void Scene::Begin() {
  assert(!begun_ && "Scene::Begin runs once per load");
  if (begun_) return;
  begun_ = true;
  // Wake phase: every script on a shown object, before any of them starts.
  std::vector<Component*> woken;
  woken.reserve(objects_.size());
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o || !o->activeInHierarchy_) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (c.awoken_) continue;
      c.awoken_ = true;
      c.Awake();
      woken.push_back(&c);
    }
  }
  for (Component* c : woken) {
    if (c->enabled_ && c->owner_->activeInHierarchy() && !c->enableNotified_) {
      c->enableNotified_ = true;
      c->OnEnable();
      if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
      }
    }
  }
  RunStarts();
}

namespace {
constexpr std::size_t kInPlaceSortLimit = 64;
}  // namespace

void Scene::RunStarts() {
  const auto earlier = [](const Component* a, const Component* b) {
    const int oa = a ? a->executionOrder : 0;
    const int ob = b ? b->executionOrder : 0;
    return oa < ob;
  };
  if (pendingStarts_.size() > kInPlaceSortLimit) {
    std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(), earlier);
  } else {
    // The few starts of a frame during play: an insertion sort, as stable and without the
    // buffer std::stable_sort takes from the heap.
    for (std::size_t i = 1; i < pendingStarts_.size(); ++i) {
      Component* c = pendingStarts_[i];
      std::size_t j = i;
      for (; j > 0 && earlier(c, pendingStarts_[j - 1]); --j)
        pendingStarts_[j] = pendingStarts_[j - 1];
      pendingStarts_[j] = c;
    }
  }
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    TouchPhases(*c);
    c->Start();
  }
  pendingStarts_.clear();
}

template <class F>
void Scene::EachPhase(std::vector<Component*>& list, PhaseRun& run, F&& call) {
  const auto runs = [](const Component* c) {
    return c != nullptr && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_;
  };
  const std::size_t count = list.size();
  const std::uint64_t version = phaseVersion_;
  if (run.isValid && run.version == version && run.size == count) {
    // Nothing changed who runs since the last pass: the idle entries need no look.
    for (const std::uint32_t i : run.indices) {
      call(*list[i]);
      if (phaseVersion_ != version) {
        // This call changed who runs: the rest of the pass looks at every entry again.
        for (std::size_t k = i + 1; k < count; ++k) {
          if (runs(list[k])) call(*list[k]);
        }
        return;
      }
    }
    return;
  }
  run.indices.clear();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!runs(c)) continue;
    run.indices.push_back(static_cast<std::uint32_t>(i));
    call(*c);
  }
  // Kept only if no call changed who runs; otherwise the next pass looks again.
  run.isValid = phaseVersion_ == version;
  run.version = version;
  run.size = count;
}

void Scene::TakeMarkedChanges(std::vector<GameObject*>& out) {
  out.clear();
  out.swap(markedChanges_);
  for (GameObject* o : out) o->isMarkListed_ = false;
}

void Scene::FixedStep() {
  clock_.inFixedStep = true;
  EachPhase(fixedUpdates_, fixedUpdateRun_, [](Component& c) { c.FixedUpdate(); });
  physics_->Step(Clock::kFixedDeltaTime);
  clock_.inFixedStep = false;
  clock_.fixedTime += Clock::kFixedDeltaTime;
}

void Scene::Tick(float deltaTime) {
  if (!begun_) Begin();
  deltaTime = std::max(deltaTime, 0.0f);
  exactTime_ += deltaTime;
  clock_.time = static_cast<float>(exactTime_);
  clock_.sinceStartup = clock_.time;
  clock_.deltaTime = deltaTime;
  ++clock_.frameCount;

  if (inputSource_) inputSource_->Feed(input_, clock_.time);
  for (std::size_t i = 0; i < input_.clicks().size(); ++i) ui_->Click(input_.clicks()[i]);

  RunStarts();
  EachPhase(updates_, updateRun_, [](Component& c) { c.Update(); });
  nav_->Update(deltaTime);

  fixedAccumulator_ += deltaTime;
  while (fixedAccumulator_ + 1e-7 >= Clock::kFixedDeltaTime) {
    fixedAccumulator_ -= Clock::kFixedDeltaTime;
    FixedStep();
  }

  invoker_.Run(clock_.time);
  pools_->Update(clock_.time);
  routines_.Run();
  tweens_->Update(deltaTime);
  EachPhase(lateUpdates_, lateUpdateRun_, [](Component& c) { c.LateUpdate(); });
  RunDestroyQueue();
  input_.EndFrame();
}

void Scene::NotifyPause(bool paused) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationPause(paused);
    }
  }
}

void Scene::NotifyQuit() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationQuit();
    }
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  destroyQueue_.push_back(object.ref_);
  ++lostRefsVersion_;
  // Hidden from lookups at once; handlers run at the end of the frame.
  struct Mark {
    static void Run(GameObject& o) {
      o.destroyPending_ = true;
      for (GameObject* child : o.children_) Run(*child);
    }
  };
  Mark::Run(object);
}

void Scene::RunDestroyQueue() {
  for (std::size_t i = 0; i < removeQueue_.size(); ++i) {
    Component* c = removeQueue_[i];
    // Skipped when its object is being destroyed this frame anyway.
    if (c != nullptr && !c->owner_->destroyPending_) RemoveNow(*c);
  }
  removeQueue_.clear();
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // A queued child may already have gone with its queued parent.
    const ObjectRef ref = destroyQueue_[i];
    if (ref.index >= objects_.size() || generations_[ref.index] != ref.generation) continue;
    if (GameObject* object = objects_[ref.index].get()) DestroyNow(*object);
  }
  destroyQueue_.clear();
  if (phaseListsDirty_) {
    std::erase(updates_, nullptr);
    std::erase(fixedUpdates_, nullptr);
    std::erase(lateUpdates_, nullptr);
    phaseListsDirty_ = false;
    ++phaseVersion_;  // entries moved
  }
}

void Scene::DestroyNow(GameObject& object) {
  // Hide first so disable handlers and collider exits run while everything is still alive.
  object.RefreshActive(false);
  std::vector<GameObject*> subtree{&object};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      invoker_.CancelAll(c.get());
      routines_.StopAll(c.get());
      for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_, &pendingStarts_}) {
        for (Component*& entry : *list) {
          if (entry == c.get()) {
            entry = nullptr;
            phaseListsDirty_ = true;
            ++phaseVersion_;
          }
        }
      }
    }
    pools_->Forget(*o);
    for (Component*& queued : removeQueue_) {
      for (auto& c : o->components_) {
        if (queued == c.get()) queued = nullptr;
      }
    }
  }
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  // Free children before parents are gone from the table; each slot gets a new generation.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    const std::uint32_t index = (*it)->ref_.index;
    ++generations_[index];
    ++lives_[index];
    ++lostRefsVersion_;
    deadNames_[index] = (*it)->name_;
    objects_[index].reset();
    freeSlots_.push_back(index);
    --liveObjects_;
  }
}

}  // namespace engine
