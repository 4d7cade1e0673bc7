// Camera follow.
#include "game/player/CameraFollow.h"

#include "engine/scene/GameObject.h"

namespace game {

// Records the camera's starting offset from the player, then reapplies it in LateUpdate, after the
// player's own Update has run.
CameraFollow::~CameraFollow() {
  if (instance == this) instance = nullptr;
}

void CameraFollow::Start() {
  if (player != nullptr) offset = gameObject().position() - player->position();
}

void CameraFollow::LateUpdate() {
  if (player != nullptr) gameObject().SetPosition(player->position() + offset);
}

}  // namespace game
