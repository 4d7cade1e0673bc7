// Records made ahead of need and handed back when done with, for reuse.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Hands out default-made records: spares first, new ones only when none are left. Pooled
// objects switched on for the first time in play then allocate nothing.
template <class T>
class Spares {
 public:
  Spares(std::size_t count, std::size_t room) {
    free_.reserve(room);
    while (free_.size() < count) free_.push_back(std::make_unique<T>());
  }

  std::unique_ptr<T> Take() {
    if (free_.empty()) return std::make_unique<T>();
    std::unique_ptr<T> t = std::move(free_.back());
    free_.pop_back();
    return t;
  }

  // Keeps the record for reuse while there is room; it is set back as new.
  void Give(std::unique_ptr<T> t) {
    if (free_.size() == free_.capacity()) return;
    *t = T{};
    free_.push_back(std::move(t));
  }

 private:
  std::vector<std::unique_ptr<T>> free_;
};

}  // namespace engine
