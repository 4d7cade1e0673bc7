// The haptic tick on the desktop: a short rumble on every attached game controller (and a
// count, like the headless stand-in). Without a controller it does nothing visible.
#pragma once

#include <vector>

#include "engine/sdk/Haptics.h"

struct _SDL_GameController;

namespace app::desktop {

class RumbleHaptics : public engine::Haptics {
 public:
  RumbleHaptics() = default;
  RumbleHaptics(const RumbleHaptics&) = delete;
  RumbleHaptics& operator=(const RumbleHaptics&) = delete;
  ~RumbleHaptics() override;

  // Starts the controller subsystem and opens the controllers attached now.
  void Open();
  // A controller was plugged in while the game runs.
  void OnDeviceAdded(int joystickIndex);
  // Lets go of the controllers; must run before SDL shuts down.
  void Close();
  void Tick() override;
  int count() const { return count_; }

 private:
  std::vector<_SDL_GameController*> controllers_;
  bool isOpen_ = false;
  int count_ = 0;
};

}  // namespace app::desktop
