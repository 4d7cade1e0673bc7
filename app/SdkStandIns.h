// The outside services of one run: the settings file, the analytics file, and the local
// stand-ins of the ad, social and reachability SDKs, handed to the game's services.
#pragma once

#include <memory>
#include <string>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedSocial.h"
#include "engine/sdk/StandInQueue.h"

namespace app {

struct Options;

class SdkStandIns {
 public:
  // Reads the settings (a bad file is reported and turns ads off, it does not stop the game)
  // and opens the analytics file; then hands everything to the game's services.
  explicit SdkStandIns(const Options& options);
  SdkStandIns(const SdkStandIns&) = delete;
  SdkStandIns& operator=(const SdkStandIns&) = delete;
  ~SdkStandIns();

  // Around one frame: the SDKs' clock moves with the frame, their due answers arrive after it.
  void StartFrame(float seconds) { queue_.MoveTime(seconds); }
  void EndFrame() { queue_.DeliverDue(); }

  engine::SimulatedAdNetwork& adNetwork() { return network_; }
  const engine::ServicesSettings& settings() const { return settings_; }
  // Keeps no lines in memory; --services-log writes them to a file.
  const engine::CallLog& callLog() const { return log_; }
  const std::string& analyticsPath() const { return analyticsPath_; }

 private:
  engine::ServicesSettings settings_;
  engine::StandInQueue queue_;
  engine::CallLog log_{queue_};
  engine::SimulatedAdNetwork network_;
  engine::SimulatedSocial social_;
  engine::FixedReachability reachability_;
  std::unique_ptr<engine::AnalyticsSink> analytics_;
  std::string analyticsPath_;
};

}  // namespace app
