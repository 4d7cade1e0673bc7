// SQLite's memory, kept in free lists so saving progress costs no heap allocation once warm.
#include "engine/store/SqliteMemory.h"

#include <sqlite3.h>

#include <bit>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/core/BlockLists.h"

#if defined(__SANITIZE_ADDRESS__)
#define RESTAURANT_SQLITE_SYSTEM_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RESTAURANT_SQLITE_SYSTEM_MEMORY 1
#endif
#endif

namespace engine {

namespace {

// Each block starts with a header holding its usable size; 16 bytes keep SQLite's 8-byte
// alignment and the heap's 16.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 16;  // usable bytes of class 0
constexpr int kClasses = 13;           // 16 B .. 64 KiB; larger blocks come from the heap each time

std::mutex lock;

// Never destroyed: SQLite may free its last blocks after static destructors have run.
BlockLists& Lists() {
  static BlockLists* const lists = new BlockLists(kClasses);
  return *lists;
}

int ClassOf(std::size_t size) {
  if (size <= kSmallest) return 0;
  return std::bit_width(size - 1) - std::bit_width(kSmallest - 1);
}

std::size_t ClassSize(int sizeClass) {
  return kSmallest << sizeClass;
}

std::size_t& Usable(void* block) {
  return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader);
}

}  // namespace

void* SqliteMemory::Allocate(int size) {
  if (size <= 0) return nullptr;
  const std::size_t wanted = static_cast<std::size_t>(size);
  const int sizeClass = ClassOf(wanted);
  if (sizeClass < kClasses) {
    std::lock_guard<std::mutex> guard(lock);
    // The lists' link took the place of the header while the block was kept.
    if (void* raw = Lists().Take(static_cast<std::size_t>(sizeClass))) {
      void* block = static_cast<char*>(raw) + kHeader;
      Usable(block) = ClassSize(sizeClass);
      return block;
    }
  }
  const std::size_t usable = sizeClass < kClasses ? ClassSize(sizeClass) : wanted;
  char* raw = static_cast<char*>(::operator new(kHeader + usable, std::nothrow));
  if (raw == nullptr) return nullptr;
  void* block = raw + kHeader;
  Usable(block) = usable;
  return block;
}

void SqliteMemory::Release(void* block) {
  if (block == nullptr) return;
  const int sizeClass = ClassOf(Usable(block));
  void* raw = static_cast<char*>(block) - kHeader;
  if (sizeClass >= kClasses) {
    ::operator delete(raw);
    return;
  }
  std::lock_guard<std::mutex> guard(lock);
  Lists().Give(static_cast<std::size_t>(sizeClass), raw);
}

void* SqliteMemory::Resize(void* block, int size) {
  if (block == nullptr) return Allocate(size);
  if (size <= 0) {
    Release(block);
    return nullptr;
  }
  const std::size_t have = Usable(block);
  if (static_cast<std::size_t>(size) <= have) return block;
  void* grown = Allocate(size);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, have);
  Release(block);
  return grown;
}

int SqliteMemory::SizeOf(void* block) {
  return block == nullptr ? 0 : static_cast<int>(Usable(block));
}

int SqliteMemory::RoundUp(int size) {
  const int sizeClass = ClassOf(static_cast<std::size_t>(size));
  return sizeClass < kClasses ? static_cast<int>(ClassSize(sizeClass)) : size;
}

void SqliteMemory::Install() {
#ifndef RESTAURANT_SQLITE_SYSTEM_MEMORY
  static std::once_flag once;
  std::call_once(once, [] {
    const auto init = [](void*) { return SQLITE_OK; };
    const auto shutdown = [](void*) {};
    static const sqlite3_mem_methods methods{Allocate, Release, Resize,   SizeOf,
                                             RoundUp,  init,    shutdown, nullptr};
    // SQLITE_MISUSE means SQLite is already running on its own allocator, which also works.
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  });
#endif
}

}  // namespace engine
