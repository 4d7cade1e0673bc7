// Tables whose freed entries are used again before the table grows.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The index for a new entry of `table`: the last one handed back to `freed`, or else a new
// default-made entry at the end.
template <class Table>
std::uint32_t TakeSlot(std::vector<std::uint32_t>& freed, Table& table) {
  if (!freed.empty()) {
    const std::uint32_t index = freed.back();
    freed.pop_back();
    return index;
  }
  table.emplace_back();
  return static_cast<std::uint32_t>(table.size() - 1);
}

}  // namespace engine
