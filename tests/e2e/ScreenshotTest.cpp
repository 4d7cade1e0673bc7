// End-to-end pictures of the desktop front end under Xvfb: a fresh start, a few moves of the
// cook, and a fully unlocked restaurant must each draw a full picture, and the unlocked one
// must differ from the fresh one where the new areas stand. The layout written beside each
// picture shows the cook framed in the middle at a readable size and the HUD inside the window
// at landscape, full-HD and portrait sizes, the settings panel's switches included.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/frame/SaveKeys.h"
#include "tests/e2e/ScreenshotFixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Picture;

int DistinctColors(const Picture& p) {
  std::set<unsigned> colors;
  for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
    colors.insert((p.rgb[i] << 16) | (p.rgb[i + 1] << 8) | p.rgb[i + 2]);
  }
  return static_cast<int>(colors.size());
}

// Fraction of pixels whose colour moved by more than a small tolerance.
double ChangedFraction(const Picture& a, const Picture& b) {
  long changed = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                  std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / static_cast<double>(a.rgb.size() / 3);
}

class ScreenshotTest : public e2e::ScreenshotFixture {
 protected:
  // A save with every area bought and the tutorial done.
  void WriteUnlockedSave(const fs::path& path) {
    std::optional<engine::Preferences> opened = FreshSave(path);
    ASSERT_TRUE(opened.has_value());
    engine::Preferences& store = *opened;
    for (std::string_view key :
         {game::SaveKeys::kBurgerUnlocked, game::SaveKeys::kFriesUnlocked,
          game::SaveKeys::kCokeUnlocked, game::SaveKeys::kSpecialTableUnlocked,
          game::SaveKeys::kCashCounterUnlocked, game::SaveKeys::kHRUnlocked,
          game::SaveKeys::kUpgradeUnlocked, game::SaveKeys::kDriveThrowUnlocked,
          game::SaveKeys::kDeliverLandUnlocked, game::SaveKeys::kDeliverTable2Unlocked,
          game::SaveKeys::kNewLandUnlocked}) {
      store.SetString(key, game::SaveKeys::kTrue);
    }
    for (std::string_view key : game::SaveKeys::kTableUnlocked) {
      store.SetString(key, game::SaveKeys::kTrue);
    }
  }
};

struct Framing {
  const char* name;
  int width, height;
  bool isUnlocked;
};

class ScreenshotFramingTest : public ScreenshotTest,
                              public ::testing::WithParamInterface<Framing> {};

