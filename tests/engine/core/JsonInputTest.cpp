// Outside JSON: every fault comes back with its JSON path, nothing throws, nesting is bounded.
#include "engine/core/JsonInput.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Feeds good and bad text to JsonInput::Parse, and unusable paths to ReadFile, then checks the
// returned Result. A failure leaves ok false and puts the place and the reason in error; a success
// fills document. Nesting is tried at, just above and far beyond the limit of 64.
TEST(JsonInputTest, FaultsNameTheirJsonPath) {
  struct Case {
    std::string text;
    const char* error;  // the start of the message
  };
  // Array places count from zero and bytes from one: in the first text 1e400 is element 2, and its
  // last digit is byte 18.
  const Case cases[] = {
      {R"({"a": [1, 2, 1e400]})", "$.a[2]: not valid JSON at byte 18 (number overflow"},
      {R"({"a": {"b": tru}})", "$.a.b: not valid JSON"},
      {"{\"a\": \"\xC3\x28\"}", "$.a: not valid JSON"},
      {R"({"a": 1} x)", "$: not valid JSON"},
      {"", "$: not valid JSON"},
      {std::string(100, '[') + std::string(100, ']'),
       "$[0][0][0][0][0][0][0][0]...[0][0][0][0]: nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    const JsonInput::Result r = JsonInput::Parse(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    // rfind with start 0 can match at the front alone, so this is a prefix test and the parser's
    // own wording may follow.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
  }
}

TEST(JsonInputTest, WellFormedDocumentsReadWhole) {
  const JsonInput::Result r = JsonInput::Parse(R"({"a": [1, {"b": "x"}], "c": 2.5})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.document["a"][1]["b"], "x");
  EXPECT_EQ(r.document["c"], 2.5);
  // Exactly 64 levels is the deepest nesting still accepted.
  const std::string deep = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(JsonInput::Parse(deep).ok);
  // Far too deep for any recursion, and still only a message.
  const std::string abyss = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_FALSE(JsonInput::Parse(abyss).ok);
}

TEST(JsonInputTest, MissingFileNamesTheFileAndTheReason) {
  const JsonInput::Result r = JsonInput::ReadFile("/nonexistent/scene.json", "scene file");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error,
            "/nonexistent/scene.json: cannot open the scene file (No such file or directory)");
  EXPECT_EQ(JsonInput::ReadFile("/", "inputs file").error,
            "/: cannot use a folder as the inputs file");
}

}  // namespace
}  // namespace engine
