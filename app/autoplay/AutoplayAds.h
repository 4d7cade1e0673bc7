// What the autoplay player does about ads: doubles the offline income and takes upgrade levels
// by video when one is ready, and on the desktop watches rewarded videos to the end and closes
// interstitials as soon as they let it.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Scene;
class SimulatedAdNetwork;
}  // namespace engine

namespace app {

class AutoplayAds {
 public:
  // Clicks one video offer if a video is ready and none is playing. Returns true while the
  // income panel waits on its video, so the caller does not take the single amount meanwhile.
  bool ClickVideoOffers(engine::Scene& scene);
  // The overlay's buttons, pressed as a player would.
  static void AttendOverlay(engine::SimulatedAdNetwork& network);

 private:
  float incomeAskedAt_ = -1.0f;  // scene time of the income double's click; -1: not yet
  float lastTrackAt_ = -1.0e9f;  // scene time of the last upgrade taken by video
  // The HUD panels, looked up by path once (again only if one is gone).
  engine::Ref<engine::GameObject> incomePanel_;
  engine::Ref<engine::GameObject> upgradePanels_[2];
};

}  // namespace app
