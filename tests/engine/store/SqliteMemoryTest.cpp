// SQLite's free-list allocator: sizes, reuse and growth.
#include "engine/store/SqliteMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

TEST(SqliteMemoryTest, BlocksHoldWhatWasAskedAndAreAlignedForSqlite) {
  // Sizes sit on, just below and just above powers of two, where rounding to a block size changes.
  for (const int size : {1, 15, 16, 17, 100, 4096, 4097, 65536, 65537, 1 << 20}) {
    void* block = SqliteMemory::Allocate(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u) << size;
    EXPECT_GE(SqliteMemory::SizeOf(block), size);
    EXPECT_EQ(SqliteMemory::SizeOf(block), SqliteMemory::RoundUp(size)) << size;
    // Fills the whole reported size, not just the bytes asked for, since a caller may use all of
    // it.
    std::memset(block, 0xab, static_cast<std::size_t>(SqliteMemory::SizeOf(block)));
    SqliteMemory::Release(block);
  }
  EXPECT_EQ(SqliteMemory::Allocate(0), nullptr);
  SqliteMemory::Release(nullptr);
}

TEST(SqliteMemoryTest, AFreedBlockServesTheNextAskOfItsSize) {
  void* first = SqliteMemory::Allocate(40);
  void* second = SqliteMemory::Allocate(40);
  ASSERT_NE(first, second);
  SqliteMemory::Release(first);
  // 33 and 40 bytes both round up to 64, so the freed block fits. It comes back as `first`, which
  // is why `first` is released a second time below.
  EXPECT_EQ(SqliteMemory::Allocate(33), first);  // the same 64-byte class
  SqliteMemory::Release(first);
  SqliteMemory::Release(second);
}

TEST(SqliteMemoryTest, ResizingKeepsTheContents) {
  char* block = static_cast<char*>(SqliteMemory::Allocate(10));
  std::memcpy(block, "restaurant", 10);
  EXPECT_EQ(SqliteMemory::Resize(block, 12), block);  // still fits its class
  // 100000 bytes cannot fit the old block, so the contents must be carried over; the old pointer
  // is not used again.
  char* grown = static_cast<char*>(SqliteMemory::Resize(block, 100000));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "restaurant", 10), 0);
  EXPECT_GE(SqliteMemory::SizeOf(grown), 100000);
  EXPECT_EQ(SqliteMemory::Resize(grown, 0), nullptr);
  // Resizing null acts as a plain allocation.
  void* fresh = SqliteMemory::Resize(nullptr, 24);
  EXPECT_GE(SqliteMemory::SizeOf(fresh), 24);
  SqliteMemory::Release(fresh);
}

}  // namespace
}  // namespace engine
