// A local social SDK: initialisation succeeds or fails after a delay, app events are written to
// the analytics sink as social lines; and a reachability that is a setting.
#pragma once

#include "engine/sdk/Analytics.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/sdk/StandInQueue.h"

namespace engine {

class SimulatedSocial : public SocialSdk {
 public:
  SimulatedSocial(const StandInSettings& settings, StandInQueue& queue, CallLog& log)
      : settings_(settings), queue_(queue), log_(log) {}

  // Where app events are recorded (null: only the call log sees them).
  void SetSink(AnalyticsSink* sink) { sink_ = sink; }

  bool IsInitialized() const override { return isInitialized_; }
  void Init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name) override;

 private:
  StandInSettings settings_;
  StandInQueue& queue_;
  CallLog& log_;
  AnalyticsSink* sink_ = nullptr;
  bool isInitialized_ = false;
  bool isInitializing_ = false;
};

class FixedReachability : public Reachability {
 public:
  explicit FixedReachability(bool isReachable) : isReachable_(isReachable) {}
  bool IsReachable() const override { return isReachable_; }
  void Set(bool isReachable) { isReachable_ = isReachable; }

 private:
  bool isReachable_;
};

}  // namespace engine