// The cook is the player's anchor: near the middle of the view and drawn big enough to read,
// measured from the camera's projection of its box; every screen-anchored HUD element lies
// inside the window.
TEST_P(ScreenshotFramingTest, CookCentredAndHudInsideTheWindow) {
  const Framing& f = GetParam();
  const fs::path save = dir_ / (std::string(f.name) + ".db");
  if (f.isUnlocked) {
    WriteUnlockedSave(save);
  } else {
    RemoveSave(save);
  }
  const std::string size = std::to_string(f.width) + "x" + std::to_string(f.height);
  const fs::path png = Shoot(f.name, 40, save, "--size " + size);
  ASSERT_FALSE(png.empty()) << "see " << (dir_ / (std::string(f.name) + ".log"));
  Picture p;
  ASSERT_TRUE(Load(png, p));
  EXPECT_EQ(p.width, f.width);
  EXPECT_EQ(p.height, f.height);

  fs::path layoutPath = png;
  layoutPath.replace_extension(".json");
  std::ifstream file(layoutPath);
  ASSERT_TRUE(file.good()) << layoutPath;
  const nlohmann::json layout = nlohmann::json::parse(file);
  ASSERT_TRUE(layout.contains("cook")) << "no cook in the layout";
  const auto& cook = layout["cook"];
  const float x0 = cook["min"][0], y0 = cook["min"][1], x1 = cook["max"][0], y1 = cook["max"][1];
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  EXPECT_NEAR(0.5f * (x0 + x1) / w, 0.5f, 0.1f) << "the cook is off the view's centre";
  EXPECT_NEAR(0.5f * (y0 + y1) / h, 0.5f, 0.1f) << "the cook is off the view's centre";
  // A tenth of the short side: about 70 pixels in a 720-pixel window.
  EXPECT_GE(y1 - y0, 0.09f * std::min(w, h)) << "the cook is drawn too small";
  EXPECT_LE(y1 - y0, 0.25f * std::min(w, h)) << "the cook fills the view";

  int screenElements = 0;
  for (const auto& e : layout["hud"]) {
    if (e["world"].get<bool>()) continue;
    ++screenElements;
    const float ex0 = e["min"][0], ey0 = e["min"][1], ex1 = e["max"][0], ey1 = e["max"][1];
    const std::string name = e["name"];
    EXPECT_GE(ex0, -1.0f) << name << " leaves the window at " << size;
    EXPECT_GE(ey0, -1.0f) << name << " leaves the window at " << size;
    EXPECT_LE(ex1, w + 1.0f) << name << " leaves the window at " << size;
    EXPECT_LE(ey1, h + 1.0f) << name << " leaves the window at " << size;
  }
  EXPECT_GE(screenElements, 5) << "the HUD is missing";

  // The tutorial's guidance line runs into no other HUD element.
  for (const auto& banner : layout["hud"]) {
    const std::string name = banner["name"];
    if (name.find("TutorialText") == std::string::npos) continue;
    for (const auto& e : layout["hud"]) {
      const std::string other = e["name"];
      if (e["world"].get<bool>() || other == name) continue;
      const bool overlaps = e["min"][0].get<float>() < banner["max"][0].get<float>() &&
                            banner["min"][0].get<float>() < e["max"][0].get<float>() &&
                            e["min"][1].get<float>() < banner["max"][1].get<float>() &&
                            banner["min"][1].get<float>() < e["max"][1].get<float>();
      EXPECT_FALSE(overlaps) << name << " covers " << other << " at " << size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotFramingTest,
                         ::testing::Values(Framing{"frame-720p", 1280, 720, false},
                                           Framing{"frame-1080p", 1920, 1080, false},
                                           Framing{"frame-portrait", 720, 1280, false},
                                           Framing{"frame-unlocked-720p", 1280, 720, true},
                                           Framing{"frame-unlocked-portrait", 720, 1280, true}));

class SettingsPanelTest : public ScreenshotTest, public ::testing::WithParamInterface<Framing> {};

// The open settings panel: both switches with their names are drawn inside the window, and no
// part of the panel (title, switches, names, close button) runs into another.
TEST_P(SettingsPanelTest, SwitchesAndTheirNamesInsideTheWindowAndApart) {
  const Framing& f = GetParam();
  const fs::path save = dir_ / (std::string(f.name) + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
  const fs::path inputs = dir_ / "settings.json";
  std::ofstream(inputs)
      << R"({"steps": [{"wait": 0.3}, {"click": "SettingsButton"}, {"wait": 1}]})";
  const std::string size = std::to_string(f.width) + "x" + std::to_string(f.height);
  const fs::path png =
      Shoot(f.name, 60, save, "--size " + size + " --inputs '" + inputs.string() + "'");
  ASSERT_FALSE(png.empty()) << "see " << (dir_ / (std::string(f.name) + ".log"));
  fs::path layoutPath = png;
  layoutPath.replace_extension(".json");
  std::ifstream file(layoutPath);
  ASSERT_TRUE(file.good()) << layoutPath;
  const nlohmann::json layout = nlohmann::json::parse(file);

  const std::string panel = "HUD/SettingsPannel/";
  struct Part {
    std::string name, group;  // group: the panel's child it belongs to
    float x0, y0, x1, y1;
  };
  std::vector<Part> parts;
  for (const auto& e : layout["hud"]) {
    const std::string name = e["name"];
    if (name.rfind(panel, 0) != 0) continue;
    const std::string rest = name.substr(panel.size());
    parts.push_back(
        {name, rest.substr(0, rest.find('/')), e["min"][0], e["min"][1], e["max"][0], e["max"][1]});
  }
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  std::set<std::string> seen;
  for (const Part& a : parts) {
    seen.insert(a.name);
    EXPECT_TRUE(a.x0 >= -1.0f && a.y0 >= -1.0f && a.x1 <= w + 1.0f && a.y1 <= h + 1.0f)
        << a.name << " leaves the window at " << size;
    for (const Part& b : parts) {
      if (a.group >= b.group) continue;
      const bool overlaps = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlaps) << a.name << " runs into " << b.name << " at " << size;
    }
  }
  for (const char* name : {"SoundButton", "SoundButton/Text", "HapticButton", "HapticButton/Text",
                           "CloseButton", "Title"}) {
    EXPECT_TRUE(seen.count(panel + name)) << panel << name << " is not drawn at " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsPanelTest,
                         ::testing::Values(Framing{"settings-720p", 1280, 720, false},
                                           Framing{"settings-1080p", 1920, 1080, false},
                                           Framing{"settings-portrait", 720, 1280, false}));

TEST_F(ScreenshotTest, FreshMovedAndUnlockedRestaurantsDrawDistinctPictures) {
  RemoveSave(dir_ / "fresh.db");
  RemoveSave(dir_ / "moved.db");
  WriteUnlockedSave(dir_ / "unlocked.db");
  const fs::path inputs = dir_ / "moves.json";
  std::ofstream(inputs) << R"({"steps": [{"hold": [1, 0], "seconds": 1.0},
    {"hold": [0, 1], "seconds": 1.0}, {"wait": 0.5}]})";

  const fs::path fresh = Shoot("fresh", 20, dir_ / "fresh.db");
  const fs::path moved =
      Shoot("moved", 130, dir_ / "moved.db", "--inputs '" + inputs.string() + "'");
  const fs::path unlocked = Shoot("unlocked", 20, dir_ / "unlocked.db");
  ASSERT_FALSE(fresh.empty()) << "see " << (dir_ / "fresh.log");
  ASSERT_FALSE(moved.empty()) << "see " << (dir_ / "moved.log");
  ASSERT_FALSE(unlocked.empty()) << "see " << (dir_ / "unlocked.log");

  Picture a, m, u;
  ASSERT_TRUE(Load(fresh, a));
  ASSERT_TRUE(Load(moved, m));
  ASSERT_TRUE(Load(unlocked, u));
  for (const Picture* p : {&a, &m, &u}) {
    EXPECT_EQ(p->width, 1280);
    EXPECT_EQ(p->height, 720);
    EXPECT_GT(DistinctColors(*p), 200) << "a blank or nearly blank picture";
  }
  // The cook walked and the camera followed: the view moved.
  EXPECT_GT(ChangedFraction(a, m), 0.02);
  // Opened areas, tables and machines change a good part of the view.
  EXPECT_GT(ChangedFraction(a, u), 0.03);
}

}  // namespace

