// Delayed calls keyed by script and method: invoke, repeating, cancel one method, cancel all of a
// script, is-invoking. A call scheduled twice runs twice and one cancel removes both. Calls due in
// one frame run in due-time order, then in scheduling order; a call scheduled while calls run
// waits for the next frame even when its delay is zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/schedule/MethodKey.h"

namespace engine {

class Component;

class Invoker {
 public:
  Invoker();

  void Schedule(Component* target, const MethodKey& method, float now, float delay,
                float repeatPeriod);
  void Cancel(const Component* target, const MethodKey& method);
  void CancelAll(const Component* target);
  bool IsInvoking(const Component* target, const MethodKey& method) const;

  // Runs every call due at `now` that was scheduled before this pass began.
  void Run(float now);

  int PendingCount() const;
  // Visits every pending call's target (the invariant checker uses this).
  template <class F>
  void ForEachTarget(F&& f) const {
    for (const Entry& e : heap_) {
      if (e.target != nullptr) f(e.target);
    }
  }

 private:
  struct Entry {
    float due;
    float period;  // < 0 for a single call
    std::uint64_t seq;
    Component* target;  // null once cancelled
    MethodKey method;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  void SiftDown(std::size_t i);
  void PopTop();
  void DropCancelledTop();

  std::vector<Entry> heap_;
  std::uint64_t nextSeq_ = 0;
  int live_ = 0;
};

}  // namespace engine
