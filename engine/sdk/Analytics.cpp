// Analytics sinks: memory for tests, JSON lines on disk for the desktop and headless runs.
#include "engine/sdk/Analytics.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Each event becomes one JSON line built in the reused buffer line_. AppendPlain tries first,
// writing the text straight into the buffer, and refuses what would need escaping as well as
// repeated keys; Format then builds a JSON tree, which copes with both. The two must give the same
// bytes for whatever AppendPlain accepts, so a change of layout in one belongs in the other too.
// WriteLine passes the buffer to the file and counts only the lines that were written.
constexpr std::size_t kLineReserve = 512;

// Text JSON writes as it is: printable ASCII other than the quote and the backslash.
bool IsPlain(std::string_view text) {
  for (const char c : text) {
    // Bytes of 0x80 and above fail whether char is signed or not: as negative numbers they are
    // below 0x20, as positive ones above 0x7e.
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

// Escapes nothing, so the text must have passed IsPlain first; a quote inside it would break the
// line.
void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  out.append(text);
  out.push_back('"');
}

}  // namespace

void MemoryAnalytics::Event(std::string_view name, const AnalyticsParams& params) {
  events_.push_back(Record{std::string(name), params});
}

int MemoryAnalytics::Count(std::string_view name) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [name](const Record& r) { return r.name == name; }));
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file, Mode mode) {
  line_.reserve(kLineReserve);
  file_.Open(file, mode == Mode::Append ? LineFile::Mode::Append : LineFile::Mode::Truncate,
             "analytics file");
}

std::string JsonLinesAnalytics::Format(std::string_view name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  // Set to an object at once, so an event without parameters writes {} and not null.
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

bool JsonLinesAnalytics::AppendPlain(std::string& out, std::string_view name,
                                     const AnalyticsParams& params) {
  // Every check comes before the first append, which is how a refusal leaves `out` as it was.
  if (!IsPlain(name)) return false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (!IsPlain(params[i].first)) return false;
    // A repeated key keeps its first place with the last value in the JSON tree.
    for (std::size_t k = 0; k < i; ++k) {
      if (params[k].first == params[i].first) return false;
    }
    const std::string* text = std::get_if<std::string>(&params[i].second);
    if (text != nullptr && !IsPlain(*text)) return false;
  }
  // An event "win" with level 3 and first true becomes
  // {"event":"win","params":{"level":3,"first":true}}.
  out.append("{\"event\":");
  AppendQuoted(out, name);
  out.append(",\"params\":{");
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendQuoted(out, params[i].first);
    out.push_back(':');
    const AnalyticsValue& value = params[i].second;
    if (const std::string* text = std::get_if<std::string>(&value)) {
      AppendQuoted(out, *text);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
      out.append(*flag ? "true" : "false");
    } else {
      // The longest 32-bit integer, -2147483648, takes 11 characters, so to_chars has room and its
      // error code needs no check.
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, std::get<int>(value)).ptr;
      out.append(digits, static_cast<std::size_t>(end - digits));
    }
  }
  out.append("}}");
  return true;
}

void JsonLinesAnalytics::Event(std::string_view name, const AnalyticsParams& params) {
  if (!isOk()) return;
  line_.clear();
  if (!AppendPlain(line_, name, params)) line_ = Format(name, params);
  WriteLine();
}

void JsonLinesAnalytics::Social(std::string_view name) {
  if (!isOk()) return;
  line_.clear();
  if (IsPlain(name)) {
    line_.append("{\"social\":");
    AppendQuoted(line_, name);
    line_.push_back('}');
  } else {
    line_ = FormatSocial(name);
  }
  WriteLine();
}

void JsonLinesAnalytics::WriteLine() {
  if (file_.Write(line_)) ++written_;
  line_.clear();
}

}  // namespace engine
