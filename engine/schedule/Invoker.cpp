// Delayed calls as a binary heap ordered by (due time, scheduling order).
#include "engine/schedule/Invoker.h"

#include <algorithm>

namespace engine {

// Float time drifts by a few ulps over long runs; a call due within this margin is due.
static constexpr float kTimeEpsilon = 1e-5f;

Invoker::Invoker() {
  heap_.reserve(1024);
}

void Invoker::Schedule(Component* target, const MethodKey& method, float now, float delay,
                       float repeatPeriod) {
  if (delay < 0.0f) delay = 0.0f;
  heap_.push_back(Entry{now + delay, repeatPeriod, nextSeq_++, target, method});
  std::push_heap(heap_.begin(), heap_.end(), Later);
  ++live_;
}

void Invoker::Cancel(const Component* target, const MethodKey& method) {
  for (Entry& e : heap_) {
    if (e.target == target && e.method.SameMethod(method)) {
      e.target = nullptr;
      --live_;
    }
  }
}

void Invoker::CancelAll(const Component* target) {
  for (Entry& e : heap_) {
    if (e.target == target) {
      e.target = nullptr;
      --live_;
    }
  }
}

bool Invoker::IsInvoking(const Component* target, const MethodKey& method) const {
  for (const Entry& e : heap_) {
    if (e.target == target && e.method.SameMethod(method)) return true;
  }
  return false;
}

int Invoker::PendingCount() const {
  return live_;
}

// Moves entry `i` down until no child is due before it. Together with std::push_heap (same
// order, same layout) this keeps the heap; (due, seq) is a total order, so any valid heap pops
// the same calls in the same order.
void Invoker::SiftDown(std::size_t i) {
  const std::size_t n = heap_.size();
  Entry moving = heap_[i];
  for (;;) {
    std::size_t child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && Later(heap_[child], heap_[child + 1])) ++child;
    if (!Later(moving, heap_[child])) break;
    heap_[i] = heap_[child];
    i = child;
  }
  heap_[i] = moving;
}

void Invoker::PopTop() {
  heap_.front() = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) SiftDown(0);
}

void Invoker::DropCancelledTop() {
  while (!heap_.empty() && heap_.front().target == nullptr) PopTop();
}

void Invoker::Run(float now) {
  // Anything scheduled during this pass has a due time of at least `now` and a newer sequence
  // number, so it sorts after every older due entry: stopping at the first new entry is enough.
  const std::uint64_t passStart = nextSeq_;
  for (;;) {
    DropCancelledTop();
    if (heap_.empty()) return;
    Entry& top = heap_.front();
    if (top.due > now + kTimeEpsilon || top.seq >= passStart) return;
    const Entry entry = top;
    if (entry.period >= 0.0f) {
      // Re-armed in place before calling, so the call can cancel its own repetition; one sift
      // instead of a pop and a push.
      top.due = entry.due + std::max(entry.period, 0.0001f);
      top.seq = nextSeq_++;
      SiftDown(0);
    } else {
      PopTop();
      --live_;
    }
    entry.method.call(entry.target, entry.method);
  }
}

}  // namespace engine
