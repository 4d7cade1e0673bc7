// The shape pairs that may overlap, kept in creation-number order from step to step.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pairs of shapes whose enlarged boxes meet, sorted by the creation numbers (`seq`) of the
// older and then the newer shape, so testing them in turn yields overlaps already in order.
// Each pair remembers the outcome of its last exact test and the newest world stamp it was
// made with: a pair of shapes that did not move needs no test again.
template <class T>
class CandidatePairs {
 public:
  struct Entry {
    T* a = nullptr;  // the older shape
    T* b = nullptr;
    std::uint64_t seqA = 0;
    std::uint64_t seqB = 0;
    // The newer world stamp of the two at the last test; 0 before any. Stamps only grow, so a
    // shape worked out anew since has a newer one.
    std::uint64_t testedAt = 0;
    bool isOverlapping = false;
  };

  void Reserve(std::size_t n) {
    entries_.reserve(n);
    added_.reserve(n);
  }

  bool isEmpty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
  typename std::vector<Entry>::iterator end() { return entries_.end(); }

  void Clear() {
    entries_.clear();
    added_.clear();
  }

  // Drops every pair with a shape that `isDropped` picks.
  template <class F>
  void DropIf(F&& isDropped) {
    std::erase_if(entries_, [&](const Entry& e) { return isDropped(*e.a) || isDropped(*e.b); });
  }

  // Gathers a new pair; Commit files the gathered ones. The pair must not be listed yet.
  void Add(T& x, T& y) {
    Entry e;
    e.a = x.seq < y.seq ? &x : &y;
    e.b = x.seq < y.seq ? &y : &x;
    e.seqA = e.a->seq;
    e.seqB = e.b->seq;
    added_.push_back(e);
  }

  void Commit() {
    if (added_.empty()) return;
    std::sort(added_.begin(), added_.end(), KeyLess);
    // A search for each new pair, the newest first, and one block move of the pairs between it
    // and the one after it: the few new pairs of a step cost no walk over the whole list.
    std::size_t end = entries_.size();
    entries_.resize(end + added_.size());
    const auto first = entries_.begin();
    for (std::size_t k = added_.size(); k-- > 0;) {
      const auto at = std::lower_bound(first, first + Offset(end), added_[k], KeyLess);
      std::move_backward(at, first + Offset(end), first + Offset(end + k + 1));
      *(at + Offset(k)) = added_[k];
      end = static_cast<std::size_t>(at - first);
    }
    assert(std::is_sorted(entries_.begin(), entries_.end(), KeyLess));
    added_.clear();
  }

 private:
  static std::ptrdiff_t Offset(std::size_t n) { return static_cast<std::ptrdiff_t>(n); }
  static bool KeyLess(const Entry& x, const Entry& y) {
    return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
};

}  // namespace engine
