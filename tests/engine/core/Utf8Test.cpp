// UTF-8 checks: well-formed text passes unchanged, every ill-formed byte becomes U+FFFD.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, IllFormedSequencesAreReplaced) {
  struct Case {
    std::string text;
    std::string repaired;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x94", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x94"},
      {"Key\xFF", "Key" + r},
      {"\xC3\x28", r + "("},
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\xE2\x82", r + r},                  // cut short
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::Repaired(c.text), c.repaired);
    EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.repaired);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.text)));
  }
}

}  // namespace
}  // namespace engine
