// The game's door to rewarded videos: asks whether one is ready and shows it with a callback
// that learns whether the reward was earned.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace game {

// What actually plays videos. The service owns no network of its own; one is attached to it.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual bool IsRewardedReady() const = 0;
  // Plays one rewarded video; `onClosed(true)` once its reward is earned, false when it failed.
  virtual void ShowRewarded(std::function<void(bool)> onClosed) = 0;
};

// Used until a real network is attached: never has a video ready.
class NoVideoNetwork : public AdNetwork {
 public:
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded(std::function<void(bool)> onClosed) override;
};

// Published by the first service that wakes. Without a published service no video is ready.
class AdService : public engine::Component {
 public:
  static inline AdService* instance = nullptr;

  bool enable = true;  // master switch: off, nothing is ready and nothing is shown
  // The pending requester; cleared once it has been answered.
  std::function<void(bool)> isRewarded;

  ~AdService() override;
  void Awake() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // A published, switched-on service whose network has a rewarded video ready.
  static bool IsVideoAvailable();
  // Shows a rewarded video when one is ready; `callback` learns later whether it paid.
  void ShowVideoAd(std::function<void(bool)> callback);

  // Null puts the no-video stand-in back.
  void SetNetwork(AdNetwork* network);
  AdNetwork& network() const { return *network_; }

 private:
  NoVideoNetwork noVideo_;
  AdNetwork* network_ = &noVideo_;
};

}  // namespace game
