// Numbers from the scene file, checked before they are converted: a float must be finite and fit
// a float, a whole number must lie in the range the field allows.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace scene {

class JsonValue {
 public:
  // Throws a SceneError at `path` unless `v` is a number that fits a float.
  static float Float(const nlohmann::json& v, const std::string& path);
  // Throws a SceneError at `path` unless `v` is a whole number in [low, high].
  static int Int(const nlohmann::json& v, const std::string& path,
                 int low = std::numeric_limits<int32_t>::min(),
                 int high = std::numeric_limits<int32_t>::max());
  // True when `v` is a whole number in [low, high] (no conversion is undefined on the way).
  static bool IsIntIn(const nlohmann::json& v, long long low, long long high);
};

}  // namespace scene
