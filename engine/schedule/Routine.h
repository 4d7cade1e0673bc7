// Timed routines as C++20 coroutines: `co_await Wait(0.1f)` and `co_await NextFrame()`. A routine
// belongs to the script that started it and stops when that script's object is hidden or
// destroyed. It runs at once up to its first wait, like a call.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/schedule/FramePool.h"

namespace engine {

class Component;
struct Clock;
class RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    float resumeAt = 0.0f;
    long resumeFrame = 0;

    // Frames come from a pool: routines start and end every few frames all game long.
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      FramePool::Free(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Suspends the routine for `seconds` of simulated time (at least until the next frame).
struct Wait {
  // Spelled out so that Wait(0.1f) also builds on compilers without aggregate () initialisation.
  constexpr Wait(float s) noexcept : seconds(s) {}  // NOLINT(google-explicit-constructor)
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends the routine until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait; returns 0 when it finished at once.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  int RunningCount(const Component* owner) const;

  // Resumes every routine whose wait is over; routines started during the pass wait for the next.
  void Run();

  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool stopped;
  };
  void Sweep();

  const Clock& clock_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  bool running_ = false;
  bool needsSweep_ = false;
};

}  // namespace engine
