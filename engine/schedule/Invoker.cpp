// Delayed calls as a binary heap ordered by (due time, scheduling order).
#include "engine/schedule/Invoker.h"

#include <algorithm>

namespace engine {

// Float time drifts by a few ulps over long runs; a call due within this margin is due.
static constexpr float kTimeEpsilon = 1e-5f;

Invoker::Invoker() {
  heap_.reserve(1024);
}

bool Invoker::Later(const Entry& a, const Entry& b) {
  if (a.due != b.due) return a.due > b.due;
  return a.seq > b.seq;
}

void Invoker::Schedule(Component* target, const MethodKey& method, float now, float delay,
                       float repeatPeriod) {
  if (delay < 0.0f) delay = 0.0f;
  heap_.push_back(Entry{now + delay, nextSeq_++, target, method, repeatPeriod});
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

void Invoker::DropCancelledTop() {
  while (!heap_.empty() && heap_.front().target == nullptr) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    heap_.pop_back();
  }
}

void Invoker::Run(float now) {
  // Anything scheduled during this pass has a due time of at least `now` and a newer sequence
  // number, so it sorts after every older due entry: stopping at the first new entry is enough.
  const std::uint64_t passStart = nextSeq_;
  for (;;) {
    DropCancelledTop();
    if (heap_.empty()) return;
    const Entry& top = heap_.front();
    if (top.due > now + kTimeEpsilon || top.seq >= passStart) return;
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const Entry entry = heap_.back();
    heap_.pop_back();
    --live_;
    if (entry.period >= 0.0f) {
      // Re-arm before calling, so the call can cancel its own repetition.
      heap_.push_back(Entry{entry.due + std::max(entry.period, 0.0001f), nextSeq_++, entry.target,
                            entry.method, entry.period});
      std::push_heap(heap_.begin(), heap_.end(), Later);
      ++live_;
    }
    entry.method.call(entry.target, entry.method);
  }
}

}  // namespace engine
