// Simulated time of the SDK stand-ins and their events waiting for it: whatever an SDK would
// answer later is queued here and delivered between frames, in due-time order, then call order.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LineFile.h"

namespace engine {

class StandInQueue {
 public:
  StandInQueue() { pending_.reserve(32); }  // room for every answer a game has waiting at once
  float now() const { return static_cast<float>(now_); }
  void Schedule(float delay, std::function<void()> deliver);
  // Moves time on by `seconds` and delivers everything due, including what the deliveries
  // themselves schedule for no later than the new time.
  void Advance(float seconds) {
    MoveTime(seconds);
    DeliverDue();
  }
  // The two halves, for a frame loop: time moves with the frame's start so calls made during
  // the frame carry its time, and the answers come after the frame.
  void MoveTime(float seconds);
  void DeliverDue();

 private:
  struct Pending {
    double at;
    long order;
    std::function<void()> deliver;
  };
  double now_ = 0.0;
  long nextOrder_ = 0;
  std::vector<Pending> pending_;
};

// What the stand-ins were asked and what they answered, one line each with the simulated time.
// Values that are settings appear by the setting's name, never by value.
class CallLog {
 public:
  explicit CallLog(const StandInQueue& clock) : clock_(clock) {}
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  void Line(std::string_view text) { Line({text}); }
  // One line of these parts in a row.
  void Line(std::initializer_list<std::string_view> parts);
  // The lines kept in memory, unless KeepLines(false) said that only the file wants them.
  const std::vector<std::string>& lines() const { return lines_; }
  void KeepLines(bool isKeeping) { isKeeping_ = isKeeping; }
  // Also writes every line to `path` (truncated first), flushed per line. False when it cannot;
  // error() then says why.
  bool WriteTo(const std::string& path);
  const std::string& error() const { return file_.error(); }

 private:
  const StandInQueue& clock_;
  std::vector<std::string> lines_;
  std::string line_;  // reused, so a line that is not kept allocates nothing
  bool isKeeping_ = true;
  bool isWriting_ = false;
  LineFile file_;
};

}  // namespace engine
