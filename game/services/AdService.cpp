// Rewarded videos through the attached ad network.
#include "game/services/AdService.h"

#include <utility>

namespace game {

void NoVideoNetwork::ShowRewarded(std::function<void(bool)> onClosed) {
  if (onClosed) onClosed(false);
}

AdService::~AdService() {
  if (instance == this) instance = nullptr;
}

void AdService::Awake() {
  if (instance == nullptr) instance = this;
}

bool AdService::IsVideoAvailable() {
  return instance != nullptr && instance->enable && instance->network_->IsRewardedReady();
}

void AdService::ShowVideoAd(std::function<void(bool)> callback) {
  if (!enable || !network_->IsRewardedReady()) return;
  isRewarded = std::move(callback);
  network_->ShowRewarded([this](bool isEarned) {
    // The requester is answered once; a network reporting twice reaches nobody the second time.
    std::function<void(bool)> requester = std::exchange(isRewarded, nullptr);
    if (requester) requester(isEarned);
  });
}

void AdService::SetNetwork(AdNetwork* network) {
  network_ = network != nullptr ? network : &noVideo_;
}

}  // namespace game
