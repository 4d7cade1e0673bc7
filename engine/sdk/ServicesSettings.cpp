// Reading and checking the services settings. Messages name the file and the field only: a
// value may be a secret, so it is never echoed, not even a wrong one.
#include "engine/sdk/ServicesSettings.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

bool AllOf(std::string_view text, const std::function<bool(char)>& isAllowed) {
  for (const char c : text) {
    if (!isAllowed(c)) return false;
  }
  return true;
}
// Plain range tests do not depend on the locale, and they accept negative char values, for which
// std::isalnum is undefined.
bool IsAlnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsUrlSafe(char c) {
  return IsAlnum(c) || c == '-' || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// One secret text field: where it lives and what shape it must have.
struct TextField {
  const char* name;
  // A pointer to member lets one loop check and fill all the text fields.
  std::string ServicesSettings::*member;
  bool (*isValid)(std::string_view);
  // Used as the failure message, so it describes the rule and must never include the value.
  const char* shape;
};

bool IsSdkKey(std::string_view v) {
  return v.size() == 86 && AllOf(v, IsUrlSafe);
}
// Empty means the format is not used; ad unit ids are short URL-safe tokens.
bool IsAdUnitId(std::string_view v) {
  return v.size() <= 64 && AllOf(v, IsUrlSafe);
}
bool IsDevKey(std::string_view v) {
  return v.size() == 22 && AllOf(v, IsAlnum);
}
bool IsStoreId(std::string_view v) {
  return v.size() == 10 && AllOf(v, IsDigit);
}

constexpr const char* kIdShape = "must be empty or up to 64 letters, digits, '-' or '_'";
// An entry here makes the field required in the file and includes it in Secrets. The order matters
// as well: Parse reports the first bad field in this order, and NameOf returns the first match.
const TextField kTextFields[] = {
    {"sdkKey", &ServicesSettings::sdkKey, IsSdkKey, "must be 86 letters, digits, '-' or '_'"},
    {"androidInterstitialId", &ServicesSettings::androidInterstitialId, IsAdUnitId, kIdShape},
    {"androidRewardedId", &ServicesSettings::androidRewardedId, IsAdUnitId, kIdShape},
    {"androidBannerId", &ServicesSettings::androidBannerId, IsAdUnitId, kIdShape},
    {"iosInterstialId", &ServicesSettings::iosInterstialId, IsAdUnitId, kIdShape},
    {"iosRewardedId", &ServicesSettings::iosRewardedId, IsAdUnitId, kIdShape},
    {"iosBannerId", &ServicesSettings::iosBannerId, IsAdUnitId, kIdShape},
    {"attributionDevKey", &ServicesSettings::attributionDevKey, IsDevKey,
     "must be 22 letters or digits"},
    {"storeId", &ServicesSettings::storeId, IsStoreId, "must be 10 digits"},
};

// One stand-in number: its field and its allowed range.
struct NumberField {
  const char* name;
  float StandInSettings::*member;
  // Both ends are allowed.
  float min, max;
};
// Zero is accepted for loadSeconds, fillRate and socialSeconds, while the other durations must be
// at least 0.01.
const NumberField kNumberFields[] = {
    {"loadSeconds", &StandInSettings::loadSeconds, 0.0f, 3600.0f},
    {"fillRate", &StandInSettings::fillRate, 0.0f, 1.0f},
    {"videoSeconds", &StandInSettings::videoSeconds, 0.01f, 3600.0f},
    {"interstitialSeconds", &StandInSettings::interstitialSeconds, 0.01f, 3600.0f},
    {"bannerReloadSeconds", &StandInSettings::bannerReloadSeconds, 0.01f, 3600.0f},
    {"socialSeconds", &StandInSettings::socialSeconds, 0.0f, 3600.0f},
};
// A list of load results, kept as true for "load" and false for "fail".
struct FillField {
  const char* name;
  std::vector<bool> StandInSettings::*member;
};
const FillField kFillFields[] = {{"interstitialFills", &StandInSettings::interstitialFills},
                                 {"rewardedFills", &StandInSettings::rewardedFills},
                                 {"bannerFills", &StandInSettings::bannerFills}};

// Builds the result for every failure. A missing key reads, for example, "services.json: sdkKey:
// missing; ads are off".
ServicesSettings::LoadResult Failed(const std::string& source, const std::string& field,
                                    const std::string& what) {
  ServicesSettings::LoadResult r{ServicesSettings::Placeholders(), {}};
  r.settings.enable = false;
  r.message = source + ": " + field + ": " + what + "; ads are off";
  return r;
}

// Reads the stand-in block; returns the message of the first bad field, or empty.
std::string ReadStandIn(const json& block, StandInSettings& out, std::string& field) {
  if (!block.is_object()) {
    field = "standIn";
    return "must be an object";
  }
  for (const auto& [key, value] : block.items()) {
    // Set before the checks, so whichever return follows names the right key, such as
    // "standIn.fillRate".
    field = "standIn." + key;
    bool isKnown = false;
    for (const NumberField& n : kNumberFields) {
      if (key != n.name) continue;
      isKnown = true;
      // The type test must come first, because get<double>() throws on a value that is not a
      // number. The range is checked in double, before the value is narrowed to float.
      if (!value.is_number() || value.get<double>() < n.min || value.get<double>() > n.max) {
        return "must be a number from " + json(n.min).dump() + " to " + json(n.max).dump();
      }
      out.*n.member = value.get<float>();
    }
    for (const FillField& f : kFillFields) {
      if (key != f.name) continue;
      isKnown = true;
      // The list in the file replaces the one in `out`: ["load", "fail"] gives {true, false}. An
      // empty list is accepted and leaves it empty.
      if (!value.is_array()) return "must be a list of \"load\" and \"fail\"";
      (out.*f.member).clear();
      for (const json& v : value) {
        // A number or other non-string compares unequal to both words, so it is refused without a
        // type test. Entries already stored do no harm, since Parse drops the settings on failure.
        if (v != "load" && v != "fail") return "must be a list of \"load\" and \"fail\"";
        (out.*f.member).push_back(v == "load");
      }
    }
    if (isKnown) continue;
    if (key == "seed") {
      // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.5 both fail
      // here.
      if (!value.is_number_unsigned()) return "must be a whole number 0 or above";
      out.seed = value.get<std::uint64_t>();
      // Tells a seed of 0 given in the file from no seed at all.
      out.isSeedSet = true;
    } else if (key == "rewardedOutcome") {
      if (value == "watched") {
        out.rewardedOutcome = StandInSettings::Outcome::Watched;
      } else if (value == "closed") {
        out.rewardedOutcome = StandInSettings::Outcome::ClosedEarly;
      } else if (value == "displayFails") {
        out.rewardedOutcome = StandInSettings::Outcome::DisplayFails;
      } else {
        return "must be \"watched\", \"closed\" or \"displayFails\"";
      }
    } else if (key == "socialSucceeds" || key == "isReachable") {
      if (!value.is_boolean()) return "must be true or false";
      (key == "socialSucceeds" ? out.socialSucceeds : out.isReachable) = value.get<bool>();
    } else {
      return "unknown setting";
    }
  }
  return {};
}

}  // namespace