TEST_F(ScreenshotTest, BannerStripAndRewardedOverlayOverTheIncomePanel) {
  {
    std::optional<engine::Preferences> opened = FreshSave(dir_ / "ads.db");
    ASSERT_TRUE(opened.has_value());
    opened->SetString(game::SaveKeys::kIsTutorialComplete, game::SaveKeys::kTrue);
  }
  const fs::path inputs = dir_ / "ads.json";
  std::ofstream(inputs) << R"({"steps": [{"wait": 2.0}, {"click": "AddButton"}, {"wait": 5}]})";
  const std::string extra =
      "--inputs '" + inputs.string() + "' --analytics '" + (dir_ / "ads.jsonl").string() + "'";
  // At 1.9 s the banner has loaded and the income panel waits; at 3 s the video is up.
  const fs::path banner = Shoot("banner_strip", 95, dir_ / "ads.db", extra);
  const fs::path overlay = Shoot("rewarded_overlay", 150, dir_ / "ads.db", extra);
  ASSERT_FALSE(banner.empty()) << "see " << (dir_ / "banner_strip.log");
  ASSERT_FALSE(overlay.empty()) << "see " << (dir_ / "rewarded_overlay.log");
  Picture b, o;
  ASSERT_TRUE(Load(banner, b));
  ASSERT_TRUE(Load(overlay, o));
  auto at = [](const Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
    return std::vector<int>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  };
  // The banner: a black strip 50 px high along the bottom, and the game above it.
  EXPECT_EQ(at(b, 100, 719), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(at(b, 1180, 671), (std::vector<int>{0, 0, 0}));
  EXPECT_NE(at(b, 1180, 668), (std::vector<int>{0, 0, 0}));
  // The overlay's green Watch button in the middle, waiting for the player.
  EXPECT_EQ(at(o, 560, 446), (std::vector<int>{40, 170, 80}));
}
