// Turns SDL window events into the player's input (stick, keys, HUD clicks, pause notices) and
// runs one simulation step without touching what the keyboard holds.
#pragma once

#include <SDL.h>

namespace engine {
class Scene;
}

namespace app {
class InputScript;
class AutoplayPlayer;
}  // namespace app

namespace app::desktop {

// What the window itself must do after an event; the game's own input is already fed.
enum class WindowAction { None, Quit, ToggleAutoplay, ToggleFullscreen, ControllerAdded };

class DesktopInput {
 public:
  // Feeds one event to the scene's Input (pointer drags, WASD and arrow keys, HUD clicks,
  // focus changes as pause notices).
  WindowAction Handle(const SDL_Event& e, engine::Scene& scene);
  bool isFocused() const { return isFocused_; }

 private:
  bool isDragging_ = false;
  bool isFocused_ = true;
};

// This step's inputs. A script (`--inputs`) feeds its steps until it ends, then lets go of its
// keys and axes and `script` becomes null, so the player has the stick and keys back; without a
// script nothing touches the keys the player holds. `autoplay` (may be null) steers.
void FeedInputs(engine::Scene& scene, InputScript*& script, AutoplayPlayer* autoplay);
// The inputs and one 0.02 s frame of a bare scene (the window ticks its whole session instead).
void StepGame(engine::Scene& scene, InputScript*& script, AutoplayPlayer* autoplay);

}  // namespace app::desktop
