// Cost of a fixed step as the restaurant grows: 7, 14 and 28 tables with 4, 8 and 16 waiters.
// The bigger restaurants are the shipped scene with its tables cloned into a dining annex south
// of the entrance and its first waiter cloned; each runs headless with every area open and the
// autoplay player cooking, and the table shows how the step's cost grows with the size.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "bench/BenchRestaurant.h"
#include "engine/scene/GameObject.h"
#include "game/dining/CustomerView.h"
#include "scene/SceneBuilder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kShippedTables = 7;
constexpr int kShippedWaiters = 4;
// The annex: rows of seven tables, 8 units apart, from just south of the entrance walk.
constexpr float kAnnexFirstX = -24.0f, kAnnexStepX = 8.0f;
constexpr float kAnnexFirstZ = -42.0f, kAnnexStepZ = -9.0f;
constexpr float kFloorY = -1.1344f;

struct Variant {
  int tables;
  int waiters;
};

json* Child(json& parent, std::string_view name) {
  for (json& c : parent["children"]) {
    if (c.value("name", "") == name) return &c;
  }
  return nullptr;
}

json* Root(json& scene, std::string_view name) {
  for (json& o : scene["objects"]) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

// Paths into the copied object now name the copy.
void Rename(json& node, const std::string& from, const std::string& to) {
  if (node.is_string()) {
    const std::string text = node.get<std::string>();
    if (text == from || text.starts_with(from + "/")) node = to + text.substr(from.size());
  } else if (node.is_structured()) {
    for (json& v : node) Rename(v, from, to);
  }
}

json Clone(const json& source, const std::string& parentPath, const std::string& name) {
  json copy = source;
  Rename(copy, parentPath + "/" + source["name"].get<std::string>(), parentPath + "/" + name);
  copy["name"] = name;
  copy["active"] = true;  // no ring opens a copy: it is open from the start
  return copy;
}

// False when the shipped scene no longer has what is cloned.
bool Grow(json& scene, const Variant& v) {
  json* dining = Root(scene, "Dining");
  json* staff = Root(scene, "Staff");
  json* environment = Root(scene, "Environment");
  json* fences = environment ? Child(*environment, "Fences") : nullptr;
  if (!dining || !staff || !fences || !Child(*staff, "Waiter1")) return false;
  const int extraTables = v.tables - kShippedTables;
  for (int k = 0; k < extraTables; ++k) {
    const json* source = Child(*dining, "Table" + std::to_string(k % kShippedTables + 1));
    if (!source) return false;
    json copy = Clone(*source, "Dining", "Table" + std::to_string(kShippedTables + 1 + k));
    copy["position"] = {kAnnexFirstX + kAnnexStepX * static_cast<float>(k % kShippedTables), 0,
                        kAnnexFirstZ + kAnnexStepZ * static_cast<float>(k / kShippedTables)};
    (*dining)["children"].push_back(std::move(copy));
  }
  if (extraTables > 0) {
    // The entrance walk opens south onto the annex floor.
    json& list = (*fences)["children"];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const json& f) { return f.value("name", "") == "EntranceSouth"; }),
               list.end());
    const int rows = (extraTables + kShippedTables - 1) / kShippedTables;
    const float south = kAnnexFirstZ + kAnnexStepZ * static_cast<float>(rows - 1) - 6.0f;
    scene["navigation"]["floors"].push_back({{"min", {kAnnexFirstX - 6.0f, south}},
                                             {"max", {-kAnnexFirstX + 6.0f, -35.9f}},
                                             {"y", kFloorY}});
  }
  const json waiter = *Child(*staff, "Waiter1");
  for (int n = kShippedWaiters + 1; n <= v.waiters; ++n) {
    json copy = Clone(waiter, "Staff", "Waiter" + std::to_string(n));
    const int k = n - kShippedWaiters - 1;
    copy["position"] = {waiter["position"][0].get<float>() + 0.9f * static_cast<float>(k % 4), 0,
                        waiter["position"][2].get<float>() - 0.9f * static_cast<float>(k / 4)};
    (*staff)["children"].push_back(std::move(copy));
  }
  return true;
}

struct Result {
  double medianUs = 0, meanUs = 0, p99Us = 0, customers = 0;
};