ServicesSettings ServicesSettings::Placeholders() {
  ServicesSettings s;
  // The prefix has 20 characters and 66 more make 86, the length IsSdkKey demands.
  s.sdkKey = std::string("placeholder-sdk-key-").append(66, 'x');
  s.androidInterstitialId = "placeholder-interstitial";
  s.androidRewardedId = "placeholder-rewarded";
  s.androidBannerId = "placeholder-banner";
  s.iosInterstialId = "placeholder-ios-interstitial";
  s.iosRewardedId = "placeholder-ios-rewarded";
  s.iosBannerId = "placeholder-ios-banner";
  // Has 22 letters and digits, so it fits IsDevKey.
  s.attributionDevKey = "placeholderdevkey00000";
  s.storeId = "0000000000";
  s.isPlaceholder = true;
  return s;
}

fs::path ServicesSettings::DefaultPath() {
  // Relative values are ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME");
      xdg != nullptr && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "restaurant" / "services.json";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / ".config" / "restaurant" / "services.json";
}

ServicesSettings::LoadResult ServicesSettings::Load(const fs::path& file, bool isNamedByUser) {
  std::error_code ec;
  // A missing default file is no error: placeholders come back without a message, and enable keeps
  // its default. A file the user named goes on to the open below, so its absence is reported.
  if (!isNamedByUser && !fs::exists(file, ec)) return {Placeholders(), {}};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Failed(file.string(), "$", "cannot open the settings file");
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string());
}

ServicesSettings::LoadResult ServicesSettings::Parse(std::string_view text,
                                                     const std::string& sourceName) {
  // The parser's own message quotes the text it choked on, which may be a key: keep it out.
  const json document = json::parse(text, nullptr, false);
  // With exceptions turned off in the call above, bad JSON arrives as a discarded value.
  if (document.is_discarded()) return Failed(sourceName, "$", "not valid JSON");
  if (!document.is_object()) return Failed(sourceName, "$", "expected an object of settings");
  ServicesSettings s;
  for (const TextField& f : kTextFields) {
    // Must precede the lookup: operator[] on a const JSON object requires the key to exist.
    if (!document.contains(f.name)) return Failed(sourceName, f.name, "missing");
    const json& v = document[f.name];
    // get_ref throws on a type mismatch, so the string test has to stay first.
    if (!v.is_string() || !f.isValid(v.get_ref<const std::string&>())) {
      return Failed(sourceName, f.name, f.shape);
    }
    s.*f.member = v.get<std::string>();
  }
  // The second pass covers keys outside the text table, so a misspelled optional key is reported
  // instead of silently ignored.
  for (const auto& [key, value] : document.items()) {
    bool isText = false;
    for (const TextField& f : kTextFields) isText = isText || key == f.name;
    if (isText) continue;
    if (key == "debug") {
      if (!value.is_boolean()) return Failed(sourceName, key, "must be true or false");
      s.debug = value.get<bool>();
    } else if (key == "standIn") {
      std::string field;
      const std::string what = ReadStandIn(value, s.standIn, field);
      // An empty text means the block was read in full; otherwise `field` holds the key that
      // failed.
      if (!what.empty()) return Failed(sourceName, field, what);
    } else {
      return Failed(sourceName, key, "unknown setting");
    }
  }
  return {s, {}};
}

std::string_view ServicesSettings::NameOf(std::string_view value) const {
  // Without this test an empty value would match the first ad unit id left empty and return its
  // name.
  if (!value.empty()) {
    for (const TextField& f : kTextFields) {
      // When two fields hold the same value, the earlier one in the table gives the name.
      if (this->*f.member == value) return f.name;
    }
  }
  return value.empty() ? "empty" : "unknown";
}

std::vector<std::string> ServicesSettings::Secrets() const {
  std::vector<std::string> out;
  for (const TextField& f : kTextFields) {
    // Ad unit ids may be empty; those are left out, so each returned text has at least one
    // character.
    if (!(this->*f.member).empty()) out.push_back(this->*f.member);
  }
  return out;
}

}  // namespace engine
