// The headless runner.
#include "app/headless/HeadlessRunner.h"
#include "app/headless/StaffTotals.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "app/checks/InvariantChecker.h"
#include "app/headless/DeliveryWatch.h"
#include "app/headless/InputScript.h"
#include "app/headless/ProgressLine.h"
#include "app/headless/RunTimeline.h"
#include "app/headless/StateDump.h"
#include "app/headless/UnlockWatch.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Preferences.h"
#include "game/dining/SpecialCustomerView.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/progression/DailyTaskView.h"
#include "game/progression/PowerUpsController.h"

namespace app {
namespace {

#ifdef RESTAURANT_DEVELOPMENT
// Plays a session frame by frame at a fixed step and turns what happened into console lines, an
// optional JSON report, an optional state dump and an exit code. RunHeadless loads the script,
// builds the session and begins the scene before it attaches the watchers, which take their
// baselines from the started scene. In each frame the input goes in before the tick and the
// watchers read the outcome after it. A script failure or an unsaved store affects the exit code
// only at the end, so such a run still writes its files.
constexpr bool kChecksByDefault = true;
#else
constexpr bool kChecksByDefault = false;
#endif

// The ordered document keeps its keys in the order they were added, so the file follows the
// sequence of the assignments in the callers.
bool WriteJson(const std::string& path, const nlohmann::ordered_json& document) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  // Texts from the store were repaired at load; replacing here too means a dump never throws.
  out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  return static_cast<bool>(out);
}

// Claimed tasks (from their saved marks), power-ups taken per kind, special-table collections.
void AddProgression(const engine::Preferences& store, nlohmann::ordered_json& report) {
  int claimed = 0;
  for (int w = 1; w <= game::DailyTaskView::kWaves; ++w) {
    for (int t = 1; t <= game::DailyTaskView::kTasks; ++t) {
      // The comparison gives 0 or 1, so a task adds one only when its saved mark equals kTrue; a
      // missing or different text adds nothing.
      claimed += store.GetString(game::DailyTaskView::ClaimedKey(w, t)) == game::SaveKeys::kTrue;
    }
  }
  report["tasksClaimed"] = claimed;
  const game::Controller* hub = game::Controller::instance;
  // The hub, this controller or the special table may be absent from a scene. The fields are then
  // written as 0, which keeps the report's shape the same for every scene.
  const game::PowerUpsController* powerUps = hub ? hub->powerUpsController : nullptr;
  const auto taken = [&](int kind) { return powerUps ? powerUps->takenCount[kind] : 0; };
  report["powerUpsTaken"] = {{"moneyStack", taken(game::PowerUpsController::kMoneyStack)},
                             {"capacity", taken(game::PowerUpsController::kCapacity)},
                             {"speed", taken(game::PowerUpsController::kSpeed)}};
  const game::SpecialCustomerView* special = game::SpecialCustomerView::instance;
  report["specialTableCollected"] = special ? special->collectedCount : 0;
}

}  // namespace

