// Tween records, their per-frame update and the sequence timeline.
#include "engine/schedule/Tween.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/FreeSlots.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Frame lengths are floats summed over many frames; a tween that is due within this much counts
// as done, so 5 frames of 0.02 s finish a 0.1 s tween.
constexpr double kTimeEpsilon = 1e-5;
constexpr float kPi = std::numbers::pi_v<float>;

// At e == 1 the formula can miss `b` through rounding: from 1e8 to 1, the float difference rounds
// to -1e8 and the sum gives 0. Returning `b` makes a finished tween land exactly on its target. At
// e == 0 finite inputs already give `a`.
Vec3 Mix(Vec3 a, Vec3 b, float e) {
  return e == 1.0f ? b : a + (b - a) * e;
}
float Mix(float a, float b, float e) {
  return e == 1.0f ? b : a + (b - a) * e;
}

// Both ends are returned as they are, so the first and last frame hold the exact rotations. In
// between, normalizing removes the small length error that interpolation leaves.
Quat MixRotation(Quat a, Quat b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  return glm::normalize(glm::slerp(a, b, e));
}

// std::floor of a value >= 0 without the library call: below 2^53 truncation is the floor and
// converts back exactly.
double Floor(double nonNegative) {
  // The limit also guards the cast: a double too large for int64 would make the conversion
  // undefined.
  constexpr double kExactIntegers = 9007199254740992.0;
  return nonNegative < kExactIntegers ? static_cast<double>(static_cast<std::int64_t>(nonNegative))
                                      : std::floor(nonNegative);
}

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vec3 Round(Vec3 v) {
  return Vec3(std::round(v.x), std::round(v.y), std::round(v.z));
}

// Each half wave of the sine is one arc. With 2 jumps the peaks of height `power` lie at linear
// 0.25 and 0.75, and the path touches the line at 0.5. Both ends return a plain 0, since the sine
// of a float multiple of pi is not exactly 0 and would leave a small offset on landing.
float JumpArc(float power, int jumps, float linear) {
  if (linear <= 0.0f || linear >= 1.0f) return 0.0f;
  return power * std::fabs(std::sin(kPi * static_cast<float>(jumps) * linear));
}

// Vibrato 10 over 0.5 s gives 5 segments. The floor of 2 keeps one point between the two resting
// ends; with a single segment both ends would be zero and nothing would shake.
int ShakeSegments(int vibrato, float duration) {
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// A uniform height z and a uniform angle around the axis spread directions evenly over the sphere.
// The two draws must keep their order, or the same seed gives another direction.
Vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2.0f * kPi);
  // Rounding could push 1 - z * z slightly below zero, and the square root would then be NaN.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

}  // namespace

// ---- handles ----

