// Controller rumble for haptic ticks.
#include "app/desktop/RumbleHaptics.h"

#include <SDL.h>

namespace app::desktop {
namespace {
// Keeps a list of opened SDL controllers: Open and OnDeviceAdded fill it, Tick sends the same 40
// ms rumble to each entry, and Close empties it. Devices are ignored until Open has started the
// subsystem.
constexpr Uint16 kStrength = 0x5000;  // of 0xFFFF: a light tap
constexpr Uint32 kMilliseconds = 40;
}  // namespace

RumbleHaptics::~RumbleHaptics() {
  Close();
}

void RumbleHaptics::Close() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  // Balances the init in Open, so a second Close, such as the destructor's, quits nothing.
  if (isOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  isOpen_ = false;
}

void RumbleHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers: no rumble
  isOpen_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OnDeviceAdded(i);
}

void RumbleHaptics::OnDeviceAdded(int joystickIndex) {
  if (!isOpen_ || !SDL_IsGameController(joystickIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(joystickIndex)) controllers_.push_back(c);
}

void RumbleHaptics::Tick() {
  ++count_;
  for (SDL_GameController* c : controllers_) {
    SDL_GameControllerRumble(c, kStrength, kStrength, kMilliseconds);
  }
}

}  // namespace app::desktop
