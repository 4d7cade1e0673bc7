// The desktop front end: an SDL2 window with an OpenGL context, the 3D scene, the HUD, sounds
// and the player's mouse, touch and keyboard input, around one GameSession.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app::desktop {

// Plays in a window until it is closed; with a screenshot path, renders the requested frames
// offscreen (one simulation step each), writes the PNG and returns. Returns the exit code.
int RunDesktop(const Options& options);

// A game drawn offscreen at a fixed size for screenshots and benchmarks; it still needs a
// display (an X server such as Xvfb) for its GL context.
class OffscreenGame {
 public:
  // Null with `error` set (and the exit code in `exitCode`: 2 for a bad inputs file, else 1)
  // when the window, the GL context or the game cannot start.
  static std::unique_ptr<OffscreenGame> Create(const Options& options, int width, int height,
                                               std::string& error, int* exitCode = nullptr);
  ~OffscreenGame();
  // One simulation step and one drawn frame; returns the seconds the drawing took (GL finished).
  double Frame();
  bool WritePng(const std::string& path, std::string& error) const;
  // Writes where the last frame put things, as JSON: the window size, the cook's box projected
  // through the camera (pixels from the top-left) and every HUD element drawn, world-anchored
  // ones marked. Tests check framing and HUD placement from it rather than from pixels.
  bool WriteLayout(const std::string& path, std::string& error) const;
  // Records the HUD's drawn elements in the frames that follow (for WriteLayout).
  void SetRecording(bool isOn);

  struct State;

 private:
  OffscreenGame() = default;
  std::unique_ptr<State> state_;
};

}  // namespace app::desktop
