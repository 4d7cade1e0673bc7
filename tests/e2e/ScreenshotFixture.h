// Test fixture for pictures of the desktop front end under Xvfb: runs the game binary on a save
// of the test's own, reads the PNG back, and opens fresh saves to write progress into.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"

namespace e2e {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

inline bool Load(const fs::path& path, Picture& out) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
  if (data == nullptr) return false;
  out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

class ScreenshotFixture : public ::testing::Test {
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

  // An empty save at `path`, an earlier run's file and journal removed; empty (and a failure
  // added) when it cannot be opened.
  static std::optional<engine::Preferences> FreshSave(const fs::path& path) {
    RemoveSave(path);
    engine::Preferences::OpenResult opened = engine::Preferences::Open(path);
    EXPECT_TRUE(opened.store.has_value()) << path << ": " << opened.message;
    return std::move(opened.store);
  }
  static void RemoveSave(const fs::path& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
  }

  fs::path dir_;
};

}  // namespace e2e
