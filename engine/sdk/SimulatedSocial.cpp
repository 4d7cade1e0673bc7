// The simulated social SDK.
#include "engine/sdk/SimulatedSocial.h"

#include <string>

namespace engine {

// Answers Init through the queue after socialSeconds, and passes app events to the sink only once
// that answer was a success.
void SimulatedSocial::Init(std::function<void()> onInitialized,
                           std::function<void(bool)> onHideGame) {
  (void)onHideGame;  // the stand-in never covers the game
  log_.Line("SocialInit");
  // A second call while one is waiting is dropped along with its callback.
  if (isInitializing_) return;
  isInitializing_ = true;
  queue_.Schedule(settings_.socialSeconds, [this, done = std::move(onInitialized)] {
    isInitializing_ = false;
    isInitialized_ = settings_.socialSucceeds;
    log_.Line(isInitialized_ ? "-> SocialInitialized" : "-> SocialInitFailed");
    // Runs after a failure too, so the caller must check IsInitialized().
    if (done) done();
  });
}

void SimulatedSocial::ActivateApp() {
  log_.Line("SocialActivateApp");
}

void SimulatedSocial::LogAppEvent(std::string_view name) {
  log_.Line({"SocialLogAppEvent ", name});
  if (isInitialized_ && sink_ != nullptr) sink_->Social(name);
}

}  // namespace engine