int RunHeadless(const Options& options) {
  InputScript script;
  if (!options.inputsPath.empty()) {
    std::string error;
    if (!InputScript::Load(options.inputsPath, script, error)) {
      engine::Log::Error(error);
      return 2;
    }
  }

  std::string error;
  std::unique_ptr<GameSession> session = GameSession::Create(options, error);
  if (!session) {
    engine::Log::Error(error);
    return 1;
  }
  engine::Scene& scene = session->scene();
  engine::Preferences& store = session->store();
  // Targets can be looked up only in a built scene, so this check waits for the session. It still
  // comes before Begin, so a misspelt walkTo ends with 2 before a frame is simulated. Without an
  // inputs file the script has no steps and passes.
  if (!script.CheckTargets(scene, options.inputsPath, error)) {
    engine::Log::Error(error);
    return 2;
  }

  const auto wallStart = std::chrono::steady_clock::now();
  scene.Begin();
  UnlockWatch unlocks;
  unlocks.Poll(store, 0.0);
  RunTimeline timeline;
  timeline.PollTutorial(store, 0.0);
  DeliveryWatch delivery;
  delivery.Attach(scene);
  // A development build checks in every run, other builds only when the option asks. The checker
  // is made either way, because the report reads its totals even when nothing was checked.
  const bool isChecking = kChecksByDefault || options.isCheckingInvariants;
  InvariantChecker checker;
  if (isChecking) checker.Attach(scene);

  std::unique_ptr<AutoplayPlayer> player;
  if (options.isAutoplay) player = std::make_unique<AutoplayPlayer>(scene);
  // Sit-downs: a table becoming booked.
  std::vector<engine::Ref<game::TableView>> tables;
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (auto* t = o.GetComponent<game::TableView>()) tables.push_back(t);
  });
  // Starts all false, so a table already booked after the first tick counts as a seating.
  std::vector<bool> wasBooked(tables.size(), false);
  long customersSeated = 0;
  // At 0.02 s a frame, 3000 frames make 60 s and 50 frames make one second.
  constexpr long kFramesPerMinute = 3000;
  constexpr long kFramesPerSecond = 50;
  // The unlocks restored at start are not news.
  std::size_t reportedUnlocks = unlocks.list().size();

  // The cast cuts off the fraction, so 0.5 is added to round to the nearest frame: 10 s gives 500
  // + 0.5, cut to 500, even if the division lands just below 500.
  const long frames = static_cast<long>(options.seconds / GameSession::kFrameSeconds + 0.5);
  for (long f = 0; f < frames; ++f) {
    // The script goes first, then the autoplay, and both before Tick, so that the frame about to
    // run sees their input.
    script.Apply(scene);
    if (player) player->Update();
    session->Tick();
    unlocks.Poll(store, scene.clock().time);
    timeline.PollTutorial(store, scene.clock().time);
    delivery.Poll();
    if (isChecking) checker.Check();
    for (std::size_t i = 0; i < tables.size(); ++i) {
      // A null reference counts as not booked. Comparing with the frame before makes a booking
      // that lasts many frames count once, and a table freed and booked again count twice.
      const bool isBooked = tables[i] && tables[i]->isTableBooked;
      if (isBooked && !wasBooked[i]) ++customersSeated;
      wasBooked[i] = isBooked;
    }
    // f + 1 is the number of frames finished, so the first balance is taken after frame 3000. A
    // last part of a minute gets no entry: 150 s gives two balances.
    if ((f + 1) % kFramesPerMinute == 0)
      timeline.EndMinute(store.GetInt(game::SaveKeys::kVirtualCurrency));
    if (player && (f + 1) % kFramesPerMinute == 0) {
      ProgressLine::Facts facts;
      facts.second = scene.clock().time;
      // Needs the EndMinute call above in the same frame: without it the list would be empty at
      // the first minute, and back() is not allowed on an empty vector.
      facts.balance = timeline.balancePerMinute().back();
      facts.goal = ProgressLine::CurrentGoal(scene);
      // Starts at the count already reported, so an unlock is named in one line only. This relies
      // on new unlocks being added at the end of the list.
      for (std::size_t u = reportedUnlocks; u < unlocks.list().size(); ++u) {
        facts.bought.push_back(unlocks.list()[u].key);
      }
      reportedUnlocks = unlocks.list().size();
      facts.unlocked = unlocks.list().size();
      facts.customersServed = store.GetInt(game::SaveKeys::kCustomerServed);
      std::printf("%s\n", ProgressLine::Format(facts).c_str());
      // Output to a pipe or file is held back in blocks; flushing shows each line while the run is
      // still going.
      std::fflush(stdout);
    }
    // A write that failed is tried again every second, not only with the next change.
    if (store.HasUnsaved() && (f + 1) % kFramesPerSecond == 0) store.RetryUnsaved();
  }
  // Comes before the balance and the unsaved state are read, so whatever the quit changes in the
  // store is included in both.
  scene.NotifyQuit();
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Taken from the frames run, not from the seconds asked for: 0.033 s rounds to 2 frames and is
  // reported as 0.04 s.
  const double simulated = static_cast<double>(frames) / 50.0;  // frames of 0.02 s

  const int balance = store.GetInt(game::SaveKeys::kVirtualCurrency);
  const int tutorialState = store.GetInt(game::SaveKeys::kTutorialState);
  std::printf("%s\n",
              fmt::format("Simulated {:.1f} s in {:.2f} s ({:.0f}x real time), seed {}: balance "
                          "{}, tutorial step {}, {}",
                          simulated, wallSeconds, wallSeconds > 0 ? simulated / wallSeconds : 0.0,
                          options.seed, balance, tutorialState,
                          ProgressLine::Count(static_cast<long long>(unlocks.list().size()),
                                              "area unlocked", "areas unlocked"))
                  .c_str());
  // Whatever could not be written stays unsaved: say so and fail the run, after the files below.
  const bool isSaved = !store.HasUnsaved() || store.RetryUnsaved();
  if (!isSaved) {
    engine::Log::Error("Progress was not saved: " + store.WriteError());
  }
  if (!script.failure().empty()) engine::Log::Error(options.inputsPath + ": " + script.failure());
  // Violations are logged here and listed in the report, but they do not change the exit code.
  if (!checker.violations().empty()) {
    engine::Log::Error(
        fmt::format("{} invariant violations:\n{}", checker.totalCount(), checker.Describe()));
  }

  if (!options.reportPath.empty()) {
    nlohmann::ordered_json report;
    report["seed"] = options.seed;
    report["simulatedSeconds"] = simulated;
    report["wallSeconds"] = wallSeconds;
    report["balance"] = balance;
    report["tutorialState"] = tutorialState;
    report["unlocked"] = nlohmann::ordered_json::array();
    for (const auto& u : unlocks.list()) {
      report["unlocked"].push_back({{"name", u.key}, {"atSecond", u.atSecond}});
    }
    report["tutorialSteps"] = nlohmann::ordered_json::array();
    for (const RunTimeline::Step& s : timeline.steps()) {
      report["tutorialSteps"].push_back({{"step", s.step}, {"atSecond", s.atSecond}});
    }
    report["balancePerMinute"] = timeline.balancePerMinute();
    // Each value is stored under its save key, so changing a key's text also renames the field in
    // the report.
    for (const std::string_view key :
         {game::SaveKeys::kCustomerServed, game::SaveKeys::kBurgerServed,
          game::SaveKeys::kFrieServed, game::SaveKeys::kColaServed, game::SaveKeys::kWaiterCount,
          game::SaveKeys::kWaiterCapacity, game::SaveKeys::kPlayerCapacity}) {
      report[std::string(key)] = store.GetInt(key);
    }
    report["customersSeated"] = customersSeated;
    const StaffTotals staff = CountStaff(scene);
    report["waiterServings"] = staff.waiterServings;
    report["waiterTrashRuns"] = staff.waiterTrashRuns;
    report["lineCustomersCalled"] = staff.lineCustomersCalled;
    report["carsServed"] = delivery.carsServed();
    report["boxesPacked"] = delivery.boxesPacked();
    report["scooterTrips"] = delivery.scooterTrips();
    AddProgression(store, report);
    report["invariantViolations"] = checker.totalCount();
    report["violations"] = nlohmann::ordered_json::array();
    for (const InvariantChecker::Violation& v : checker.violations()) {
      report["violations"].push_back(
          {{"invariant", v.invariant}, {"object", v.object}, {"frame", v.frame}});
    }
    // A report that cannot be written ends the run here with 1: no state dump follows, and a
    // script failure no longer decides the code.
    if (!WriteJson(options.reportPath, report)) {
      engine::Log::Error(options.reportPath + ": cannot write the report");
      return 1;
    }
  }
  if (!options.dumpStatePath.empty()) {
    nlohmann::ordered_json dump;
    dump["store"] = StoreToJson(store);
    dump["objects"] = SceneToJson(scene);
    if (!WriteJson(options.dumpStatePath, dump)) {
      engine::Log::Error(options.dumpStatePath + ": cannot write the state dump");
      return 1;
    }
  }
  // A script failure outranks a failed save: when both happened the code is 2.
  if (!script.failure().empty()) return 2;
  return isSaved ? 0 : 1;
}

}  // namespace app
