// End-to-end pictures of the desktop front end under Xvfb: a fresh start, a few moves of the
// cook, and a fully unlocked restaurant must each draw a full picture, and the unlocked one
// must differ from the fresh one where the new areas stand.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool Load(const fs::path& path, Picture& out) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
  if (data == nullptr) return false;
  out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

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

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xvfb-run is missing (install xvfb): no screenshots taken";
    }
    dir_ = fs::path(RESTAURANT_BUILD_DIR) / "screenshots";
    fs::create_directories(dir_);
  }

  // Runs the game on its own save and returns the picture's path, or empty on failure.
  fs::path Shoot(const std::string& name, int frames, const fs::path& save,
                 const std::string& extra = "") {
    const fs::path png = dir_ / (name + ".png");
    fs::remove(png);
    // The window process stays out of leak checking: Mesa's unloading gives false reports.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
        "'-screen 0 1280x720x24' '" RESTAURANT_BINARY "' --seed 7 --save '" +
        save.string() + "' --screenshot '" + png.string() + "' --frames " + std::to_string(frames) +
        " " + extra + " > '" + (dir_ / (name + ".log")).string() + "' 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(png)) return {};
    std::printf("screenshot: %s\n", png.c_str());
    return png;
  }

  fs::path dir_;
};

TEST_F(ScreenshotTest, FreshMovedAndUnlockedRestaurantsDrawDistinctPictures) {
  for (const char* save : {"fresh.db", "moved.db", "unlocked.db"}) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(dir_ / (std::string(save) + suffix));
  }
  {
    auto opened = engine::Preferences::Open(dir_ / "unlocked.db");
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    engine::Preferences& store = *opened.store;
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
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::remove(dir_ / (std::string("ads.db") + suffix));
  }
  {
    auto opened = engine::Preferences::Open(dir_ / "ads.db");
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    opened.store->SetString(game::SaveKeys::kIsTutorialComplete, game::SaveKeys::kTrue);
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
