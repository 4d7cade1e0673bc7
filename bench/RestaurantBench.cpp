// The whole restaurant ticking headless: every area bought, the staff hired and a full drive-thru
// queue, with the real-time factor and the heap allocations of a steady tick printed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/delivery/CarsController.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "scene/SceneBuilder.h"

// The replaced global allocator pairs malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Measures one tick of a fully built restaurant and counts the heap allocations made meanwhile.
// The replaced operator new adds to this counter, which the benchmark reads before and after its
// loop. FullRestaurant does the setup in its constructor: it fills an in-memory store, builds the
// scene with it attached and ticks through a warm-up, so the timed loop starts from a running
// game. The reported counters come from the scene, the cars controller and the number of ticks.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  // Relaxed order is enough: only the total matters, and no other data is published through it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like running out of memory, so one byte is asked
  // for instead.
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

// 50 ticks make a simulated second, so the 60 * 50 warm-up ticks below cover 60 s.
constexpr float kFrame = 0.02f;

struct FullRestaurant {
  // The scene is given a pointer to this member, so it is declared first to outlive the scene, and
  // the struct must not be copied or moved once built.
  engine::Preferences store = engine::Preferences::InMemory();
  engine::Scene scene{11};

  FullRestaurant() {
    engine::Log::SetMuted(true);
    using namespace game;
    for (std::string_view key :
         {SaveKeys::kBurgerUnlocked, SaveKeys::kFriesUnlocked, SaveKeys::kCokeUnlocked,
          SaveKeys::kCashCounterUnlocked, SaveKeys::kHRUnlocked, SaveKeys::kUpgradeUnlocked,
          SaveKeys::kDriveThrowUnlocked, SaveKeys::kDeliverTable2Unlocked,
          SaveKeys::kSpecialTableUnlocked, SaveKeys::kDeliverLandUnlocked,
          SaveKeys::kNewLandUnlocked, SaveKeys::kIsTutorialComplete,
          SaveKeys::kFirstTimeFoodCollect, SaveKeys::kFirstTimeCleaning}) {
      store.SetString(key, SaveKeys::kTrue);
    }
    for (std::string_view key : SaveKeys::kTableUnlocked) store.SetString(key, SaveKeys::kTrue);
    store.SetString(SaveKeys::kFirsTimeServing, SaveKeys::kFalse);
    store.SetInt(SaveKeys::kTutorialState, 12);
    store.SetInt(SaveKeys::kWaiterCount, 4);
    scene.SetStore(&store);
    const scene::BuildResult r =
        scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), scene);
    if (!r.ok) std::abort();
    if (auto* cars = scene.Find("GameManager")->GetComponent<CarsController>()) {
      // Set before Begin, so the whole warm-up runs with this limit.
      cars->maxCarCapacity = 6;  // the longest queue
    }
    scene.Begin();
    for (int i = 0; i < 60 * 50; ++i) scene.Tick(kFrame);  // a minute: the queue stands
  }
};

void BM_FullRestaurantTick(benchmark::State& state) {
  FullRestaurant r;
  long ticks = 0;
  // Read after the setup, so building and warming up don't count towards the ticks.
  const long before = allocations.load();
  for (auto _ : state) {
    r.scene.Tick(kFrame);
    ++ticks;
  }
  const long after = allocations.load();
  const game::CarsController* cars = game::Controller::instance->carsController;
  state.counters["carsWaiting"] = cars != nullptr ? cars->waitingCarCount : 0;
  state.counters["objects"] = r.scene.objectCount();
  state.counters["allocsPerTick"] =
      ticks > 0 ? static_cast<double>(after - before) / static_cast<double>(ticks) : 0.0;
  // Simulated seconds per wall second.
  state.counters["realTimeFactor"] =
      benchmark::Counter(static_cast<double>(ticks) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRestaurantTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
