// Frame times of the desktop renderer: 600 frames of a fresh and of a fully unlocked restaurant
// at 1280x720, drawn offscreen (under Xvfb this is Mesa's software renderer); prints the median
// and the 99th percentile of each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/desktop/DesktopApp.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

// Times the drawing of two saves, one new and one with its areas bought, and prints a line for
// each. The folder is emptied first, so fresh.db doesn't exist when its round names it, while
// unlocked.db is filled beforehand and its store closed at the end of that block. Each round
// creates a game on its save, collects the frame times and sorts them to read off two ranks.
// Without a display it prints a hint and returns 0.
int main() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::puts(
        "desktop_frame_bench needs a display: run it as xvfb-run -a -s '-screen 0 "
        "1280x720x24' desktop_frame_bench");
    return 0;
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "restaurant-frame-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto opened = engine::Preferences::Open(dir / "unlocked.db");
    if (!opened.store) {
      std::fprintf(stderr, "%s\n", opened.message.c_str());
      return 1;
    }
    namespace k = game::SaveKeys;
    for (std::string_view key :
         {k::kBurgerUnlocked, k::kFriesUnlocked, k::kCokeUnlocked, k::kSpecialTableUnlocked,
          k::kCashCounterUnlocked, k::kHRUnlocked, k::kUpgradeUnlocked, k::kDriveThrowUnlocked,
          k::kDeliverLandUnlocked, k::kDeliverTable2Unlocked, k::kNewLandUnlocked}) {
      opened.store->SetString(key, k::kTrue);
    }
    for (std::string_view key : k::kTableUnlocked) opened.store->SetString(key, k::kTrue);
  }
  for (const char* kind : {"fresh", "unlocked"}) {
    app::Options options;
    // The kind doubles as the file name, so "unlocked" has to match the store written above.
    options.savePath = (dir / (std::string(kind) + ".db")).string();
    std::string error;
    auto game = app::desktop::OffscreenGame::Create(options, 1280, 720, error);
    if (!game) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    constexpr int kFrames = 600;
    std::vector<double> times;
    times.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) times.push_back(game->Frame());
    game.reset();
    std::sort(times.begin(), times.end());
    // The times are in seconds, hence the factor 1000. Sorted positions 300 and 594 of 600 are
    // read, which leaves five samples above the second figure.
    std::printf("desktop frames (%s): %d at 1280x720, median %.2f ms, 99th percentile %.2f ms\n",
                kind, kFrames, times[kFrames / 2] * 1000.0, times[kFrames * 99 / 100] * 1000.0);
  }
  return 0;
}
