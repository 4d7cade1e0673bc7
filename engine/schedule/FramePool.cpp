// Free lists of routine frames, one set per thread.
#include "engine/schedule/FramePool.h"

#include <new>

#include "engine/core/BlockLists.h"

namespace engine {
namespace {

// Each thread has its own lists, so no lock is needed; a block joins the lists of the thread that
// frees it.
BlockLists& ThreadLists() {
  thread_local BlockLists lists(FramePool::kClasses);
  return lists;
}

// 0 for 1..64 bytes, 1 for 65..128, ...; kClasses when too large to pool.
std::size_t ClassOf(std::size_t size) {
  // Zero is split off because size - 1 would wrap around and count as too large.
  const std::size_t c = size == 0 ? 0 : (size - 1) / FramePool::kGranule;
  return c < FramePool::kClasses ? c : FramePool::kClasses;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) return ::operator new(size);
  if (void* block = ThreadLists().Take(c)) return block;
  // Takes the full class size, so the block can later serve any request of its class: 70 bytes
  // take 128.
  return ::operator new((c + 1) * kGranule);
}

// `size` must fall in the class it was allocated with, or a later Allocate could hand out a block
// that is too small.
void FramePool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ::operator delete(block);
    return;
  }
  ThreadLists().Give(c, block);
}

void FramePool::Reserve(std::size_t size, std::size_t count) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) return;
  BlockLists& lists = ThreadLists();
  while (lists.count(c) < count) lists.Give(c, ::operator new((c + 1) * kGranule));
}

std::size_t FramePool::FreeCount(std::size_t size) {
  const std::size_t c = ClassOf(size);
  return c == kClasses ? 0 : ThreadLists().count(c);
}

}  // namespace engine