// Steps one variant; the first simulated minute fills the tables and is not measured.
int RunVariant(const fs::path& sceneFile, const fs::path& storeFile, double seconds,
               std::uint64_t seed, const fs::path& resultFile) {
  app::Options options;
  options.headless = true;
  options.isAutoplay = true;
  options.seed = seed;
  options.seconds = seconds;
  options.savePath = storeFile.string();
  options.scenePath = sceneFile.string();
  options.analyticsPath = (storeFile.parent_path() / "analytics.jsonl").string();
  std::string error;
  std::unique_ptr<app::GameSession> session = app::GameSession::Create(options, error);
  if (!session) {
    std::fprintf(stderr, "%s: %s\n", sceneFile.c_str(), error.c_str());
    return 1;
  }
  engine::Scene& scene = session->scene();
  scene.Begin();
  app::AutoplayPlayer player(scene);
  constexpr long kWarmUp = 3000;
  const long frames = kWarmUp + static_cast<long>(seconds / app::GameSession::kFrameSeconds);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(frames));
  long customerSamples = 0, customerTotal = 0;
  for (long f = 0; f < frames; ++f) {
    const Clock::time_point start = Clock::now();
    player.Update();
    session->Tick();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (f < kWarmUp) continue;
    micros.push_back(us);
    if (f % 50 == 0) {  // once a simulated second: customers walking, waiting or eating
      scene.ForEachObject([&](const engine::GameObject& o) {
        const auto* c = o.GetComponent<game::CustomerView>();
        customerTotal += c != nullptr && c->enabled() && o.activeInHierarchy();
      });
      ++customerSamples;
    }
  }
  scene.NotifyQuit();
  const bench::StepTimes times = bench::Summarise(std::move(micros));
  Result r;
  r.medianUs = times.medianUs;
  r.meanUs = times.meanUs;
  r.p99Us = times.p99Us;
  r.customers = static_cast<double>(customerTotal) / static_cast<double>(customerSamples);
  std::ofstream(resultFile) << json{
      {"median", r.medianUs}, {"mean", r.meanUs}, {"p99", r.p99Us}, {"customers", r.customers}};
  return 0;
}

}  // namespace

// scaling_bench [--seconds S] [--seed N] [--keep DIR]: S measured simulated seconds per variant
// (default 180); --keep leaves each variant's scene and store in DIR to play or look at.
int main(int argc, char** argv) {
  double seconds = 180.0;
  std::uint64_t seed = 1;
  fs::path keep;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] [--keep DIR]\n", argv[0]);
      return 2;
    }
  }
  if (!(seconds >= 1.0)) {
    std::fprintf(stderr, "--seconds must be 1 or more\n");
    return 2;
  }
  json shipped;
  {
    std::ifstream in(scene::SceneBuilder::DefaultScenePath());
    shipped = json::parse(in, nullptr, false);
  }
  if (shipped.is_discarded()) {
    std::fprintf(stderr, "cannot read %s\n", scene::SceneBuilder::DefaultScenePath().c_str());
    return 1;
  }
  const fs::path dir = !keep.empty() ? keep
                                     : fs::temp_directory_path() /
                                           ("restaurant_scaling_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::printf("Full restaurant, autoplay cook, %.0f measured simulated s per variant, seed %llu\n",
              seconds, static_cast<unsigned long long>(seed));
  std::printf("tables waiters customers  median us  mean us   p99 us  x real time  mean/7-table\n");
  int code = 0;
  double baseMean = 0.0;
  for (const Variant v : {Variant{7, 4}, Variant{14, 8}, Variant{28, 16}}) {
    const std::string tag = std::to_string(v.tables) + "-" + std::to_string(v.waiters);
    const fs::path variantDir = dir / tag;
    fs::create_directories(variantDir);
    json scene = shipped;
    if (!Grow(scene, v)) {
      std::fprintf(stderr,
                   "the shipped scene lacks the dining room, staff or fences cloned here\n");
      code = 1;
      break;
    }
    const fs::path sceneFile = variantDir / "scene.json";
    const fs::path storeFile = variantDir / "progress.db";
    const fs::path resultFile = variantDir / "result.json";
    std::ofstream(sceneFile) << scene.dump();
    if (!bench::MakeStore(storeFile, true)) {
      code = 1;
      break;
    }
    // A process per variant: the game keeps one scene per process.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) std::_Exit(RunVariant(sceneFile, storeFile, seconds, seed, resultFile));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      code = 1;
      break;
    }
    std::ifstream in(resultFile);
    const json r = json::parse(in);
    const double mean = r["mean"].get<double>();
    if (baseMean == 0.0) baseMean = mean;
    std::printf("%6d %7d %9.1f %10.2f %8.2f %8.2f %12.0f %13.2f\n", v.tables, v.waiters,
                r["customers"].get<double>(), r["median"].get<double>(), mean,
                r["p99"].get<double>(), 1e6 * app::GameSession::kFrameSeconds / mean,
                mean / baseMean);
    std::fflush(stdout);
  }
  std::error_code ignored;
  if (keep.empty()) fs::remove_all(dir, ignored);
  return code;
}
