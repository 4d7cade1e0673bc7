// Text from outside (saved progress, file names) checked as UTF-8 before it reaches JSON output
// or the HUD: ill-formed sequences are replaced, never thrown on.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static bool IsValid(std::string_view text);
  // The text with every ill-formed sequence replaced by U+FFFD.
  static std::string Repaired(std::string_view text);
};

}  // namespace engine
