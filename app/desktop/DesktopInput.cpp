// The window's input path: SDL events to engine Input, and the step that keeps held keys held.
#include "app/desktop/DesktopInput.h"

#include "app/GameSession.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "app/headless/InputScript.h"
#include "engine/core/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace app::desktop {
namespace {

// On false `key` is left unset, so callers must test the result before using it. Scancodes name
// physical keys, so the WASD block keeps its place on other keyboard layouts.
bool MapKey(SDL_Scancode code, engine::Key& key) {
  struct Pair {
    SDL_Scancode code;
    engine::Key key;
  };
  static constexpr Pair kKeys[] = {
      {SDL_SCANCODE_W, engine::Key::W},       {SDL_SCANCODE_A, engine::Key::A},
      {SDL_SCANCODE_S, engine::Key::S},       {SDL_SCANCODE_D, engine::Key::D},
      {SDL_SCANCODE_UP, engine::Key::Up},     {SDL_SCANCODE_DOWN, engine::Key::Down},
      {SDL_SCANCODE_LEFT, engine::Key::Left}, {SDL_SCANCODE_RIGHT, engine::Key::Right},
      {SDL_SCANCODE_X, engine::Key::X},       {SDL_SCANCODE_SPACE, engine::Key::Space},
      {SDL_SCANCODE_F2, engine::Key::F2},     {SDL_SCANCODE_F11, engine::Key::F11},
  };
  for (const Pair& p : kKeys) {
    if (p.code == code) {
      key = p.key;
      return true;
    }
  }
  return false;
}

}  // namespace

// Feeds the game's input directly and returns only what the window has to do itself. `isDragging_`
// links press, motion and release, so the last two reach the game only after a press that began a
// drag.
WindowAction DesktopInput::Handle(const SDL_Event& e, engine::Scene& scene) {
  engine::Input& input = scene.input();
  switch (e.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_CONTROLLERDEVICEADDED:
      return WindowAction::ControllerAdded;
    case SDL_WINDOWEVENT:
      // The check of `isFocused_` lets one pause notice through per change, even if SDL repeats
      // the event.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && isFocused_) {
        isFocused_ = false;
        // The button may be released over another window, so the drag ends here instead of leaving
        // the stick held.
        if (isDragging_) input.PointerUp();
        isDragging_ = false;
        // Keys let go while another window has focus never send their key-up here.
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
          input.KeyUp(static_cast<engine::Key>(k));
        }
        scene.NotifyPause(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !isFocused_) {
        isFocused_ = true;
        scene.NotifyPause(false);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        return WindowAction::Quit;
      }
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        const engine::Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        // A press on a HUD button is a click, never the start of a stick drag.
        if (const engine::UiButton* button = scene.ui().ButtonAt(p)) {
          input.Click(button->gameObject().name());
        } else {
          input.PointerDown(p);
          isDragging_ = true;
        }
      }
      return WindowAction::None;
    case SDL_MOUSEMOTION:
      if (isDragging_) {
        input.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      }
      return WindowAction::None;
    case SDL_MOUSEBUTTONUP:
      // The release after a HUD click stops here, because such a press went out as a click and
      // started no drag.
      if (e.button.button == SDL_BUTTON_LEFT && isDragging_) {
        input.PointerUp();
        isDragging_ = false;
      }
      return WindowAction::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped because a held F2 or F11 would otherwise toggle over and over.
      if (e.key.repeat != 0) return WindowAction::None;
      const bool isDown = e.type == SDL_KEYDOWN;
      const SDL_Scancode code = e.key.keysym.scancode;
      if (code == SDL_SCANCODE_ESCAPE) {
        // Escape clicks the settings button when one can be clicked, and otherwise goes down as a
        // plain key. The release is passed on in both cases, so a key-up can arrive without a
        // key-down.
        if (isDown && scene.ui().FindClickable("SettingsButton") != nullptr) {
          input.Click("SettingsButton");
        } else if (isDown) {
          input.KeyDown(engine::Key::Escape);
        } else {
          input.KeyUp(engine::Key::Escape);
        }
        return WindowAction::None;
      }
      // Returns before MapKey, so neither the press nor the release of F2 reaches the game's Input
      // from here.
      if (code == SDL_SCANCODE_F2)
        return isDown ? WindowAction::ToggleAutoplay : WindowAction::None;
      engine::Key key;
      if (MapKey(code, key)) {
        if (isDown) {
          input.KeyDown(key);
        } else {
          input.KeyUp(key);
        }
      }
      // F11 is in the key table as well, so the engine sees the key and the window still toggles.
      if (code == SDL_SCANCODE_F11 && isDown) return WindowAction::ToggleFullscreen;
      return WindowAction::None;
    }
    default:
      return WindowAction::None;
  }
}

void FeedInputs(engine::Scene& scene, InputScript*& script, AutoplayPlayer* autoplay) {
  if (script != nullptr) {
    // One more pass after the last step lets go of its keys; then the axes are the player's.
    const bool isDone = script->finished();
    // `isDone` is read before this call on purpose. If this Apply feeds the final step, the script
    // stays for one more call, which releases its keys. Reading it afterwards would drop the
    // script with those keys still down.
    script->Apply(scene);
    if (isDone) {
      scene.input().ClearAxes();
      script = nullptr;
    }
  }
  // Autoplay comes after the script's axes are cleared, so its steering for this step is not
  // wiped.
  if (autoplay != nullptr) autoplay->Update();
}

void StepGame(engine::Scene& scene, InputScript*& script, AutoplayPlayer* autoplay) {
  FeedInputs(scene, script, autoplay);
  scene.Tick(GameSession::kFrameSeconds);
}

}  // namespace app::desktop
