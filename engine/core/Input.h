// Player input for one frame: joystick axes in [-1, 1] (floating on-screen stick, keyboard or a
// scripted source), keys pressed this frame, and HUD button clicks by object name.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { X, Space, Escape, F2, F11, W, A, S, D, Up, Down, Left, Right, Count };

class Input {
 public:
  Input();

  // What scripts read.
  float Horizontal() const;
  float Vertical() const;
  bool GetKey(Key key) const { return held_[static_cast<int>(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[static_cast<int>(key)]; }
  std::span<const std::string> clicks() const { return {clicks_.data(), clickCount_}; }

  // Scripted axes override the stick and keyboard until cleared (tests, replays, autoplay).
  void SetAxes(float horizontal, float vertical);
  void ClearAxes();

  // The floating stick: it appears where the pointer goes down and follows the drag.
  // Positions are in screen pixels; `radius` is the stick's travel in pixels.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp();
  bool stickActive() const { return stickActive_; }
  Vec2 stickCenter() const { return stickCenter_; }
  Vec2 stickKnob() const { return stickKnob_; }
  float stickRadius = 90.0f;
  float deadZone = 0.05f;  // fraction of the radius [Limit: 0..1)

  void KeyDown(Key key);
  void KeyUp(Key key);
  void Click(std::string_view buttonName);

  // Called by the frame loop once the frame has read its input.
  void EndFrame();

 private:
  Vec2 KeyboardAxes() const;

  std::array<bool, static_cast<int>(Key::Count)> held_{};
  std::array<bool, static_cast<int>(Key::Count)> pressed_{};
  // The frame's clicks are the first clickCount_ names; the strings stay for the next frames,
  // so clicking reuses their memory instead of building a name on the heap each time.
  std::vector<std::string> clicks_;
  std::size_t clickCount_ = 0;
  bool scripted_ = false;
  Vec2 scriptedAxes_{0.0f};
  bool stickActive_ = false;
  Vec2 stickCenter_{0.0f};
  Vec2 stickKnob_{0.0f};
};

// Something that feeds input before each frame (a replay script, the autoplay player).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // `time` is the simulated time at the start of the frame about to run.
  virtual void Feed(Input& input, float time) = 0;
};

}  // namespace engine
