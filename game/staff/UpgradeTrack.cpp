// Upgrade tracks of the office panels: labels, marks, buttons and money.
#include "game/staff/UpgradeTrack.h"

#include <string>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/SoundManager.h"

namespace game {
namespace {

// Draws an upgrade track and gives the office panels their shared access to sound, haptics and
// money. A panel passes its widgets in a TrackView together with a level from TrackLevel. The
// helpers reach the game through the SoundManager and Controller instances and do nothing when
// these are null.
constexpr engine::Vec4 kBoughtMark{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// A count beyond the list is cut to its size, and empty entries are skipped.
void PaintMarks(const std::vector<engine::Ref<engine::UiImage>>& marks, int count) {
  for (int i = 0; i < count && i < static_cast<int>(marks.size()); ++i) {
    if (engine::UiImage* mark = marks[static_cast<std::size_t>(i)]) mark->color = kBoughtMark;
  }
}

void SetInteractable(engine::UiButton* button, bool on) {
  if (button != nullptr) button->interactable = on;
}

// `level` is both the number of steps owned and the index of the next price: at level 2 the label
// shows prices[2] and marks 0 and 1 are red.
void RefreshTrack(const TrackView& track, int level, bool isAtTop) {
  if (level < kTrackComplete) {
    // With no price for this step the label keeps its earlier text.
    if (track.priceText != nullptr && level < static_cast<int>(track.prices.size())) {
      track.priceText->SetText(std::to_string(track.prices[level]));
    }
    PaintMarks(track.marks, level);
    return;
  }
  // A value above the top step is not one the game writes: left as it stands.
  if (!isAtTop) return;
  if (track.priceText != nullptr) track.priceText->SetText("Max");
  PaintMarks(track.marks, kTrackSteps);
  SetInteractable(track.purchase, false);
  SetInteractable(track.free, false);
}

void PlayButtonSound() {
  if (SoundManager::instance != nullptr) {
    SoundManager::instance->PlaySound(SoundManager::instance->button);
  }
}

void PlayHaptic() {
  if (Controller::instance != nullptr && Controller::instance->gameController != nullptr) {
    Controller::instance->gameController->PlayHaptic();
  }
}

// Reads as 0 without a currency controller, so any step with a positive price is refused.
int Balance() {
  const Controller* hub = Controller::instance;
  return hub && hub->currencyController ? hub->currencyController->GetCurrentAmount() : 0;
}

void Pay(int amount) {
  const Controller* hub = Controller::instance;
  if (hub && hub->currencyController) hub->currencyController->CutMoney(amount);
}

}  // namespace game
