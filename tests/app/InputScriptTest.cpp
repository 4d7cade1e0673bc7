// The inputs script: steps applied at the right frames, and malformed scripts rejected.
#include <gtest/gtest.h>

#include "app/headless/InputScript.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

using nlohmann::json;

// Runs a parsed script on an empty scene and checks what the scene's input reads in each frame,
// then feeds Parse faulty step lists and checks its messages. Apply comes before each Tick and the
// input is read after it. At 0.02 s a frame, the 0.1 s hold covers frames 0 to 4, the wait frames
// 5 and 6, and the last hold frame 7. The key takes no time of its own: X is down in frame 5 only,
// together with the wait.
TEST(InputScriptTest, HoldsWaitsAndPressesAtTheRightFrames) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(json::parse(R"({"steps": [
      {"hold": [1, 0], "seconds": 0.1}, {"key": "X"}, {"wait": 0.04}, {"hold": [0, -0.5], "seconds": 0.02}]})"),
                                 "in.json", script, error))
      << error;
  engine::Scene scene;
  std::vector<float> h;
  std::vector<bool> x;
  for (int i = 0; i < 9; ++i) {
    script.Apply(scene);
    scene.Tick(0.02f);
    // At most one axis is held at a time here, so the sum shows either value unmixed.
    h.push_back(scene.input().Horizontal() + scene.input().Vertical());
    x.push_back(scene.input().GetKey(engine::Key::X));
  }
  EXPECT_EQ(h, (std::vector<float>{1, 1, 1, 1, 1, 0, 0, -0.5f, 0}));
  EXPECT_EQ(x, (std::vector<bool>{false, false, false, false, false, true, false, false, false}));
  EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, MalformedStepsNameTheirPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"step": []})", "in.json: $: expected"},
      {R"({"steps": [{"hold": [2, 0], "seconds": 1}]})", "in.json: $.steps[0].hold"},
      {R"({"steps": [{"hold": [1, 0]}]})", "in.json: $.steps[0].seconds"},
      {R"({"steps": [{"wait": -1}]})", "in.json: $.steps[0].wait"},
      {R"({"steps": [{"key": "Q"}]})", "in.json: $.steps[0].key"},
      {R"({"steps": [{"click": ""}]})", "in.json: $.steps[0].click"},
      {R"({"steps": [{"dance": true}]})", "in.json: $.steps[0]: expected one of"},
  };
  for (const auto& [text, expected] : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(json::parse(text), "in.json", script, error)) << text;
    // Finding the text at position 0 makes this a prefix test, so the rest of the message may be
    // reworded freely.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace app
