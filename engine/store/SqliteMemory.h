// SQLite's memory, kept in free lists so saving progress costs no heap allocation once warm.
#pragma once

namespace engine {

// The game writes a value through SQLite whenever one changes, many times a minute; with the
// system allocator each write mallocs and frees a few small blocks. These lists keep freed
// blocks by size class for the next write instead. Memory is never handed back to the system;
// SQLite's own high-water mark is a few hundred kilobytes. The lists are BlockLists, as the
// frame pool's are, but SQLite needs a block's size back, classes up to 64 KiB (a checkpoint's
// buffers) and one set for every thread.
class SqliteMemory {
 public:
  // Must come before SQLite's first use; later calls do nothing. Under AddressSanitizer SQLite
  // keeps the system allocator, so misuse of its memory is still caught.
  static void Install();

  // The allocator itself, as SQLite calls it: sizes in bytes, blocks 8-byte aligned.
  static void* Allocate(int size);
  static void Release(void* block);
  static void* Resize(void* block, int size);
  static int SizeOf(void* block);  // what the block can hold, at least what was asked
  static int RoundUp(int size);    // what a block asked for with this size can hold
};

}  // namespace engine
