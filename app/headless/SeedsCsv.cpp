// CSV rows of a many-seeds run.
#include "app/headless/SeedsCsv.h"

#include <fmt/format.h>

namespace app {
namespace {

// Writes the reports of many runs as CSV text, one row per run under a shared header. Header and
// Row walk the same Columns in the same order, so a column added to one needs its partner at the
// same place in the other. A value that is missing or of the wrong type becomes an empty cell,
// which keeps the later cells in their columns.
std::string Seconds(const nlohmann::json& value) {
  return value.is_number() ? fmt::format("{:.2f}", value.get<double>()) : std::string();
}

std::string Number(const nlohmann::json& value) {
  return value.is_number_integer() ? std::to_string(value.get<long long>()) : std::string();
}

// Returns a reference, so the absent case needs a static null value that outlives the call.
const nlohmann::json& Field(const nlohmann::json& report, const char* key) {
  static const nlohmann::json kNone;
  return report.is_object() && report.contains(key) ? report[key] : kNone;
}

}  // namespace

std::string SeedsCsv::Header(const Columns& columns) {
  std::string line = "seed,exitCode,balance,customersServed,areasUnlocked";
  for (int s = 1; s <= columns.lastTutorialStep; ++s) line += fmt::format(",tutorialStep{}_s", s);
  for (const std::string& key : columns.unlocks) line += fmt::format(",{}_s", key);
  for (int m = 1; m <= columns.minutes; ++m) line += fmt::format(",balance_min{}", m);
  return line;
}

std::string SeedsCsv::Row(const Columns& columns, const Run& run) {
  const nlohmann::json& report = run.report;
  const nlohmann::json& unlocked = Field(report, "unlocked");
  std::string line =
      fmt::format("{},{},{},{},{}", run.seed, run.exitCode, Number(Field(report, "balance")),
                  Number(Field(report, "CustomerServed")),
                  unlocked.is_array() ? std::to_string(unlocked.size()) : "");
  const nlohmann::json& steps = Field(report, "tutorialSteps");
  for (int s = 1; s <= columns.lastTutorialStep; ++s) {
    nlohmann::json at;
    // The first time the tutorial stood at this step or past it: two advances can come in one
    // frame, and a restored save starts past its earlier steps.
    for (const nlohmann::json& e : steps.is_array() ? steps : nlohmann::json::array()) {
      // An entry without a step reads as -1 and never matches, as s starts at 1. With steps 0 and
      // 3 recorded, columns 1, 2 and 3 all show the time of step 3.
      if (e.value("step", -1) >= s) {
        at = e["atSecond"];
        break;
      }
    }
    line += ',';
    line += Seconds(at);
  }
  for (const std::string& key : columns.unlocks) {
    nlohmann::json at;
    for (const nlohmann::json& e : unlocked.is_array() ? unlocked : nlohmann::json::array()) {
      // There is no break, so if a name is listed twice the later entry wins.
      if (e.value("name", std::string()) == key) at = e["atSecond"];
    }
    line += ',';
    line += Seconds(at);
  }
  const nlohmann::json& balances = Field(report, "balancePerMinute");
  for (int m = 0; m < columns.minutes; ++m) {
    // A run shorter than the columns leaves its last cells empty: two balances for three minutes
    // end the row with a bare comma.
    const bool has = balances.is_array() && static_cast<std::size_t>(m) < balances.size();
    line += ',';
    if (has) line += Number(balances[static_cast<std::size_t>(m)]);
  }
  return line;
}

std::string SeedsCsv::Format(const Columns& columns, const std::vector<Run>& runs) {
  std::string text = Header(columns) + "\n";
  for (const Run& run : runs) text += Row(columns, run) + "\n";
  return text;
}

}  // namespace app
