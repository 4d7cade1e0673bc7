// Progress lines of the headless demo.
#include "app/headless/ProgressLine.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "game/tutorial/TutorialController.h"

namespace app {

// Words a run's facts as one line of text. Format builds the line, with PurchaseName shortening
// the unlock keys and Count choosing singular or plural, while CurrentGoal reads the goal from the
// live tutorial for the caller to put into the facts. An empty goal or purchase list is spelt out
// in words.
std::string ProgressLine::Count(long long n, std::string_view singular, std::string_view plural) {
  return fmt::format("{} {}", n, n == 1 ? singular : plural);
}

std::string ProgressLine::PurchaseName(std::string_view unlockKey) {
  constexpr std::string_view kSuffix = "Unlocked";
  // Strictly longer, so a key that is just the suffix stays whole instead of becoming empty.
  if (unlockKey.size() > kSuffix.size() && unlockKey.ends_with(kSuffix)) {
    unlockKey.remove_suffix(kSuffix.size());
  }
  return std::string(unlockKey);
}

std::string ProgressLine::CurrentGoal(const engine::Scene&) {
  const game::TutorialController* tutorial = game::TutorialController::instance;
  if (tutorial == nullptr) return {};
  const engine::GameObject* object = tutorial->tutorialText;
  if (object == nullptr || !object->activeInHierarchy()) return {};
  const auto* label = object->GetComponent<engine::UiLabel>();
  return label != nullptr ? label->text : std::string();
}

std::string ProgressLine::Format(const Facts& f) {
  std::string bought;
  for (const std::string& key : f.bought) {
    // The comma goes in only after a first name: Table1Unlocked and Table2Unlocked give "Table1,
    // Table2".
    bought += (bought.empty() ? "" : ", ") + PurchaseName(key);
  }
  return fmt::format("[{:.0f} s] balance {}; goal: {}; bought: {}; {}; {}", f.second, f.balance,
                     f.goal.empty() ? "none shown" : "\"" + f.goal + "\"",
                     bought.empty() ? "nothing new" : bought,
                     Count(static_cast<long long>(f.unlocked), "area unlocked", "areas unlocked"),
                     Count(f.customersServed, "customer served", "customers served"));
}

}  // namespace app
