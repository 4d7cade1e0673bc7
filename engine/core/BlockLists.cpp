// Free lists of memory blocks by size class.
#include "engine/core/BlockLists.h"

#include <new>

namespace engine {

BlockLists::~BlockLists() {
  for (FreeBlock*& head : heads_) {
    while (head != nullptr) {
      // The link is stored inside the block itself, so it has to be read before the block is
      // deleted.
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
}

void* BlockLists::Take(std::size_t sizeClass) {
  FreeBlock* block = heads_[sizeClass];
  if (block == nullptr) return nullptr;
  heads_[sizeClass] = block->next;
  --counts_[sizeClass];
  return block;
}

// Overwrites the start of the block with the link, so a block must hold at least a pointer;
// nothing is allocated.
void BlockLists::Give(std::size_t sizeClass, void* block) noexcept {
  auto* free = static_cast<FreeBlock*>(block);
  free->next = heads_[sizeClass];
  heads_[sizeClass] = free;
  ++counts_[sizeClass];
}

}  // namespace engine
