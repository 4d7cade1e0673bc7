// Slot stacks, the game's shared way of showing piles: an array of pre-placed hidden slot
// objects, bottom first, where slot i is shown exactly when i < the stack's count.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Shows or hides an object the scene may have left unset.
inline void Show(engine::GameObject* object, bool show) {
  if (object != nullptr) object->SetActive(show);
}

// The slot at `index`, or nullptr past either end (a scene that gave fewer slots than needed).
// Also empty for a slot whose object is gone.
template <class Slot>
engine::GameObject* SlotAt(const std::vector<Slot>& slots, int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<std::size_t>(index)];
}

}  // namespace game
