// Tweens on positions, rotations, scales and any float a component owns (HUD fill and opacity,
// the camera size): easing, delays, loops, snapping, completion callbacks and sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "engine/schedule/Ease.h"
#include "engine/schedule/FramePool.h"

namespace engine {

class GameObject;
class Scene;
class TweenManager;

// A completion callback. Small callables (a `this` and a few values) live inline; bigger ones go
// to a recycled block of the frame pool, so a steady game stores them without the heap.
class TweenCallback {
 public:
  TweenCallback() = default;
  // Implicit, so a lambda passes straight to OnComplete as it would to std::function.
  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, TweenCallback> && std::is_invocable_r_v<void, D&>)
      TweenCallback(F&& f) {
    if constexpr (std::is_pointer_v<D> || IsStdFunction<D>::value) {
      if (!f) return;  // an empty callable means "no callback", never a throw at completion
    }
    if constexpr (sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callback");
      void* block = FramePool::Allocate(sizeof(D));
      try {
        ::new (static_cast<void*>(buffer_)) D*(::new (block) D(std::forward<F>(f)));
      } catch (...) {
        FramePool::Free(block, sizeof(D));
        throw;
      }
      ops_ = &kHeapOps<D>;
    }
  }
  TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() {
    if (ops_) ops_->invoke(buffer_);
  }
  void Reset() {
    if (ops_) std::exchange(ops_, nullptr)->destroy(buffer_);
  }

 private:
  static constexpr std::size_t kInlineSize = 48;
  struct Ops {
    void (*invoke)(void*);
    void (*move)(void* from, void* to) noexcept;
    void (*destroy)(void*) noexcept;
  };
  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class R, class... A>
  struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
  template <class D>
  static constexpr Ops kInlineOps{[](void* p) { (*static_cast<D*>(p))(); },
                                  [](void* from, void* to) noexcept {
                                    ::new (to) D(std::move(*static_cast<D*>(from)));
                                    static_cast<D*>(from)->~D();
                                  },
                                  [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
  template <class D>
  static constexpr Ops kHeapOps{
      [](void* p) { (**static_cast<D**>(p))(); },
      [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* p) noexcept {
        D* d = *static_cast<D**>(p);
        d->~D();
        FramePool::Free(d, sizeof(D));
      }};

  void TakeFrom(TweenCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.buffer_, buffer_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  alignas(std::max_align_t) unsigned char buffer_[kInlineSize];
  const Ops* ops_ = nullptr;
};

enum class LoopType { Restart, Yoyo };

// Names one tween record; the generation makes handles to finished tweens stale.
struct TweenId {
  std::uint32_t index = 0xffffffffu;
  std::uint32_t generation = 0;
};

// Handle to one tween, returned by every Do* call. Once the tween completed or was killed the
// handle is stale: setters do nothing and queries answer false.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Waits this long before capturing the start value and moving.
  Tween& SetDelay(float seconds);
  // Rounds positions, scales and values (and Euler angles of rotations) to whole numbers.
  Tween& SetSnapping(bool snapping);
  // `count` runs in all, -1 for endless. Yoyo runs every second loop backwards.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs once, after the final value is applied; not when the tween is killed.
  template <class F>
  Tween& OnComplete(F&& callback) {
    return SetOnComplete(TweenCallback(std::forward<F>(callback)));
  }
  // Stops the tween where it is, or with `complete` jumps to its end and runs the callback.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  bool IsActive() const;
  // Active and not paused (a tween waiting on its delay is playing).
  bool IsPlaying() const;

 private:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}
  Tween& SetOnComplete(TweenCallback callback);

  TweenManager* manager_ = nullptr;
  TweenId id_;
};

// Handle to a timeline of tweens, intervals and callbacks. Tweens put into it are driven by it
// alone; one whose target went away is skipped, and the sequence is dropped without its callback
// once every tween in it has lost its target.
class Sequence {
 public:
  Sequence() = default;

  // Starts after everything added so far.
  Sequence& Append(Tween tween);
  // Starts together with the last appended or inserted tween.
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  template <class F>
  Sequence& AppendCallback(F&& callback) {
    return AddCallback(TweenCallback(std::forward<F>(callback)));
  }
  // Starts `atTime` seconds into the sequence; may overlap anything.
  Sequence& Insert(float atTime, Tween tween);
  Sequence& SetDelay(float seconds);
  template <class F>
  Sequence& OnComplete(F&& callback) {
    return SetOnComplete(TweenCallback(std::forward<F>(callback)));
  }
  void Kill(bool complete = false);

  bool IsActive() const;
  // Length of the timeline (without the sequence's own delay).
  float Duration() const;

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}
  Sequence& Place(float atTime, Tween tween, bool isJoin);
  Sequence& AddCallback(TweenCallback callback);
  Sequence& SetOnComplete(TweenCallback callback);

  TweenManager* manager_ = nullptr;
  TweenId id_;
};

// Runs every tween of one scene in the scene's tween phase. Records sit in a reserved pool with a
// free list, so steady-state frames allocate nothing; a tween's life is tied to its target object
// (resolved through its ObjectRef every update) and ends quietly when that object goes away.
class TweenManager {
 public:
  static constexpr std::size_t kReservedTweens = 1024;

