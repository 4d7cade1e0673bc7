// A handle to a scene object that goes stale when the object is destroyed or returned to its
// pool, so nothing can act on an object that has moved on.
#pragma once

#include <cstdint>

namespace engine {

struct ObjectRef {
  std::uint32_t index = 0xffffffffu;
  std::uint32_t generation = 0;

  bool IsNull() const { return index == 0xffffffffu; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

}  // namespace engine
