// Recycled memory for routine frames: a game starts routines all the time, and each would
// otherwise cost a heap allocation.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Blocks of a few size classes kept on free lists of the calling thread; larger requests go
// to the heap. Blocks are never handed back to the heap before the thread ends.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;

  // Makes the calling thread hold at least `count` free blocks of the class of `size`, so the
  // busiest moments of a game later on take none from the heap. Sizes too large to pool are
  // ignored.
  static void Reserve(std::size_t size, std::size_t count);

  // Blocks of each class the calling thread holds ready; for tests.
  static std::size_t FreeCount(std::size_t size);

  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 16;  // up to 1 KiB
};

}  // namespace engine
