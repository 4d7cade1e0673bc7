// One engine tick with 500 running tweens, 200 pending delayed calls and 50 walking agents, and
// the same with every heap allocation counted: a steady tick must allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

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

using engine::Vec3;

// A script that keeps 4 delayed calls pending at all times by re-arming itself.
class Ticker : public engine::Component {
 public:
  int calls = 0;
  void Fire() {
    ++calls;
    Invoke(&Ticker::Fire, 1.0f);
  }
};

struct BusyScene {
  engine::Scene scene{42};
  std::vector<engine::NavAgent*> agents;

  BusyScene() {
    engine::NavBuildInput input;
    input.floors.push_back({-30.0f, -22.0f, 30.0f, 22.0f, 0.0f});
    for (int i = 0; i < 6; ++i) {
      input.boxes.push_back({-20.0f + 8.0f * i, 0.0f, 1.0f, 1.0f, 0.0f});
    }
    scene.nav().Build(input);
    // 500 tweens that run far longer than the benchmark, on 500 objects.
    for (int i = 0; i < 500; ++i) {
      engine::GameObject& o = scene.CreateObject("Tweened");
      scene.tweens().DoMove(o, Vec3{static_cast<float>(i % 50), 0.0f, 5.0f}, 1e6f);
    }
    // 200 pending delayed calls on 50 scripts.
    for (int i = 0; i < 50; ++i) {
      auto& t = scene.CreateObject("Ticker").AddComponent<Ticker>();
      for (int k = 0; k < 4; ++k) t.Invoke(&Ticker::Fire, 0.25f * static_cast<float>(k + 1));
    }
    // 50 agents walking back and forth across the floor.
    for (int i = 0; i < 50; ++i) {
      engine::GameObject& o = scene.CreateObject("Walker");
      o.SetPosition(Vec3{-25.0f, 0.0f, -18.0f + 0.7f * static_cast<float>(i)});
      agents.push_back(&o.AddComponent<engine::NavAgent>());
    }
    scene.Begin();
    for (int i = 0; i < 50; ++i) {
      agents[i]->SetDestination(Vec3{25.0f, 0.0f, 18.0f - 0.7f * static_cast<float>(i)});
    }
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);  // warm up
  }

  // Sends arrived agents back; path planning allocates nothing either.
  void KeepWalking() {
    for (engine::NavAgent* a : agents) {
      if (!a->hasPath()) {
        const Vec3 p = a->gameObject().position();
        a->SetDestination(Vec3{-p.x, 0.0f, -p.z});
      }
    }
  }
};

void BM_EngineTick(benchmark::State& state) {
  BusyScene busy;
  for (auto _ : state) {
    busy.scene.Tick(0.02f);
    busy.KeepWalking();
  }
  state.counters["tweens"] = 500;
  state.counters["agents"] = static_cast<double>(busy.scene.nav().agentCount());
  state.counters["pendingCalls"] = busy.scene.invoker().PendingCount();
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

void BM_EngineTickAllocations(benchmark::State& state) {
  BusyScene busy;
  long ticks = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    busy.scene.Tick(0.02f);
    busy.KeepWalking();
    ++ticks;
  }
  const long after = allocations.load();
  state.counters["allocsPerTick"] =
      ticks > 0 ? static_cast<double>(after - before) / static_cast<double>(ticks) : 0.0;
}
BENCHMARK(BM_EngineTickAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
