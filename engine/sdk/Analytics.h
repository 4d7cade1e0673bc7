// Analytics events behind a small interface, with an in-memory sink and a JSON-lines file sink.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
};

// Keeps every event in memory for tests to read.
class MemoryAnalytics : public AnalyticsSink {
 public:
  struct Record {
    std::string name;
    AnalyticsParams params;
  };

  void Event(std::string_view name, const AnalyticsParams& params) override;
  const std::vector<Record>& events() const { return events_; }
  int Count(std::string_view name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<Record> events_;
};

// Appends one JSON object per event to a file, {"event":name,"params":{...}} with the parameters
// in their given order, and flushes after each so a crash loses nothing already reported. Opening
// or writing failures become a status and a message, never an exception; after a failure events
// are dropped.
class JsonLinesAnalytics : public AnalyticsSink {
 public:
  // Opens `file` for appending, creating it (but not its folder) when missing.
  explicit JsonLinesAnalytics(const std::filesystem::path& file);
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;
  ~JsonLinesAnalytics() override;

  void Event(std::string_view name, const AnalyticsParams& params) override;

  bool isOk() const { return file_ != nullptr && error_.empty(); }
  // Why the sink is not ok, naming the file; empty while ok.
  const std::string& error() const { return error_; }
  int writtenCount() const { return written_; }

  // One event as the line written to the file, without the newline.
  static std::string Format(std::string_view name, const AnalyticsParams& params);

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::string error_;
  int written_ = 0;
};

}  // namespace engine
