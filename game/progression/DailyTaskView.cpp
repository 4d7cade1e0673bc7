// Daily tasks: counters, the wave on show, the refresh of its tasks and the claims.
#include "game/progression/DailyTaskView.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/core/SafeNumber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"

namespace game {
namespace {

// Measures the tasks on four saved counters and pays each task through its claim button. The
// counting methods only raise the store; UpdateWave later reads it back, shows the running wave's
// group and picks progress or claim button for each of its tasks. A press runs Claim, which checks
// the store again, pays the reward and saves the mark that the next refresh reads. Counters,
// running wave and claim marks all live in Preferences, so the component itself remembers only
// that its buttons are bound.
constexpr std::string_view kClaimedText = "CLAIMED";

void Add(engine::Preferences& store, std::string_view key, int count) {
  store.SetInt(key, engine::SafeNumber::Add(store.GetInt(key), count));
}

// The label has to sit on the button's first child. Null comes back when the button, that child or
// its label is absent, so callers test the result before setting text.
engine::UiLabel* ButtonText(engine::UiButton* button) {
  engine::GameObject* first = button ? button->gameObject().Child(0) : nullptr;
  return first ? first->GetComponent<engine::UiLabel>() : nullptr;
}

// The caption label beside a task's progress: the task object's child named "Caption".
engine::UiLabel* CaptionOf(engine::GameObject* progressPannel) {
  engine::GameObject* task = progressPannel ? progressPannel->parent() : nullptr;
  engine::GameObject* caption = task ? task->FindChild("Caption") : nullptr;
  return caption ? caption->GetComponent<engine::UiLabel>() : nullptr;
}

}  // namespace

// Rows are waves and columns are tasks, in the same order as `tasks` and the keys in ClaimedKey,
// so moving an entry here ties it to another widget and another saved mark. Tasks may share a
// counter: with 12 customers served, the goals 5 and 10 of wave 1 are met together, while the goal
// of 20 still shows 12.
const std::array<std::array<DailyTask, DailyTaskView::kTasks>, DailyTaskView::kWaves>
    DailyTaskView::kTaskTable = {{
        {{{SaveKeys::kCustomerServed, "customers", 5, 30},
          {SaveKeys::kCustomerServed, "customers", 10, 60},
          {SaveKeys::kBurgerServed, "burgers", 50, 50},
          {SaveKeys::kCustomerServed, "customers", 20, 100}}},
        {{{SaveKeys::kColaServed, "colas", 20, 40},
          {SaveKeys::kFrieServed, "fries", 51, 60},
          {SaveKeys::kFrieServed, "fries", 100, 120},
          {SaveKeys::kBurgerServed, "burgers", 150, 160}}},
        {{{SaveKeys::kColaServed, "colas", 50, 70},
          {SaveKeys::kFrieServed, "fries", 150, 180},
          {SaveKeys::kBurgerServed, "burgers", 200, 220},
          {SaveKeys::kCustomerServed, "customers", 50, 250}}},
        {{{SaveKeys::kBurgerServed, "burgers", 60, 80},
          {SaveKeys::kFrieServed, "fries", 200, 240},
          {SaveKeys::kCustomerServed, "customers", 75, 350},
          {SaveKeys::kBurgerServed, "burgers", 350, 400}}},
    }};

DailyTaskView::~DailyTaskView() {
  if (instance == this) instance = nullptr;
}

// Both numbers count from 1 and are checked before they index the table. The returned view points
// at string literals, so it stays valid after the call.
std::string_view DailyTaskView::ClaimedKey(int wave, int taskNo) {
  // Spelled out, so the HUD's every refresh reads its claims without building a key.
  static constexpr std::string_view kKeys[kWaves][kTasks] = {
      {"Wave1Task1Claimed", "Wave1Task2Claimed", "Wave1Task3Claimed", "Wave1Task4Claimed"},
      {"Wave2Task1Claimed", "Wave2Task2Claimed", "Wave2Task3Claimed", "Wave2Task4Claimed"},
      {"Wave3Task1Claimed", "Wave3Task2Claimed", "Wave3Task3Claimed", "Wave3Task4Claimed"},
      {"Wave4Task1Claimed", "Wave4Task2Claimed", "Wave4Task3Claimed", "Wave4Task4Claimed"}};
  if (wave < 1 || wave > kWaves || taskNo < 1 || taskNo > kTasks) return {};
  return kKeys[wave - 1][taskNo - 1];
}

std::string DailyTaskView::Caption(const DailyTask& task) {
  return "Serve " + std::to_string(task.goal) + " " + std::string(task.noun) + " \u00b7 " +
         std::to_string(task.reward);
}

// Captions are written once because goals and rewards are constants; only the counts and claim
// states need the refresh at the end.
void DailyTaskView::Start() {
  BindClaimButtons();
  for (int w = 0; w < kWaves; ++w) {
    for (int t = 0; t < kTasks; ++t) {
      if (engine::UiLabel* caption = CaptionOf(tasks[w][t].progressPannel)) {
        caption->SetText(Caption(kTaskTable[w][t]));
      }
    }
  }
  UpdateWave();
}

void DailyTaskView::OnEnable() {
  // The start refreshes the first showing; every later showing refreshes here.
  if (started()) UpdateWave();
}

void DailyTaskView::BindClaimButtons() {
  // A second binding would add a second listener to each button, and one press would then run
  // Claim twice.
  if (isBound_) return;
  isBound_ = true;
  for (int w = 1; w <= kWaves; ++w) {
    for (int t = 1; t <= kTasks; ++t) {
      if (engine::UiButton* button = tasks[w - 1][t - 1].claimButton) {
        // The wave and task numbers are captured by value, so each button keeps its own pair after
        // the loops have moved on.
        button->onClick.AddListener([this, w, t] { Claim(w, t); });
      }
    }
  }
}

// Like the three counters below, this changes the store only; the panel shows the new count at its
// next UpdateWave.
void DailyTaskView::CustomerServedCount(int count) {
  Add(scene().store(), SaveKeys::kCustomerServed, count);
}
void DailyTaskView::BurgerServedCount(int count) {
  Add(scene().store(), SaveKeys::kBurgerServed, count);
}
void DailyTaskView::FrieServedCount(int count) {
  Add(scene().store(), SaveKeys::kFrieServed, count);
}
void DailyTaskView::ColaServedCount(int count) {
  Add(scene().store(), SaveKeys::kColaServed, count);
}

// Only the counters go back. The running wave and the claim marks keep their values, and nothing
// is redrawn here.
void DailyTaskView::ResetValues() {
  engine::Preferences& store = scene().store();
  for (std::string_view key : {SaveKeys::kFrieServed, SaveKeys::kColaServed,
                               SaveKeys::kBurgerServed, SaveKeys::kCustomerServed}) {
    store.SetInt(key, 0);
  }
}

void DailyTaskView::SetWaveValues() {
  engine::Preferences& store = scene().store();
  const int wave = store.GetInt(SaveKeys::kWaveRunning, 1);
  if (wave < 1 || wave > kWaves) return;
  // The remainder wraps the last wave to the first: 3 % 4 + 1 is 4, and 4 % 4 + 1 is 1. The
  // counters carry over into the new wave.
  store.SetInt(SaveKeys::kWaveRunning, wave % kWaves + 1);
  UpdateWave();
}

void DailyTaskView::UpdateWave() {
  const int wave = scene().store().GetInt(SaveKeys::kWaveRunning, 1);
  const engine::Ref<engine::GameObject>* groups[] = {&firstWave, &SecondWave, &ThirdWave,
                                                     &FourthdWave};
  // Every group is set on each pass, so the previous wave is hidden by the same loop that shows
  // the new one. The order of `groups` must follow the wave numbers.
  for (int w = 1; w <= kWaves; ++w) Show(*groups[w - 1], w == wave);
  // UpdateWaveUi indexes its tables with wave - 1 and has no range check of its own, so a stored
  // value outside the table has to stop here.
  if (wave >= 1 && wave <= kWaves) UpdateWaveUi(wave);
}

// Only the exact text of SaveKeys::kTrue counts as claimed; any other stored text leaves the task
// open.
bool DailyTaskView::IsClaimed(int wave, int taskNo) const {
  return scene().store().GetString(ClaimedKey(wave, taskNo)) == SaveKeys::kTrue;
}

void DailyTaskView::UpdateWaveUi(int wave) {
  engine::Preferences& store = scene().store();
  for (int t = 1; t <= kTasks; ++t) {
    const DailyTask& task = kTaskTable[wave - 1][t - 1];
    const TaskUi& ui = tasks[wave - 1][t - 1];
    const int count = store.GetInt(task.counterKey);
    if (ui.progressText) ui.progressText->SetText(std::to_string(count));
    const bool isClaimed = IsClaimed(wave, t);
    // Both ways: a task back below its goal after the reset shows its progress again, so a
    // claim button left over from the last round cannot pay an unmet task.
    const bool showClaim = isClaimed || count >= task.goal;
    // The progress object and the claim button are always set to opposite states. For a goal of
    // 10, a count of 9 shows the progress and a count of 10 shows the button.
    Show(ui.progressPannel, !showClaim);
    if (engine::UiButton* button = ui.claimButton) {
      button->gameObject().SetActive(showClaim);
      if (isClaimed) {
        button->interactable = false;
        if (engine::UiLabel* text = ButtonText(button)) text->SetText(kClaimedText);
      }
    }
  }
}

void DailyTaskView::Claim(int wave, int taskNo) {
  // The public ClaimButtonWave methods pass their number straight through, so the range is checked
  // here before the table is indexed.
  if (wave < 1 || wave > kWaves || taskNo < 1 || taskNo > kTasks) return;
  const DailyTask& task = kTaskTable[wave - 1][taskNo - 1];
  // A task pays once, and only once its goal is met.
  if (IsClaimed(wave, taskNo) || scene().store().GetInt(task.counterKey) < task.goal) return;
  Controller* hub = Controller::instance;
  if (hub != nullptr && hub->currencyController != nullptr) {
    hub->currencyController->AddMoney(task.reward);
  }
  engine::UiButton* button = tasks[wave - 1][taskNo - 1].claimButton;
  if (button != nullptr) {
    button->interactable = false;
    if (engine::UiLabel* text = ButtonText(button)) text->SetText(kClaimedText);
  }
  // Once this mark is stored, another call for the same task returns before paying. The counter is
  // not spent, so other tasks measured on it keep their progress.
  scene().store().SetString(ClaimedKey(wave, taskNo), SaveKeys::kTrue);
}

void DailyTaskView::Describe(engine::Inspector& out) const {
  out.Field("waveRunning", scene().store().GetInt(SaveKeys::kWaveRunning, 1));
}

}  // namespace game
