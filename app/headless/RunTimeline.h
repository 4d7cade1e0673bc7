// When a run reached each tutorial step, and its balance at the end of every simulated minute.
#pragma once

#include <vector>

namespace engine {
class Preferences;
}

namespace app {

class RunTimeline {
 public:
  struct Step {
    int step;
    double atSecond;
  };
  // Every frame: one cached lookup. The step found at the first poll is noted at that time.
  void PollTutorial(const engine::Preferences& store, double now);
  void EndMinute(int balance) { balancePerMinute_.push_back(balance); }

  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<int>& balancePerMinute() const { return balancePerMinute_; }

 private:
  std::vector<Step> steps_;
  std::vector<int> balancePerMinute_;
};

}  // namespace app
