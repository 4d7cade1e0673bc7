// Analytics sinks: memory for tests, JSON lines on disk for the desktop and headless runs.
#include "engine/sdk/Analytics.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace engine {

void MemoryAnalytics::Event(std::string_view name, const AnalyticsParams& params) {
  events_.push_back(Record{std::string(name), params});
}

int MemoryAnalytics::Count(std::string_view name) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [name](const Record& r) { return r.name == name; }));
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file, Mode mode) : path_(file) {
  file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
  if (file_ == nullptr) {
    error_ = "cannot open analytics file " + path_.string() + ": " + std::strerror(errno);
  }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file_ != nullptr) std::fclose(file_);
}

std::string JsonLinesAnalytics::Format(std::string_view name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  nlohmann::ordered_json& fields = line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    std::visit([&fields, &key = key](const auto& v) { fields[key] = v; }, value);
  }
  // Text from outside (player names) may not be valid UTF-8; replace rather than throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonLinesAnalytics::FormatSocial(std::string_view name) {
  nlohmann::ordered_json line;
  line["social"] = std::string(name);
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::Event(std::string_view name, const AnalyticsParams& params) {
  WriteLine(Format(name, params));
}

void JsonLinesAnalytics::Social(std::string_view name) {
  WriteLine(FormatSocial(name));
}

void JsonLinesAnalytics::WriteLine(std::string text) {
  if (!isOk()) return;
  text.push_back('\n');
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    error_ = "cannot write analytics file " + path_.string() + ": " + std::strerror(errno);
    return;
  }
  ++written_;
}

}  // namespace engine
