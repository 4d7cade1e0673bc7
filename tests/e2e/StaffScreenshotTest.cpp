// Pictures of the staff under Xvfb: the counter line with its cashier and waiters at work, and
// each office panel opened by walking the cook into its office; the panel must cover the middle
// of the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/SaveKeys.h"
#include "tests/e2e/ScreenshotFixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Picture;

// Share of pixels in the middle third that differ between two pictures.
double MiddleChanged(const Picture& a, const Picture& b) {
  long changed = 0, total = 0;
  for (int y = a.height / 3; y < 2 * a.height / 3; ++y) {
    for (int x = a.width / 3; x < 2 * a.width / 3; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
      const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                    std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
      changed += d > 24 ? 1 : 0;
      ++total;
    }
  }
  return static_cast<double>(changed) / static_cast<double>(total);
}

class StaffScreenshotTest : public e2e::ScreenshotFixture {
 protected:
  // A save with the dining room, the kitchen, the counter and both offices open.
  fs::path Save(const std::string& name, int waiters) {
    const fs::path path = dir_ / name;
    std::optional<engine::Preferences> opened = FreshSave(path);
    if (!opened) return path;
    engine::Preferences& store = *opened;
    using namespace game::SaveKeys;
    for (std::string_view key :
         {kIsTutorialComplete, kBurgerUnlocked, kFriesUnlocked, kCokeUnlocked, kCashCounterUnlocked,
          kHRUnlocked, kUpgradeUnlocked}) {
      store.SetString(key, kTrue);
    }
    for (int i = 0; i < 4; ++i) store.SetString(kTableUnlocked[i], kTrue);
    store.SetInt(kTutorialState, 12);
    store.SetInt(kCashCounterLevelNo, 1);
    store.SetInt(kWaiterCount, waiters);
    store.SetInt(kVirtualCurrency, 5000);
    return path;
  }
};

TEST_F(StaffScreenshotTest, CounterLineWaitersAndBothPanelsAreDrawn) {
  const fs::path staff = Shoot("staff", 900, Save("staff.db", 3));
  const fs::path manager = dir_ / "manager.json";
  std::ofstream(manager) << R"({"steps": [{"walkTo": "Offices/ManagerOffice/PanelZone"},
    {"wait": 0.5}, {"click": "WaiterCountBuy"}, {"wait": 0.5}]})";
  const fs::path upgrade = dir_ / "upgrade.json";
  std::ofstream(upgrade) << R"({"steps": [{"walkTo": "Offices/UpgradeOffice/PanelZone"},
    {"wait": 0.5}, {"click": "PlayerCapacityBuy"}, {"wait": 0.5}]})";
  const fs::path waiterPanel =
      Shoot("waiter_panel", 600, Save("waiter_panel.db", 1), "--inputs '" + manager.string() + "'");
  const fs::path playerPanel =
      Shoot("player_panel", 600, Save("player_panel.db", 1), "--inputs '" + upgrade.string() + "'");
  ASSERT_FALSE(staff.empty()) << "see " << (dir_ / "staff.log");
  ASSERT_FALSE(waiterPanel.empty()) << "see " << (dir_ / "waiter_panel.log");
  ASSERT_FALSE(playerPanel.empty()) << "see " << (dir_ / "player_panel.log");
  Picture s, w, p;
  ASSERT_TRUE(Load(staff, s));
  ASSERT_TRUE(Load(waiterPanel, w));
  ASSERT_TRUE(Load(playerPanel, p));
  // The panels cover the middle of the screen, each with its own rows.
  EXPECT_GT(MiddleChanged(s, w), 0.3);
  EXPECT_GT(MiddleChanged(s, p), 0.3);
  EXPECT_GT(MiddleChanged(w, p), 0.005);
}

}  // namespace
