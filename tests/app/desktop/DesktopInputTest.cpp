// The window's input path on the real restaurant: SDL key events held across steps move the
// cook in the key's direction, with or without an inputs script that has ended.
#include "app/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include "app/headless/InputScript.h"
#include "tests/game/RealScene.h"

namespace app::desktop {
namespace {

SDL_Event KeyEvent(SDL_Scancode code, bool isDown) {
  SDL_Event e{};
  e.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = 0;
  return e;
}

struct KeyCase {
  SDL_Scancode code;
  float dx, dz;  // expected direction of travel on the floor
};

class DesktopInputTest : public game::testing::RealScene,
                         public ::testing::WithParamInterface<KeyCase> {
 protected:
  // Holds the key for `steps` window steps and returns how far the cook went.
  engine::Vec3 HoldKey(DesktopInput& input, SDL_Scancode code, InputScript* script, int steps) {
    engine::GameObject& cook = game::PLayerView::instance->gameObject();
    const engine::Vec3 from = cook.position();
    input.Handle(KeyEvent(code, true), *scene);
    for (int i = 0; i < steps; ++i) StepGame(*scene, script, nullptr);
    input.Handle(KeyEvent(code, false), *scene);
    return cook.position() - from;
  }
};

TEST_P(DesktopInputTest, AHeldKeyWalksTheCookItsWay) {
  Load(7);
  Run(1.0f);  // past the start-up moves
  DesktopInput input;
  const engine::Vec3 moved = HoldKey(input, GetParam().code, nullptr, 40);
  const engine::Vec3 want{GetParam().dx, 0.0f, GetParam().dz};
  // 0.8 s at the walking speed covers a few units; a key released every step barely moves it.
  EXPECT_GT(glm::dot(moved, want), 2.0f) << "moved (" << moved.x << ", " << moved.z << ")";
  EXPECT_LT(std::abs(glm::dot(moved, engine::Vec3{want.z, 0.0f, -want.x})), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopInputTest,
    ::testing::Values(KeyCase{SDL_SCANCODE_W, 0, 1}, KeyCase{SDL_SCANCODE_S, 0, -1},
                      KeyCase{SDL_SCANCODE_A, -1, 0}, KeyCase{SDL_SCANCODE_D, 1, 0},
                      KeyCase{SDL_SCANCODE_UP, 0, 1}, KeyCase{SDL_SCANCODE_DOWN, 0, -1},
                      KeyCase{SDL_SCANCODE_LEFT, -1, 0}, KeyCase{SDL_SCANCODE_RIGHT, 1, 0}));

class DesktopInputScriptTest : public game::testing::RealScene {};

TEST_F(DesktopInputScriptTest, KeysWorkOnceTheInputsScriptHasEnded) {
  Load(7);
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(nlohmann::json::parse(R"({"steps": [
      {"hold": [1, 0], "seconds": 0.5}, {"key": "X"}]})"),
                                 "in.json", script, error))
      << error;
  InputScript* active = &script;
  for (int i = 0; i < 50 && active != nullptr; ++i) StepGame(*scene, active, nullptr);
  EXPECT_EQ(active, nullptr) << "the script never handed the input back";
  EXPECT_FALSE(scene->input().GetKey(engine::Key::X)) << "the script's last key is still held";

  engine::GameObject& cook = game::PLayerView::instance->gameObject();
  const engine::Vec3 from = cook.position();
  DesktopInput input;
  input.Handle(KeyEvent(SDL_SCANCODE_W, true), *scene);
  for (int i = 0; i < 40; ++i) StepGame(*scene, active, nullptr);
  EXPECT_GT(cook.position().z - from.z, 2.0f);
}

}  // namespace
}  // namespace app::desktop
