// Input clicks: a frame sees the names clicked in it, in order, and none from an earlier frame.
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> Names(const Input& input) {
  return {input.clicks().begin(), input.clicks().end()};
}

TEST(InputTest, EachFrameSeesOnlyItsOwnClicksInOrder) {
  Input input;
  input.Click("HUD/DailyTaskPannel/CloseButton");
  input.Click("Ok");
  EXPECT_EQ(Names(input), (std::vector<std::string>{"HUD/DailyTaskPannel/CloseButton", "Ok"}));
  input.EndFrame();
  EXPECT_TRUE(input.clicks().empty());
  // Shorter, then longer names than the last frame's reuse their places without mixing them.
  input.Click("A");
  EXPECT_EQ(Names(input), (std::vector<std::string>{"A"}));
  input.EndFrame();
  input.Click("WaiterCapacityBuy");
  input.Click("HUD/PlayerUpgradePannel/Capacity/PlayerCapacityBuy");
  input.Click("Third");
  EXPECT_EQ(Names(input), (std::vector<std::string>{
                              "WaiterCapacityBuy",
                              "HUD/PlayerUpgradePannel/Capacity/PlayerCapacityBuy", "Third"}));
}

}  // namespace
}  // namespace engine
