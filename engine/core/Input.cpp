// Player input for one frame.
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

Input::Input() {
  clicks_.reserve(8);
}

Vec2 Input::KeyboardAxes() const {
  Vec2 a{0.0f};
  if (GetKey(Key::A) || GetKey(Key::Left)) a.x -= 1.0f;
  if (GetKey(Key::D) || GetKey(Key::Right)) a.x += 1.0f;
  if (GetKey(Key::S) || GetKey(Key::Down)) a.y -= 1.0f;
  if (GetKey(Key::W) || GetKey(Key::Up)) a.y += 1.0f;
  const float len = glm::length(a);
  // Opposite keys cancel out. A diagonal such as (1, 1) has length 1.41 and becomes about (0.71,
  // 0.71), no faster than one key.
  return len > 1.0f ? a / len : a;
}

float Input::Horizontal() const {
  if (scripted_) return scriptedAxes_.x;
  const Vec2 k = KeyboardAxes();
  // A key on either axis takes both from the stick: with only W held this returns 0, even if the
  // knob is pushed right.
  if (k.x != 0.0f || k.y != 0.0f) return k.x;
  return stickKnob_.x;
}

float Input::Vertical() const {
  if (scripted_) return scriptedAxes_.y;
  const Vec2 k = KeyboardAxes();
  if (k.x != 0.0f || k.y != 0.0f) return k.y;
  return stickKnob_.y;
}

void Input::SetAxes(float horizontal, float vertical) {
  scripted_ = true;
  scriptedAxes_ = {std::clamp(horizontal, -1.0f, 1.0f), std::clamp(vertical, -1.0f, 1.0f)};
}

void Input::ClearAxes() {
  scripted_ = false;
  scriptedAxes_ = Vec2{0.0f};
}

void Input::PointerDown(Vec2 screen) {
  stickActive_ = true;
  stickCenter_ = screen;
  stickKnob_ = Vec2{0.0f};
}

void Input::PointerMove(Vec2 screen) {
  if (!stickActive_) return;
  // Screen y grows downward; the stick's vertical axis grows upward.
  Vec2 d{screen.x - stickCenter_.x, stickCenter_.y - screen.y};
  // A radius under one pixel counts as one, which avoids dividing by zero.
  d /= std::max(stickRadius, 1.0f);
  const float len = glm::length(d);
  if (len > 1.0f) d /= len;
  // Here len is still the length before the cap. With the default radius of 90, a 45-pixel drag
  // gives 0.5, while 4 pixels give 0.044 and fall in the dead zone.
  stickKnob_ = (len < deadZone) ? Vec2{0.0f} : d;
}

void Input::PointerUp() {
  stickActive_ = false;
  stickKnob_ = Vec2{0.0f};
}

void Input::KeyDown(Key key) {
  const int i = static_cast<int>(key);
  // Repeated downs of a held key are not new presses. KeyUp leaves pressed_ alone, so a tap
  // shorter than a frame is still seen.
  if (!held_[i]) pressed_[i] = true;
  held_[i] = true;
}

void Input::KeyUp(Key key) {
  held_[static_cast<int>(key)] = false;
}

void Input::Click(std::string_view buttonName) {
  if (clickCount_ < clicks_.size()) {
    clicks_[clickCount_].assign(buttonName);
  } else {
    clicks_.emplace_back(buttonName);
  }
  ++clickCount_;
}

void Input::EndFrame() {
  pressed_.fill(false);
  clickCount_ = 0;
}

}  // namespace engine
