// The whole restaurant open with four waiters at work and a full counter line, ticked headless:
// simulated seconds per wall second, and heap allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"
#include "scene/SceneBuilder.h"

// The replaced global allocator pairs malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kStep = 0.02f;

struct FullRestaurant {
  engine::Preferences store = engine::Preferences::InMemory();
  std::unique_ptr<engine::Scene> scene;

  FullRestaurant() {
    engine::Log::SetMuted(true);
    using namespace game::SaveKeys;
    for (std::string_view key :
         {kIsTutorialComplete, kBurgerUnlocked, kFriesUnlocked, kCokeUnlocked,
          kSpecialTableUnlocked, kCashCounterUnlocked, kHRUnlocked, kUpgradeUnlocked,
          kDriveThrowUnlocked, kDeliverLandUnlocked, kDeliverTable2Unlocked, kNewLandUnlocked}) {
      store.SetString(key, kTrue);
    }
    for (std::string_view key : kTableUnlocked) store.SetString(key, kTrue);
    store.SetInt(kTutorialState, 12);
    store.SetInt(kWaiterCount, 4);
    store.SetInt(kCashCounterLevelNo, 1);
    scene = std::make_unique<engine::Scene>(5);
    scene->SetStore(&store);
    const scene::BuildResult r =
        scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), *scene);
    if (!r.ok) std::abort();
    scene->Begin();
    // A minute of play: the line is full and every waiter is on its rounds.
    for (int i = 0; i < 3000; ++i) scene->Tick(kStep);
  }
};

void BM_FullRestaurantStep(benchmark::State& state) {
  FullRestaurant r;
  long steps = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    r.scene->Tick(kStep);
    ++steps;
  }
  const long after = allocations.load();
  state.counters["allocsPerStep"] =
      steps > 0 ? static_cast<double>(after - before) / static_cast<double>(steps) : 0.0;
  // Simulated seconds per wall second.
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(steps) * kStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRestaurantStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