Tween& Tween::SetEase(Ease ease) {
  if (manager_) {
    if (auto* r = manager_->Find(id_)) r->ease = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!manager_) return *this;
  auto* r = manager_->Find(id_);
  if (!r) return *this;
  assert(seconds >= 0.0f && "Tween::SetDelay: a delay cannot be negative");
  assert(r->parent == TweenManager::kNone &&
         "Tween::SetDelay: set the delay before putting the tween into a sequence");
  // Place adds the delay into the sequence's length when the tween goes in. Changing it afterwards
  // would leave that length wrong, so a parented tween keeps its old delay.
  if (r->parent == TweenManager::kNone) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (manager_) {
    if (auto* r = manager_->Find(id_)) r->isSnapping = snapping;
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (!manager_) return *this;
  auto* r = manager_->Find(id_);
  if (!r) return *this;
  assert((count == -1 || count >= 1) && "Tween::SetLoops: pass -1 for endless, else >= 1");
  assert((count != -1 || r->duration > 0.0f) &&
         "Tween::SetLoops: an endless loop needs a duration > 0");
  assert(r->parent == TweenManager::kNone &&
         "Tween::SetLoops: set loops before putting the tween into a sequence");
  if (r->parent != TweenManager::kNone) return *this;
  // Falls back to one run for 0, for values below -1, and for -1 on a zero duration, which has no
  // loop to repeat.
  if (count < 1 && !(count == -1 && r->duration > 0.0f)) count = 1;
  r->loops = count;
  r->loopType = type;
  return *this;
}

Tween& Tween::SetOnComplete(TweenCallback callback) {
  if (manager_) {
    // A tween holds one callback: setting another destroys the earlier one without running it.
    if (auto* r = manager_->Find(id_)) r->onComplete = std::move(callback);
  }
  return *this;
}

// A child of a sequence can be killed on its own. The sequence then skips it but keeps its place
// and length on the timeline.
void Tween::Kill(bool complete) {
  if (!manager_ || !manager_->Find(id_)) return;
  if (complete) {
    manager_->Finish(id_.index);
  } else {
    manager_->Release(id_.index);
  }
}

void Tween::Pause() {
  if (manager_) {
    if (auto* r = manager_->Find(id_)) r->isPaused = true;
  }
}

void Tween::Play() {
  if (manager_) {
    if (auto* r = manager_->Find(id_)) r->isPaused = false;
  }
}

bool Tween::IsActive() const {
  return manager_ && manager_->Find(id_);
}

bool Tween::IsPlaying() const {
  const auto* r = manager_ ? manager_->Find(id_) : nullptr;
  return r && !r->isPaused;
}

Sequence& Sequence::Append(Tween tween) {
  // `duration` is the end of the latest item so far, so the new tween starts there even if an
  // inserted tween reaches past the last appended one.
  const auto* s = manager_ ? manager_->Find(id_) : nullptr;
  return s ? Place(s->duration, tween, false) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const auto* s = manager_ ? manager_->Find(id_) : nullptr;
  // After Append(A, 1 s) and Append(B, 2 s), lastStart is 1. Joining a 0.5 s tween starts it at 1
  // beside B, and the timeline still ends at 3.
  return s ? Place(s->lastStart, tween, true) : *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  assert(atTime >= 0.0f && "Sequence::Insert: the time is seconds from the sequence's start");
  return Place(std::max(0.0f, atTime), tween, false);
}

// Links the tween at the tail of the child list and hands control to the sequence. The manager's
// active list still holds its id, but the next Update drops that entry because the record now has
// a parent.
Sequence& Sequence::Place(float atTime, Tween tween, bool isJoin) {
  if (!manager_) return *this;
  auto* s = manager_->Find(id_);
  assert((tween.manager_ == manager_ || !tween.manager_) &&
         "Sequence: the tween belongs to another scene");
  auto* c = tween.manager_ == manager_ ? manager_->Find(tween.id_) : nullptr;
  if (!s || !c) return *this;
  assert(c->parent == TweenManager::kNone && "Sequence: a tween goes into one sequence only");
  assert(c->time == 0.0 && !c->isStarted &&
         "Sequence: put a tween into a sequence in the frame it was created, before it ran");
  assert(c->loops != -1 && "Sequence: a tween in a sequence cannot loop endlessly");
  if (c->parent != TweenManager::kNone) return *this;
  // An endless child would have no finite length, and -1 in the sum below would even shorten it.
  if (c->loops == -1) c->loops = 1;
  c->parent = id_.index;
  c->startInParent = atTime;
  c->nextSibling = TweenManager::kNone;
  if (s->lastChild == TweenManager::kNone) {
    s->firstChild = tween.id_.index;
  } else {
    manager_->records_[s->lastChild].nextSibling = tween.id_.index;
  }
  // The list keeps the order of the calls, not of the start times, and DriveSequence visits
  // children in that order.
  s->lastChild = tween.id_.index;
  ++s->tweenChildren;
  // With a 0.5 s delay and 2 loops of 1 s the child takes up 2.5 s.
  const float length = c->delay + c->duration * static_cast<float>(c->loops);
  s->duration = std::max(s->duration, atTime + length);
  // A join leaves lastStart alone, so several joins in a row share one start.
  if (!isJoin) s->lastStart = atTime;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  assert(seconds >= 0.0f && "Sequence::AppendInterval: an interval cannot be negative");
  // Only the end moves. The next Append starts later, while Join still lines up with the last
  // placed tween.
  if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AddCallback(TweenCallback callback) {
  if (!manager_ || !manager_->Find(id_)) return *this;
  // Not independent: the callback record stays out of the active list and runs only when its
  // sequence reaches it.
  const TweenId child = manager_->Allocate(TweenManager::Kind::Callback, nullptr, 0.0f, false);
  // Allocate may have grown the pool: look both up again.
  auto* s = manager_->Find(id_);
  auto* c = manager_->Find(child);
  c->onComplete = std::move(callback);
  c->parent = id_.index;
  // Starts at the current end and adds no length. It sits behind the tweens already added, so when
  // one of them ends in the same frame its final value is applied before the callback runs.
  // lastStart and tweenChildren stay as they are: Join ignores callbacks, and they do not count
  // when the sequence checks whether all its tweens lost their targets.
  c->startInParent = s->duration;
  if (s->lastChild == TweenManager::kNone) {
    s->firstChild = child.index;
  } else {
    manager_->records_[s->lastChild].nextSibling = child.index;
  }
  s->lastChild = child.index;
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  assert(seconds >= 0.0f && "Sequence::SetDelay: a delay cannot be negative");
  if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->delay = std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::SetOnComplete(TweenCallback callback) {
  if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->onComplete = std::move(callback);
  return *this;
}

void Sequence::Kill(bool complete) {
  if (!manager_ || !manager_->Find(id_)) return;
  if (complete) {
    manager_->Finish(id_.index);
  } else {
    manager_->Release(id_.index);
  }
}

bool Sequence::IsActive() const {
  return manager_ && manager_->Find(id_);
}

float Sequence::Duration() const {
  const auto* s = manager_ ? manager_->Find(id_) : nullptr;
  return s ? s->duration : 0.0f;
}

// ---- manager ----

TweenManager::TweenManager(Scene& scene) : scene_(scene) {
  // The reserve is no cap: past it the vectors grow and records move, so a Record pointer or
  // reference must not be used again after Allocate.
  records_.reserve(kReservedTweens);
  free_.reserve(kReservedTweens);
  active_.reserve(kReservedTweens);
  // One 64-bit word covers 64 records, rounded up: 1024 records need 16 words.
  targeted_.reserve((kReservedTweens + 63) / 64);
}

TweenManager::~TweenManager() = default;

TweenManager::Record* TweenManager::Find(TweenId id) {
  // A default handle has index 0xffffffff and fails here, so it acts like a stale one.
  if (id.index >= records_.size()) return nullptr;
  Record& r = records_[id.index];
  return r.isLive && r.generation == id.generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(TweenId id) const {
  return const_cast<TweenManager*>(this)->Find(id);
}

TweenId TweenManager::Allocate(Kind kind, GameObject* target, float duration, bool isIndependent) {
  const std::uint32_t index = TakeSlot(free_, records_);
  Record& r = records_[index];
  const std::uint32_t generation = r.generation;
  // A fresh record in place: cheaper than building one aside and moving every field over.
  r.~Record();
  ::new (static_cast<void*>(&r)) Record{};
  // The generation must survive the reset. Release raised it when the slot was given back, and
  // restarting at 1 could make an old handle match the new record.
  r.generation = generation;
  r.kind = kind;
  r.isLive = true;
  r.duration = std::max(0.0f, duration);
  if (target) {
    r.target = target->ref();
    MarkTargeted(index, true);
    // A target already gone at this point does not change the scene's lost-references version, so
    // the flag is what makes DropLostTargets look.
    if (!scene_.Resolve(r.target)) mayHoldLost_ = true;
  }
  ++live_;
  const TweenId id{index, generation};
  if (isIndependent) active_.push_back(id);
  return id;
}

Tween TweenManager::Make(Kind kind, GameObject& target, float duration) {
  // A target already destroyed is not an error: the first update drops the tween untouched.
  assert(duration >= 0.0f && "TweenManager: a tween's duration cannot be negative");
  return Tween(this, Allocate(kind, &target, duration, true));
}

Tween TweenManager::DoMove(GameObject& target, Vec3 to, float duration) {
  Tween t = Make(Kind::Move, target, duration);
  records_[t.id_.index].to = to;
  return t;
}

Tween TweenManager::DoLocalMove(GameObject& target, Vec3 to, float duration) {
  Tween t = Make(Kind::LocalMove, target, duration);
  records_[t.id_.index].to = to;
  return t;
}

Tween TweenManager::DoJump(GameObject& target, Vec3 to, float power, int numJumps, float duration) {
  assert(numJumps >= 1 && "TweenManager::DoJump: numJumps counts arcs, at least 1");
  Tween t = Make(Kind::Jump, target, duration);
  // Indexing directly is fine here because the record was just made and no callback ran in
  // between.
  Record& r = records_[t.id_.index];
  r.to = to;
  r.power = power;
  r.count = std::max(1, numJumps);
  return t;
}

Tween TweenManager::DoLocalJump(GameObject& target, Vec3 to, float power, int numJumps,
                                float duration) {
  Tween t = DoJump(target, to, power, numJumps, duration);
  // Switching the kind afterwards works because the start position is read on the first drive, not
  // at creation.
  records_[t.id_.index].kind = Kind::LocalJump;
  return t;
}

Tween TweenManager::DoScale(GameObject& target, Vec3 to, float duration) {
  Tween t = Make(Kind::Scale, target, duration);
  records_[t.id_.index].to = to;
  return t;
}

Tween TweenManager::DoScale(GameObject& target, float to, float duration) {
  return DoScale(target, Vec3(to), duration);
}

Tween TweenManager::DoShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
  assert(vibrato >= 1 && "TweenManager::DoShakeScale: vibrato is shakes per second, at least 1");
  assert(randomness >= 0.0f && randomness <= 180.0f &&
         "TweenManager::DoShakeScale: randomness is degrees in 0..180");
  Tween t = Make(Kind::ShakeScale, target, duration);
  Record& r = records_[t.id_.index];
  r.to = strength;
  r.count = std::max(1, vibrato);
  r.randomness = std::clamp(randomness, 0.0f, 180.0f);
  r.isFadeOut = fadeOut;
  return t;
}

Tween TweenManager::DoShakeScale(GameObject& target, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return DoShakeScale(target, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween TweenManager::DoRotate(GameObject& target, Vec3 eulerDegrees, float duration) {
  Tween t = Make(Kind::Rotate, target, duration);
  records_[t.id_.index].toRotation = EulerDegrees(eulerDegrees);
  return t;
}

Tween TweenManager::DoLocalRotate(GameObject& target, Vec3 eulerDegrees, float duration) {
  Tween t = Make(Kind::LocalRotate, target, duration);
  records_[t.id_.index].toRotation = EulerDegrees(eulerDegrees);
  return t;
}

Tween TweenManager::DoFloat(GameObject& owner, float& field, float to, float duration) {
  Tween t = Make(Kind::Float, owner, duration);
  Record& r = records_[t.id_.index];
  r.field = &field;
  // One float travels in the x component; Capture and Apply read just that one.
  r.to = Vec3(to, 0.0f, 0.0f);
  return t;
}

Sequence TweenManager::CreateSequence() {
  return Sequence(this, Allocate(Kind::Sequence, nullptr, 0.0f, true));
}

// Sequences have no target of their own, so each match is a single tween. Children are released
// and counted one by one, and their sequence goes on without them.
int TweenManager::KillAll(GameObject& target) {
  // Only live records with a target can match: their bits, in the order of the records.
  const ObjectRef ref = target.ref();
  int killed = 0;
  for (std::size_t w = 0; w < targeted_.size(); ++w) {
    // Releasing a sequence clears its children's bits; this copy may still list them.
    for (std::uint64_t bits = targeted_[w]; bits != 0; bits &= bits - 1) {
      const auto i = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
      if (records_[i].isLive && records_[i].target == ref) {
        Release(i);
        ++killed;
      }
    }
  }
  return killed;
}

void TweenManager::Update(float deltaTime) {
  assert(!isUpdating_ && "TweenManager::Update: called again from inside a tween callback");
  isUpdating_ = true;
  hasRunCallbacks_ = false;
  deltaTime = std::max(deltaTime, 0.0f);
  // Only tweens that existed when the pass began advance; the list is compacted in place and
  // whatever callbacks add lands behind `count` for the next pass.
  const std::size_t count = active_.size();
  std::size_t kept = 0;
  auto isIndependent = [this](TweenId id) {
    // Every id in the list was handed out by Allocate, so its slot exists.
    const Record& r = records_[id.index];
    return r.isLive && r.generation == id.generation && r.parent == kNone;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const TweenId id = active_[i];
    if (!isIndependent(id)) continue;
    // Step answers false both for a tween that ended and for a sequence that still runs, so the
    // second test decides. A true answer skips that test.
    if (Step(id.index, deltaTime) || isIndependent(id)) active_[kept++] = id;
  }
  // New entries move down behind the survivors without being advanced. Those already put into a
  // sequence or killed drop out here.
  for (std::size_t i = count; i < active_.size(); ++i) {
    if (isIndependent(active_[i])) active_[kept++] = active_[i];
  }
  active_.resize(kept);
  // A callback may have destroyed the target of a tween that already ran this pass.
  if (hasRunCallbacks_) DropLostTargets();
  isUpdating_ = false;
}

// Step and Drive run for every tween every frame: kept inside the pass, without a call each.
// Both answer true when they only moved the tween: nothing was released and no callback ran, so
// the record is still the one the pass looked at.
[[gnu::always_inline]] inline bool TweenManager::Step(std::uint32_t index, float deltaTime) {
  Record& r = records_[index];
  if (r.isPaused) {
    // Paused tweens still let go of a target that went away.
    if (!r.target.IsNull() && !scene_.Resolve(r.target)) {
      Lose(index);
      return false;
    }
    return true;
  }
  // Delay counts as part of this time, and a double keeps small steps exact enough in long runs.
  r.time += deltaTime;
  if (r.kind == Kind::Sequence) {
    DriveSequence(index);
    return false;
  }
  return Drive(index);
}

[[gnu::always_inline]] inline bool TweenManager::Drive(std::uint32_t index) {
  Record& r = records_[index];
  if (r.time + kTimeEpsilon < r.delay) return true;
  if (r.kind == Kind::Callback) {
    Complete(index);
    return false;
  }
  GameObject* target = scene_.Resolve(r.target);
  if (!target) {
    Lose(index);
    return false;
  }
  // The start value is read once, after the delay, so a tween placed after another begins where
  // that one left the object.
  if (!r.isStarted) {
    Capture(r, *target);
    r.isStarted = true;
  }
  const double elapsed = std::max(0.0, r.time - r.delay);
  const double total = static_cast<double>(r.duration) * r.loops;
  // The zero duration test comes first because the division below needs a positive duration.
  // Endless loops have loops == -1 and a negative total, hence the loops > 0 test.
  if (r.duration <= 0.0f || (r.loops > 0 && elapsed + kTimeEpsilon >= total)) {
    ApplyEnd(r, *target);
    Complete(index);
    return false;
  }
  // For 2 s yoyo loops at 2.5 s elapsed, cycles is 1.25, loop is 1 and linear 0.25. Loop 1 is odd,
  // so it runs backwards and linear becomes 0.75.
  const double cycles = elapsed / r.duration;
  const double loop = Floor(cycles);
  float linear = static_cast<float>(cycles - loop);
  if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) linear = 1.0f - linear;
  Apply(r, *target, Evaluate(r.ease, linear), linear);
  return true;
}

void TweenManager::DriveSequence(std::uint32_t index) {
  const Record& s = records_[index];
  if (s.time + kTimeEpsilon < s.delay) return;
  // Generation and local time are copied because a child's callback may grow the pool and leave
  // `s` dangling.
  const std::uint32_t generation = s.generation;
  const double local = s.time - s.delay;
  for (std::uint32_t c = s.firstChild; c != kNone;) {
    // Children stay linked until the sequence goes, so `next` survives their callbacks.
    Record& child = records_[c];
    const std::uint32_t next = child.nextSibling;
    const double childTime = local - child.startInParent;
    if (child.isLive && childTime + kTimeEpsilon >= 0.0) {
      // The child's time is set from the sequence's clock, not added up. A child starting at 1.0
      // gets 0.03 when the sequence stands at 1.03, so the overshoot of a frame is not lost.
      child.time = std::max(0.0, childTime);
      Drive(c);
      if (records_[index].generation != generation) return;  // a callback killed the sequence
    }
    c = next;
  }
  // Looked up again after the callbacks. With no tween children the lost test is skipped, so a
  // timeline of callbacks and intervals still completes; an empty one completes on its first
  // drive.
  const Record& done = records_[index];
  if (done.tweenChildren > 0 && done.lostChildren == done.tweenChildren) {
    Release(index);
  } else if (local + kTimeEpsilon >= done.duration) {
    Complete(index);
  }
}

void TweenManager::Capture(Record& r, GameObject& target) {
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump:
      r.from = target.position();
      break;
    case Kind::LocalMove:
    case Kind::LocalJump:
      r.from = target.localPosition();
      break;
    case Kind::Scale:
      r.from = target.localScale();
      break;
    case Kind::ShakeScale:
      r.from = target.localScale();
      // One draw per start. Later frames rebuild the shake from this seed and take nothing more
      // from the scene's random numbers.
      r.seed = scene_.random().Next();
      break;
    case Kind::Rotate:
      r.fromRotation = target.rotation();
      break;
    case Kind::LocalRotate:
      r.fromRotation = target.localRotation();
      break;
    case Kind::Float:
      r.from = Vec3(*r.field, 0.0f, 0.0f);
      break;
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
}

// Inline too: the running tween's value is written every frame, the end value once.
[[gnu::always_inline]] inline void TweenManager::Apply(const Record& r, GameObject& target,
                                                       float eased, float linear) {
  auto snap = [&r](Vec3 v) { return r.isSnapping ? Round(v) : v; };
  switch (r.kind) {
    case Kind::Move:
      target.SetPosition(snap(Mix(r.from, r.to, eased)));
      break;
    case Kind::LocalMove:
      target.SetLocalPosition(snap(Mix(r.from, r.to, eased)));
      break;
    case Kind::Jump:
    case Kind::LocalJump: {
      // Easing moves the point along the line, while the arc follows unshaped time, so the jumps
      // stay evenly spaced whatever the ease. The height is added before snapping.
      Vec3 p = Mix(r.from, r.to, eased);
      p.y += JumpArc(r.power, r.count, linear);
      if (r.kind == Kind::Jump) {
        target.SetPosition(snap(p));
      } else {
        target.SetLocalPosition(snap(p));
      }
      break;
    }
    case Kind::Scale:
      target.SetLocalScale(snap(Mix(r.from, r.to, eased)));
      break;
    case Kind::ShakeScale:
      target.SetLocalScale(snap(r.from + ShakeOffset(r, eased)));
      break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
      Quat q = MixRotation(r.fromRotation, r.toRotation, eased);
      if (r.isSnapping) q = EulerDegrees(Round(ToEulerDegrees(q)));
      if (r.kind == Kind::Rotate) {
        target.SetRotation(q);
      } else {
        target.SetLocalRotation(q);
      }
      break;
    }
    case Kind::Float: {
      const float v = Mix(r.from.x, r.to.x, eased);
      *r.field = r.isSnapping ? std::round(v) : v;
      break;
    }
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
}

void TweenManager::ApplyEnd(const Record& r, GameObject& target) {
  // An even number of yoyo loops ends where it began.
  const bool isBack = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  // Two yoyo loops end at 0, the start value; three end at 1. An endless tween that is finished by
  // hand also gets 1. The value skips the ease curve, so the end is exact.
  const float end = isBack ? 0.0f : 1.0f;
  Apply(r, target, end, end);
}

Vec3 TweenManager::ShakeOffset(const Record& r, float progress) const {
  // The shake walks through `segments` random points and back to zero. Point k is drawn from the
  // tween's seed and k alone, so any frame can evaluate it without storing the path.
  const int segments = ShakeSegments(r.count, r.duration);
  // With 5 segments and progress 0.5, p is 2.5 and k is 2: the result lies halfway between points
  // 2 and 3. Clamping keeps an ease that overshoots inside the path.
  const float p = Clamp01(progress) * static_cast<float>(segments);
  // At progress 1, p equals `segments`; the cap keeps k + 1 on the last point, which is zero, so
  // the scale returns exactly to its start.
  const int k = std::min(static_cast<int>(p), segments - 1);
  auto point = [&r, segments](int i) -> Vec3 {
    if (i <= 0 || i >= segments) return Vec3(0.0f);
    // The same seed gives the same base direction for every point, which is what makes the sign
    // flip a swing to and fro.
    Random base(r.seed);
    Vec3 direction = RandomDirection(base);
    if (i % 2 == 1) direction = -direction;  // swing back and forth around the start
    // The product differs for each i and is not zero, so each point has its own stream, apart from
    // the base one.
    Random own(r.seed ^ (0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(i)));
    const float angle = glm::radians(own.Range(-r.randomness, r.randomness));
    const Vec3 axis = glm::cross(direction, RandomDirection(own));
    // When the two directions are nearly parallel their cross product is close to zero and cannot
    // be normalized; the point then keeps its unturned direction.
    if (glm::dot(axis, axis) > 1e-8f) {
      direction = glm::angleAxis(angle, glm::normalize(axis)) * direction;
    }
    // With 5 segments point 1 keeps 0.8 of the strength and point 4 keeps 0.2.
    const float fade =
        r.isFadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
    return direction * r.to * fade;
  };
  return Mix(point(k), point(k + 1), p - static_cast<float>(k));
}

void TweenManager::Finish(std::uint32_t index) {
  Record& r = records_[index];
  if (r.kind == Kind::Sequence) {
    // Run the rest of the timeline in order, callbacks included.
    r.time = static_cast<double>(r.delay) + r.duration + 1.0;
    // The extra second puts the clock past the end of each child, so a single pass finishes those
    // still live and then the sequence itself.
    DriveSequence(index);
    return;
  }
  if (r.kind == Kind::Callback) {
    Complete(index);
    return;
  }
  GameObject* target = scene_.Resolve(r.target);
  if (!target) {
    Lose(index);
    return;
  }
  // A tween finished during its delay has no start value yet, and an even yoyo count or a shake
  // ends on that value.
  if (!r.isStarted) {
    Capture(r, *target);
    r.isStarted = true;
  }
  ApplyEnd(r, *target);
  Complete(index);
}

void TweenManager::Complete(std::uint32_t index) {
  // The callback may create tweens and grow the pool; it runs from a local, after the record is
  // gone, so nothing points into the pool while it runs.
  TweenCallback callback = std::move(records_[index].onComplete);
  // Releasing first also means that handles to this tween are already stale inside its own
  // callback, so killing it there does nothing.
  Release(index);
  if (callback) {
    hasRunCallbacks_ = true;
    callback();
  }
}

void TweenManager::Lose(std::uint32_t index) {
  const std::uint32_t parent = records_[index].parent;
  // Only a vanished target counts here. A child that was killed goes straight to Release, so it
  // does not push its sequence towards being dropped.
  if (parent != kNone) ++records_[parent].lostChildren;
  Release(index);
}

void TweenManager::Release(std::uint32_t index) {
  Record& r = records_[index];
  // Makes a second release harmless; without it the slot could enter the free list twice and be
  // given to two tweens.
  if (!r.isLive) return;
  r.isLive = false;
  MarkTargeted(index, false);
  ++r.generation;
  --live_;
  r.onComplete.Reset();
  if (r.kind == Kind::Sequence) {
    for (std::uint32_t c = r.firstChild; c != kNone;) {
      Record& child = records_[c];
      const std::uint32_t next = child.nextSibling;
      if (child.isLive) {
        child.isLive = false;
        MarkTargeted(c, false);
        ++child.generation;
        --live_;
        child.onComplete.Reset();
      }
      // Runs for children that finished earlier too: they are no longer live, but their slots were
      // held back until now.
      Free(c);
      c = next;
    }
  }
  // A finished child keeps its slot (and its link) until its sequence goes.
  if (r.parent == kNone) Free(index);
}

void TweenManager::Free(std::uint32_t index) {
  Record& r = records_[index];
  r.parent = kNone;
  r.firstChild = r.lastChild = r.nextSibling = kNone;
  free_.push_back(index);
}

inline void TweenManager::MarkTargeted(std::uint32_t index, bool isTargeted) {
  // Index 130 maps to word 2, bit 2. Words are added only when a bit is set; clearing one beyond
  // the end has nothing to do.
  const std::size_t word = index / 64;
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  if (isTargeted) {
    if (word >= targeted_.size()) targeted_.resize(word + 1, 0);
    targeted_[word] |= bit;
  } else if (word < targeted_.size()) {
    targeted_[word] &= ~bit;
  }
}

void TweenManager::DropLostTargets() {
  if (!mayHoldLost_ && scene_.lostRefsVersion() == checkedLostRefs_) return;
  for (std::size_t w = 0; w < targeted_.size(); ++w) {
    // Losing a record clears only its own bit, which this copy has already passed.
    for (std::uint64_t bits = targeted_[w]; bits != 0; bits &= bits - 1) {
      const auto i = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
      const Record& r = records_[i];
      // A lost child only raises its sequence's count here; the sequence itself is dropped the
      // next time it is driven.
      if (r.isLive && !r.target.IsNull() && !scene_.Resolve(r.target)) Lose(i);
    }
  }
  // Dropping runs no callbacks, so nothing went away during the pass.
  checkedLostRefs_ = scene_.lostRefsVersion();
  mayHoldLost_ = false;
}

}  // namespace engine
