// One running game: the saved-progress store, the scene built from the scene file, and the
// outside services (analytics, ads, social, haptics) wired in. Shared by the window and the
// headless runner.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/SdkStandIns.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/Haptics.h"
#include "engine/store/Preferences.h"

namespace app {

struct Options;

class GameSession {
 public:
  // Opens the store and builds the scene; on failure `error` says why and nothing was changed.
  static std::unique_ptr<GameSession> Create(const Options& options, std::string& error);
  ~GameSession();

  engine::Scene& scene() { return *scene_; }
  engine::Preferences& store() { return *store_; }
  engine::CountingHaptics& haptics() { return haptics_; }
  const std::string& savePath() const { return savePath_; }
  SdkStandIns& services() { return *services_; }

  // One frame of the fixed simulation step; the SDKs answer between frames.
  static constexpr float kFrameSeconds = 0.02f;
  void Tick() {
    services_->StartFrame(kFrameSeconds);
    scene_->Tick(kFrameSeconds);
    services_->EndFrame();
  }

 private:
  GameSession() = default;

  std::optional<engine::Preferences> store_;
  std::unique_ptr<engine::Scene> scene_;
  engine::CountingHaptics haptics_;
  std::unique_ptr<SdkStandIns> services_;
  std::string savePath_;
};

}  // namespace app
