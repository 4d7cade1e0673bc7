// What the two office panels share: the level of a four-step upgrade track from its saved value,
// the track's price label, red marks and buttons, and the money they cost.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"

namespace engine {
class UiButton;
class UiLabel;
}  // namespace engine

namespace game {

inline constexpr int kTrackSteps = 4;
inline constexpr int kTrackComplete = kTrackSteps;  // a level past the last step

// Level 0 .. 3 (the next step to buy is level + 1), or kTrackComplete.
template <class T>
int TrackLevel(bool hasKey, T value, const std::vector<T>& steps) {
  if (!hasKey) return 0;
  int level = 0;
  while (level < static_cast<int>(steps.size()) && value >= steps[level]) ++level;
  return level >= kTrackSteps ? kTrackComplete : level;
}

struct TrackView {
  engine::UiButton* purchase;
  engine::UiButton* free;
  engine::UiLabel* priceText;
  const std::vector<int>& prices;
  const std::vector<engine::Ref<engine::UiImage>>& marks;
};

// Marks 0 .. count - 1 turn red; marks are never turned back.
void PaintMarks(const std::vector<engine::Ref<engine::UiImage>>& marks, int count);
// The price of the next step, or at the exact top value "Max" with both buttons off.
void RefreshTrack(const TrackView& track, int level, bool isAtTop);
void SetInteractable(engine::UiButton* button, bool on);
void PlayButtonSound();
void PlayHaptic();
int Balance();
void Pay(int amount);  // takes money from the balance

}  // namespace game
