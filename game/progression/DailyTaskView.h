// The daily-task panel's script: four waves of four tasks measured on four saved counters, the
// panel's progress texts, progress bars and claim buttons, and the claims that pay each task once.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace game {

// One task: the counter it is measured on, the goal the counter must reach and the reward.
struct DailyTask {
  std::string_view counterKey;
  std::string_view noun;  // what the caption says is served ("customers", "fries")
  int goal;
  int reward;
};

class DailyTaskView : public engine::Component {
 public:
  static inline DailyTaskView* instance = nullptr;
  static constexpr int kWaves = 4;
  static constexpr int kTasks = 4;
  // Every task of every wave, wave 1 first.
  static const std::array<std::array<DailyTask, kTasks>, kWaves> kTaskTable;

  // The scene's widgets of one task: `waveNtaskMProgressText`, `...ProgressPannel`,
  // `...ClaimButton`.
  struct TaskUi {
    engine::Ref<engine::UiLabel> progressText;
    engine::Ref<engine::GameObject> progressPannel;
    engine::Ref<engine::UiButton> claimButton;
  };

  engine::Ref<engine::GameObject> firstWave;
  engine::Ref<engine::GameObject> SecondWave;
  engine::Ref<engine::GameObject> ThirdWave;
  engine::Ref<engine::GameObject> FourthdWave;
  std::array<std::array<TaskUi, kTasks>, kWaves> tasks;  // [wave - 1][task - 1]

  ~DailyTaskView() override;
  void Awake() override { instance = this; }
  void Start() override;
  void OnEnable() override;
  void Describe(engine::Inspector& out) const override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Each adds `count` to its saved counter (read, add, write).
  void CustomerServedCount(int count);
  void BurgerServedCount(int count);
  void FrieServedCount(int count);
  void ColaServedCount(int count);
  // The four counters back to 0, at the end of a task period.
  void ResetValues();
  // Moves "WaveRunning" on: 1 (or absent) -> 2 -> 3 -> 4 -> 1, then refreshes; any other value
  // stays and nothing is refreshed.
  void SetWaveValues();
  // Shows the running wave only and refreshes its tasks; a stored wave outside 1..4 shows none.
  void UpdateWave();
  void UpdateWave1Ui() { UpdateWaveUi(1); }
  void UpdateWave2Ui() { UpdateWaveUi(2); }
  void UpdateWave3Ui() { UpdateWaveUi(3); }
  void UpdateWave4Ui() { UpdateWaveUi(4); }
  // Claims task `taskNo` (1..4) of a wave; any other number does nothing.
  void ClaimButtonWave1(int taskNo) { Claim(1, taskNo); }
  void ClaimButtonWave2(int taskNo) { Claim(2, taskNo); }
  void ClaimButtonWave3(int taskNo) { Claim(3, taskNo); }
  void ClaimButtonWave4(int taskNo) { Claim(4, taskNo); }

  // "Wave2Task3Claimed" for wave 2, task 3.
  static std::string_view ClaimedKey(int wave, int taskNo);  // "" outside the table
  // "Serve 51 fries · 60".
  static std::string Caption(const DailyTask& task);

 private:
  void UpdateWaveUi(int wave);
  void Claim(int wave, int taskNo);
  bool IsClaimed(int wave, int taskNo) const;
  void BindClaimButtons();
  bool isBound_ = false;
};

}  // namespace game
