// Game session set-up.
#include "app/GameSession.h"

#include "app/Options.h"
#include "engine/core/Log.h"
#include "game/frame/GameController.h"
#include "scene/SceneBuilder.h"

namespace app {

// Assembles a session in dependency order: the store is opened first, the scene is pointed at it,
// the services publish themselves to the game, and only then is the scene file built. A failed
// open or build fills error and returns null, which destroys the half-made session and lets the
// destructor take its global pointers back.
std::unique_ptr<GameSession> GameSession::Create(const Options& options, std::string& error) {
  std::unique_ptr<GameSession> session(new GameSession());
  const std::filesystem::path savePath = options.savePath.empty()
                                             ? engine::Preferences::DefaultPath()
                                             : std::filesystem::path(options.savePath);
  engine::Preferences::OpenResult opened = engine::Preferences::Open(savePath);
  if (opened.status == engine::Preferences::OpenStatus::Failed) {
    error = opened.message;
    return nullptr;
  }
  // A recovered store counts as opened: its message is logged and the session goes on with it.
  if (opened.status == engine::Preferences::OpenStatus::Recovered) {
    engine::Log::Error(opened.message);
  }
  session->store_ = std::move(opened.store);
  session->savePath_ = savePath.string();

  session->scene_ = std::make_unique<engine::Scene>(options.seed);
  session->scene_->SetStore(&*session->store_);
  game::GameController::haptics = &session->haptics_;
  session->services_ = std::make_unique<SdkStandIns>(options);

  const std::filesystem::path scenePath = options.scenePath.empty()
                                              ? scene::SceneBuilder::DefaultScenePath()
                                              : std::filesystem::path(options.scenePath);
  const scene::BuildResult built = scene::SceneBuilder::BuildFile(scenePath, *session->scene_);
  if (!built.ok) {
    error = built.message;
    return nullptr;
  }
  return session;
}

GameSession::~GameSession() {
  // The comparison leaves the pointer alone when another session has since put its own haptics
  // there.
  if (game::GameController::haptics == &haptics_) game::GameController::haptics = nullptr;
  // The scene goes before the store it reads and the services it reports to.
  scene_.reset();
  services_.reset();
}

}  // namespace app
