// The banner across the top of the window while the saved-progress file refuses writes, so the
// player knows that quitting now loses what was played.
#pragma once

namespace engine {
class Preferences;
}

namespace app::desktop {

class SaveBanner {
 public:
  static constexpr const char* kText = "Warning: progress is not being saved";
  // Adds the banner to ImGui's foreground draw list of the current frame when writes fail.
  static void Draw(const engine::Preferences& store, float scale);
};

}  // namespace app::desktop
