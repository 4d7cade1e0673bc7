// Free lists of routine frames, one set per thread.
#include "engine/schedule/FramePool.h"

#include <new>

namespace engine {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, FramePool::kClasses> heads{};
  std::array<std::size_t, FramePool::kClasses> counts{};
  ~Lists() {
    for (FreeBlock*& head : heads) {
      while (head != nullptr) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
};

Lists& ThreadLists() {
  thread_local Lists lists;
  return lists;
}

// 0 for 1..64 bytes, 1 for 65..128, ...; kClasses when too large to pool.
std::size_t ClassOf(std::size_t size) {
  const std::size_t c = size == 0 ? 0 : (size - 1) / FramePool::kGranule;
  return c < FramePool::kClasses ? c : FramePool::kClasses;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) return ::operator new(size);
  Lists& lists = ThreadLists();
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    --lists.counts[c];
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ::operator delete(block);
    return;
  }
  Lists& lists = ThreadLists();
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[c];
  lists.heads[c] = free;
  ++lists.counts[c];
}

void FramePool::Reserve(std::size_t size, std::size_t count) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) return;
  Lists& lists = ThreadLists();
  while (lists.counts[c] < count) {
    auto* block = static_cast<FreeBlock*>(::operator new((c + 1) * kGranule));
    block->next = lists.heads[c];
    lists.heads[c] = block;
    ++lists.counts[c];
  }
}

std::size_t FramePool::FreeCount(std::size_t size) {
  const std::size_t c = ClassOf(size);
  return c == kClasses ? 0 : ThreadLists().counts[c];
}

}  // namespace engine
