// Checked numbers from the scene file.
#include "scene/JsonValue.h"

#include "engine/core/SafeNumber.h"
#include "scene/SceneError.h"

namespace scene {

// Converts JSON numbers to C++ ones only after checking their kind and range, so no cast is out of
// range; the throwing calls report the caller's JSON path.
float JsonValue::Float(const nlohmann::json& v, const std::string& path) {
  if (!v.is_number()) throw SceneError(path, "expected a number");
  const double d = v.get<double>();
  if (!engine::SafeNumber::FitsFloat(d)) throw SceneError(path, "number out of the float range");
  return static_cast<float>(d);
}

int JsonValue::Int(const nlohmann::json& v, const std::string& path, int low, int high) {
  if (!v.is_number_integer()) throw SceneError(path, "expected a whole number");
  if (!IsIntIn(v, low, high)) {
    throw SceneError(path, "expected a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high));
  }
  return static_cast<int>(v.get<long long>());
}

bool JsonValue::IsIntIn(const nlohmann::json& v, long long low, long long high) {
  // Parsed non-negative integers are stored unsigned and can exceed long long:
  // 18446744073709551615 read as signed would become -1. Testing high >= 0 first keeps a negative
  // bound from turning into a huge unsigned one.
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    return high >= 0 && u <= static_cast<unsigned long long>(high) &&
           static_cast<long long>(u) >= low;
  }
  if (!v.is_number_integer()) return false;
  const auto n = v.get<long long>();
  return n >= low && n <= high;
}

}  // namespace scene
