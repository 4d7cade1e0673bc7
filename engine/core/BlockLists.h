// Free lists of memory blocks by size class, shared by the engine's recycling allocators.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Blocks handed back are kept, one list per size class, for the next ask of their class. The
// owner decides the classes, makes the blocks with ::operator new and does any locking; the
// lists delete the blocks they still hold when they go.
class BlockLists {
 public:
  explicit BlockLists(std::size_t classCount) : heads_(classCount), counts_(classCount) {}
  BlockLists(const BlockLists&) = delete;
  BlockLists& operator=(const BlockLists&) = delete;
  ~BlockLists();

  // A kept block of the class, or nullptr when there is none.
  void* Take(std::size_t sizeClass);
  void Give(std::size_t sizeClass, void* block) noexcept;
  std::size_t count(std::size_t sizeClass) const { return counts_[sizeClass]; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  std::vector<FreeBlock*> heads_;
  std::vector<std::size_t> counts_;
};

}  // namespace engine
