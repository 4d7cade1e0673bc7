// The rewarded offer every requester makes: report availability, show the video with the
// requester's handler, or show the no-video pop-up; and the report of an earned reward.
#pragma once

#include <functional>
#include <string_view>

namespace game {

class RewardedFlow {
 public:
  // Placements, one per requester.
  static constexpr std::string_view kDoubleOfflineIncome = "double_offline_income";
  static constexpr std::string_view kPlayerSpeedUpgrade = "player_speed_upgrade";
  static constexpr std::string_view kPlayerCapacityUpgrade = "player_capacity_upgrade";
  static constexpr std::string_view kMoneyBundleUpgrade = "money_bundle_upgrade";
  static constexpr std::string_view kWaiterSpeedUpgrade = "waiter_speed_upgrade";
  static constexpr std::string_view kWaiterCapacityUpgrade = "waiter_capacity_upgrade";
  static constexpr std::string_view kWaiterCountUpgrade = "waiter_count_upgrade";

  // A ready video: "success" and "start" are reported, the video shown with `onResult`, and
  // "VideoAdsShowing" logged; returns true. None ready: "not_available" and the no-ads pop-up.
  static bool Offer(std::string_view placement, std::function<void(bool)> onResult);
  // The requester's handler calls this on true, before granting the reward.
  static void Rewarded(std::string_view placement);
};

}  // namespace game
