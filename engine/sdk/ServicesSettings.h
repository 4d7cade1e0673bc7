// Settings of the outside services: the ad SDK key and ad unit ids, the attribution key and store
// id, and how the local stand-ins behave. Read from a JSON file; secrets never leave this struct
// except to the SDK calls that need them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the simulated ad network and social SDK behave. Times are simulated seconds.
struct StandInSettings {
  enum class Outcome { Watched, ClosedEarly, DisplayFails };

  std::uint64_t seed = 1;    // the stand-ins' own random source
  bool isSeedSet = false;    // the file names the seed; otherwise the program may choose it
  float loadSeconds = 1.0f;  // from a load request to its loaded/failed event [Limit: >= 0]
  // Whether the n-th load of a format fills (true) or fails; past the list, fillRate decides.
  std::vector<bool> interstitialFills, rewardedFills, bannerFills;
  float fillRate = 1.0f;                       // [Limit: 0..1]
  float videoSeconds = 5.0f;                   // length of a rewarded video [Limit: > 0]
  Outcome rewardedOutcome = Outcome::Watched;  // what an unattended video does
  float interstitialSeconds = 2.0f;   // an interstitial can be closed after this [Limit: > 0]
  float bannerReloadSeconds = 10.0f;  // a shown banner loads a new ad this often [Limit: > 0]
  bool socialSucceeds = true;
  float socialSeconds = 0.5f;  // from social initialisation to its answer [Limit: >= 0]
  bool isReachable = true;     // the device has a network
};

struct ServicesSettings {
  // The names below are also the file's field names.
  std::string sdkKey;  // 86 of A-Z a-z 0-9 - _
  std::string androidInterstitialId, androidRewardedId, androidBannerId;
  std::string iosInterstialId, iosRewardedId, iosBannerId;
  std::string attributionDevKey;  // 22 letters and digits
  std::string storeId;            // 10 digits
  bool debug = false;             // the ad service's debug mode
  StandInSettings standIn;
  bool enable = true;          // false when the file was unusable: ads stay off
  bool isPlaceholder = false;  // no file: stand-in placeholders

  struct LoadResult;
  // Placeholders when `file` is missing and was not asked for by name; otherwise the file, or a
  // message naming the file and the field (never a value) with `enable` false.
  static LoadResult Load(const std::filesystem::path& file, bool isNamedByUser);
  static LoadResult Parse(std::string_view text, const std::string& sourceName);
  static ServicesSettings Placeholders();
  // $XDG_CONFIG_HOME/restaurant/services.json, or ~/.config/restaurant/services.json.
  static std::filesystem::path DefaultPath();

  // The setting that holds `value` ("androidRewardedId"), so logs can name it instead; "unknown"
  // when none does.
  std::string_view NameOf(std::string_view value) const;
  // Every secret value, for checks that none was printed or written.
  std::vector<std::string> Secrets() const;
};

struct ServicesSettings::LoadResult {
  ServicesSettings settings;
  std::string message;  // set when the file could not be used
};

}  // namespace engine
