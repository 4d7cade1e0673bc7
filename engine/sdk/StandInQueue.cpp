// The stand-ins' event queue and call log.
#include "engine/sdk/StandInQueue.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

namespace engine {

// Keeps waiting events unsorted and lets DeliverDue search for the next due one on each pass,
// while CallLog stamps its lines from the same clock.
void StandInQueue::Schedule(float delay, std::function<void()> deliver) {
  pending_.push_back(Pending{now_ + std::max(delay, 0.0f), nextOrder_++, std::move(deliver)});
}

void StandInQueue::MoveTime(float seconds) {
  now_ += std::max(seconds, 0.0f);
}

void StandInQueue::DeliverDue() {
  constexpr double kSlack = 1e-6;  // sums of 0.02 s frames drift by far less
  for (;;) {
    auto due = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->at > now_ + kSlack) continue;
      // Times within kSlack count as equal: of events at 0.5 and 0.5000001, the one scheduled
      // first goes first.
      if (due == pending_.end() || it->at < due->at - kSlack ||
          (it->at <= due->at + kSlack && it->order < due->order)) {
        due = it;
      }
    }
    if (due == pending_.end()) return;
    // Taken out and erased before the call, because the callback may Schedule more and make
    // pending_ reallocate.
    std::function<void()> deliver = std::move(due->deliver);
    pending_.erase(due);
    deliver();
  }
}

void CallLog::Line(std::initializer_list<std::string_view> parts) {
  line_.clear();
  fmt::format_to(std::back_inserter(line_), "{:.2f} ", clock_.now());
  for (const std::string_view part : parts) line_.append(part);
  if (isWriting_) file_.Write(line_);
  if (isKeeping_) lines_.push_back(line_);
}

bool CallLog::WriteTo(const std::string& path) {
  // If opening fails, Line skips the file and still keeps lines in memory when isKeeping_ is set.
  isWriting_ = file_.Open(path, LineFile::Mode::Truncate, "services call log");
  return isWriting_;
}

}  // namespace engine