  explicit TweenManager(Scene& scene);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Durations are in seconds [Limit: >= 0]; zero completes on the next tween update.
  Tween DoMove(GameObject& target, Vec3 to, float duration);
  Tween DoLocalMove(GameObject& target, Vec3 to, float duration);
  // `numJumps` arcs [Limit: >= 1] of height `power` above the line from start to `to`.
  Tween DoJump(GameObject& target, Vec3 to, float power, int numJumps, float duration);
  Tween DoLocalJump(GameObject& target, Vec3 to, float power, int numJumps, float duration);
  Tween DoScale(GameObject& target, Vec3 to, float duration);
  Tween DoScale(GameObject& target, float to, float duration);
  // Shakes the local scale and returns it exactly to where it was. `vibrato` shakes per second
  // [Limit: >= 1]; `randomness` in degrees [Limit: 0..180] (0 shakes along one axis).
  Tween DoShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
  Tween DoShakeScale(GameObject& target, float duration, float strength = 1.0f, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
  // Euler angles in degrees; turns the short way round.
  Tween DoRotate(GameObject& target, Vec3 eulerDegrees, float duration);
  Tween DoLocalRotate(GameObject& target, Vec3 eulerDegrees, float duration);
  // Tweens a float that lives in a component of `owner` (opacity, fill, camera size); the tween
  // dies with `owner`, so `field` is never touched after the component is gone.
  Tween DoFloat(GameObject& owner, float& field, float to, float duration);

  Sequence CreateSequence();

  // Kills (without callbacks) every tween aimed at `target`, also inside sequences.
  int KillAll(GameObject& target);
  int ActiveCount() const { return live_; }

  // Advances every tween created before this call; the scene calls it once per frame.
  void Update(float deltaTime);

  // Visits the target of every live tween. A target destroyed after this frame's tween phase
  // (in LateUpdate) is still listed until the next tween phase drops it, untouched.
  template <class F>
  void ForEachTarget(F&& f) const {
    for (const Record& r : records_) {
      if (r.isLive && !r.target.IsNull()) f(r.target);
    }
  }

 private:
  friend class Tween;
  friend class Sequence;

  static constexpr std::uint32_t kNone = 0xffffffffu;
  enum class Kind : std::uint8_t {
    Move,
    LocalMove,
    Jump,
    LocalJump,
    Scale,
    ShakeScale,
    Rotate,
    LocalRotate,
    Float,
    Callback,  // a sequence's AppendCallback
    Sequence,
  };
  struct Record {
    std::uint32_t generation = 1;
    Kind kind = Kind::Move;
    bool isLive = false;
    bool isStarted = false;  // start values captured
    bool isSnapping = false;
    bool isPaused = false;
    bool isFadeOut = true;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;          // [Limit: -1 endless, or >= 1]
    float delay = 0.0f;     // [Limit: >= 0]
    float duration = 0.0f;  // one loop; a sequence's whole timeline [Limit: >= 0]
    double time = 0.0;      // since creation (or since its place in the sequence), delay included
    ObjectRef target;
    float* field = nullptr;  // Float: lives in a component of `target`
    Vec3 from{0.0f};
    Vec3 to{0.0f};  // ShakeScale: the strength
    Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float power = 0.0f;       // Jump: arc height
    int count = 0;            // Jump: arcs; ShakeScale: vibrato
    float randomness = 0.0f;  // ShakeScale: degrees [Limit: 0..180]
    std::uint64_t seed = 0;   // ShakeScale: drawn from the scene's random numbers at start
    TweenCallback onComplete;
    std::uint32_t parent = kNone;  // the sequence that drives this record
    std::uint32_t firstChild = kNone;
    std::uint32_t lastChild = kNone;
    std::uint32_t nextSibling = kNone;
    float startInParent = 0.0f;  // child: where it starts in its sequence
    float lastStart = 0.0f;      // sequence: where Join puts the next tween
    int tweenChildren = 0;       // sequence: tweens put in (callbacks not counted)
    int lostChildren = 0;        // sequence: of those, how many lost their target
  };

  Record* Find(TweenId id);
  const Record* Find(TweenId id) const;
  TweenId Allocate(Kind kind, GameObject* target, float duration, bool isIndependent);
  Tween Make(Kind kind, GameObject& target, float duration);
  bool Step(std::uint32_t index, float deltaTime);
  bool Drive(std::uint32_t index);
  void DriveSequence(std::uint32_t index);
  void Capture(Record& r, GameObject& target);
  void Apply(const Record& r, GameObject& target, float eased, float linear);
  void ApplyEnd(const Record& r, GameObject& target);
  Vec3 ShakeOffset(const Record& r, float progress) const;
  void Finish(std::uint32_t index);
  void Complete(std::uint32_t index);
  void Lose(std::uint32_t index);
  void Release(std::uint32_t index);
  void Free(std::uint32_t index);
  void DropLostTargets();
  void MarkTargeted(std::uint32_t index, bool isTargeted);

  Scene& scene_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  std::vector<TweenId> active_;  // independent tweens and sequences, in creation order
  // One bit per record, set while it is live and has a target: the search for lost targets
  // visits just those, in the order of the records.
  std::vector<std::uint64_t> targeted_;
  int live_ = 0;
  // Every live record's target resolved when the scene's lost-references version read this, and
  // no record was made since for a target already gone: until either changes there is nothing
  // to drop.
  std::uint64_t checkedLostRefs_ = 0;
  bool mayHoldLost_ = false;
  bool isUpdating_ = false;
  bool hasRunCallbacks_ = false;  // during this Update
};

}  // namespace engine
