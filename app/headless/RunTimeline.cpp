// Tutorial steps and balances over a run.
#include "app/headless/RunTimeline.h"

#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace app {

void RunTimeline::PollTutorial(const engine::Preferences& store, double now) {
  const int step = store.GetInt(game::SaveKeys::kTutorialState);
  if (steps_.empty() || steps_.back().step != step) steps_.push_back(Step{step, now});
}

}  // namespace app
