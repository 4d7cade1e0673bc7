// Analytics events behind a small interface, with an in-memory sink and a JSON-lines file sink.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/LineFile.h"

namespace engine {

// A parameter value: the wire format knows strings, booleans and 32-bit integers.
using AnalyticsValue = std::variant<std::string, bool, int>;
// Parameters of one event, in the order the event defines them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Where the game reports its events; the real SDK would send them, our stand-ins keep them.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Event(std::string_view name, const AnalyticsParams& params) = 0;
  // Sends what is buffered now; the game calls it after every event.
  virtual void Flush() {}
  // A bare event of the social SDK, recorded beside the analytics events.
  virtual void Social(std::string_view name) { (void)name; }
};

// Keeps every event in memory for tests to read.
class MemoryAnalytics : public AnalyticsSink {
 public:
  struct Record {
    std::string name;
    AnalyticsParams params;
  };

  void Event(std::string_view name, const AnalyticsParams& params) override;
  void Flush() override { ++flushes_; }
  void Social(std::string_view name) override { social_.emplace_back(name); }
  const std::vector<Record>& events() const { return events_; }
  const std::vector<std::string>& social() const { return social_; }
  int flushes() const { return flushes_; }
  int Count(std::string_view name) const;
  void Clear() {
    events_.clear();
    social_.clear();
  }

 private:
  std::vector<Record> events_;
  std::vector<std::string> social_;
  int flushes_ = 0;
};

// Writes one JSON object per event to a file, {"event":name,"params":{...}} with the parameters
// in their given order, or {"social":name} for a social event, and flushes after each so a crash
// loses nothing already reported. Opening
// or writing failures become a status and a message, never an exception; after a failure events
// are dropped.
class JsonLinesAnalytics : public AnalyticsSink {
 public:
  enum class Mode { Append, Truncate };
  // Opens `file`, creating it (but not its folder) when missing.
  explicit JsonLinesAnalytics(const std::filesystem::path& file, Mode mode = Mode::Append);
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;
  ~JsonLinesAnalytics() override = default;

  void Event(std::string_view name, const AnalyticsParams& params) override;
  void Social(std::string_view name) override;

  bool isOk() const { return file_.isOk(); }
  // Why the sink is not ok, naming the file; empty while ok.
  const std::string& error() const { return file_.error(); }
  int writtenCount() const { return written_; }

  // One event as the line written to the file, without the newline.
  static std::string Format(std::string_view name, const AnalyticsParams& params);
  static std::string FormatSocial(std::string_view name);
  // The same line appended to `out` without building a JSON tree, when every text is plain
  // printable ASCII with nothing to escape and no key repeats; false (out unchanged) otherwise.
  static bool AppendPlain(std::string& out, std::string_view name, const AnalyticsParams& params);

 private:
  // Writes line_ as one line, then empties it (keeping its room).
  void WriteLine();

  LineFile file_;
  std::string line_;  // reused for every line, so a steady run formats without allocating
  int written_ = 0;
};

}  // namespace engine
