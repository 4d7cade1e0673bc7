// Routine scheduling.
#include "engine/schedule/Routine.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

// Float time drifts by a few ulps over long runs; a wait that is due within this margin is due.
static constexpr float kTimeEpsilon = 1e-5f;

void Wait::await_suspend(Routine::Handle h) const noexcept {
  const Clock& clock = h.promise().runner->clock();
  // Run needs both limits met: Wait(0.1f) at time 2.0 in frame 120 resumes in the first pass from
  // frame 121 on whose time reaches 2.1, less the margin. Wait(0.0f) still holds until frame 121.
  h.promise().resumeAt = clock.time + seconds;
  h.promise().resumeFrame = clock.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  const Clock& clock = h.promise().runner->clock();
  // Already due by time, so the frame number alone decides.
  h.promise().resumeAt = clock.time;
  h.promise().resumeFrame = clock.frameCount + 1;
}

RoutineRunner::RoutineRunner(const Clock& clock) : clock_(clock) {
  entries_.reserve(256);
}

RoutineRunner::~RoutineRunner() {
  for (Entry& e : entries_) e.handle.destroy();
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
  // The runner owns the frame from here on and has to destroy it itself.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // Set before the first resume, because a wait reads the clock through it.
  h.promise().runner = this;
  h.resume();
  if (h.done()) {
    h.destroy();
    return 0;
  }
  const RoutineId id = nextId_++;
  entries_.push_back(Entry{id, owner, h, false});
  return id;
}

void RoutineRunner::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) {
      e.stopped = true;
      needsSweep_ = true;
    }
  }
  // During a pass entries are only marked: a routine may be stopping itself, and destroying a
  // frame while it executes is undefined. Run sweeps at its end.
  if (!running_) Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) {
      e.stopped = true;
      needsSweep_ = true;
    }
  }
  if (!running_) Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  for (const Entry& e : entries_) {
    if (e.id == id && !e.stopped) return true;
  }
  return false;
}

int RoutineRunner::RunningCount(const Component* owner) const {
  int n = 0;
  for (const Entry& e : entries_) n += (e.owner == owner && !e.stopped) ? 1 : 0;
  return n;
}

void RoutineRunner::Run() {
  running_ = true;
  // The clock stands still during the pass.
  const long frame = clock_.frameCount;
  const float dueBy = clock_.time + kTimeEpsilon;
  // Routines started during the pass land past this count, and nothing is erased before the sweep,
  // so indices stay valid.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    // Copy the handle: a resumed routine may start others, which can grow the vector.
    const Routine::Handle h = entries_[i].handle;
    const Routine::promise_type& p = h.promise();
    if (frame < p.resumeFrame || dueBy < p.resumeAt) continue;
    h.resume();
    // The final suspend keeps a finished frame alive, so it can still be queried here; Sweep frees
    // it.
    if (h.done()) {
      entries_[i].stopped = true;
      needsSweep_ = true;
    }
  }
  running_ = false;
  Sweep();
}

void RoutineRunner::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // The predicate runs once per entry, so no frame is destroyed twice; the rest keep their start
  // order.
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.stopped) return false;
    e.handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace engine
