// SQLite's memory, kept in free lists so saving progress costs no heap allocation once warm.
#include "engine/store/SqliteMemory.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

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
// alignment and malloc's 16.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 16;  // usable bytes of class 0
constexpr int kClasses = 13;           // 16 B .. 64 KiB; larger blocks go straight to malloc

struct FreeBlock {
  FreeBlock* next;
};

std::mutex lock;
std::array<FreeBlock*, kClasses> freeLists{};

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

void* Malloc(int size) {
  if (size <= 0) return nullptr;
  const std::size_t wanted = static_cast<std::size_t>(size);
  const int sizeClass = ClassOf(wanted);
  if (sizeClass < kClasses) {
    std::lock_guard<std::mutex> guard(lock);
    if (FreeBlock* f = freeLists[static_cast<std::size_t>(sizeClass)]) {
      freeLists[static_cast<std::size_t>(sizeClass)] = f->next;
      return f;
    }
  }
  const std::size_t usable = sizeClass < kClasses ? ClassSize(sizeClass) : wanted;
  char* raw = static_cast<char*>(std::malloc(kHeader + usable));
  if (raw == nullptr) return nullptr;
  void* block = raw + kHeader;
  Usable(block) = usable;
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  const int sizeClass = ClassOf(Usable(block));
  if (sizeClass >= kClasses) {
    std::free(static_cast<char*>(block) - kHeader);
    return;
  }
  std::lock_guard<std::mutex> guard(lock);
  FreeBlock* f = static_cast<FreeBlock*>(block);
  f->next = freeLists[static_cast<std::size_t>(sizeClass)];
  freeLists[static_cast<std::size_t>(sizeClass)] = f;
}

int Size(void* block) {
  return block == nullptr ? 0 : static_cast<int>(Usable(block));
}

int Roundup(int size) {
  const std::size_t wanted = static_cast<std::size_t>(size);
  const int sizeClass = ClassOf(wanted);
  return sizeClass < kClasses ? static_cast<int>(ClassSize(sizeClass)) : size;
}

void* Realloc(void* block, int size) {
  if (block == nullptr) return Malloc(size);
  if (size <= 0) {
    Free(block);
    return nullptr;
  }
  const std::size_t have = Usable(block);
  if (static_cast<std::size_t>(size) <= have) return block;
  void* grown = Malloc(size);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, have);
  Free(block);
  return grown;
}

}  // namespace

void* SqliteMemory::Allocate(int size) {
  return Malloc(size);
}

void SqliteMemory::Release(void* block) {
  Free(block);
}

void* SqliteMemory::Resize(void* block, int size) {
  return Realloc(block, size);
}

int SqliteMemory::SizeOf(void* block) {
  return Size(block);
}

int SqliteMemory::RoundUp(int size) {
  return Roundup(size);
}

void SqliteMemory::Install() {
#ifndef RESTAURANT_SQLITE_SYSTEM_MEMORY
  static std::once_flag once;
  std::call_once(once, [] {
    const auto init = [](void*) { return SQLITE_OK; };
    const auto shutdown = [](void*) {};
    static const sqlite3_mem_methods methods{Malloc,  Free, Realloc,  Size,
                                             Roundup, init, shutdown, nullptr};
    // SQLITE_MISUSE means SQLite is already running on its own allocator, which also works.
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  });
#endif
}

}  // namespace engine
