// The HUD model: buttons, labels, images, sliders and panels live in the scene as components,
// and this registry answers what is shown, where, and what a press reaches.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

class GameObject;
class Scene;
class UiButton;

// A rectangle in screen pixels: origin at the top-left, y growing downward (as Input's pointer).
struct UiScreenRect {
  Vec2 min{0.0f};  // top-left corner
  Vec2 max{0.0f};  // bottom-right corner

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Registry of the shown HUD elements of one scene, in the order they appeared, and the layout
// from reference pixels to the window. The front end sets screenSize; headless runs keep the
// reference size, so a test reads the same rects a window would draw.
class UiSystem {
 public:
  explicit UiSystem(Scene& scene);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Vec2 referenceSize{1920.0f, 1080.0f};  // the HUD is laid out for this [Limit: > 0]
  Vec2 screenSize{1920.0f, 1080.0f};     // the window in pixels [Limit: > 0]
  // 0 scales with the width, 1 with the height, between blends the two.
  float matchWidthOrHeight = 0.5f;  // [Limit: 0..1]

  // Screen pixels per reference pixel.
  float ScaleFactor() const;

  // Presses the shown, clickable button on an object of that name, or at the end of that path
  // ("DailyTaskPannel/Wave2/Task2/ClaimButton"); when several qualify the
  // most recently shown wins. Returns whether a button was pressed. The scene calls it for each
  // click queued by the input layer this frame.
  bool Click(std::string_view buttonName);
  // The button Click would press, or null.
  UiButton* FindClickable(std::string_view buttonName) const;
  // The topmost (most recently shown) clickable button whose rect holds the pixel, or null.
  UiButton* ButtonAt(Vec2 screenPixel) const;

  // Where an object's rect lies in screen pixels. An object without a UiRect fills its parent's
  // rect (the screen at the root), scaled about the centre by its local scale.
  UiScreenRect ScreenRect(const GameObject& object) const;
  // Product of the alphas of the switched-on canvas groups at or above the object.
  float EffectiveAlpha(const GameObject& object) const;
  // False when a switched-on canvas group at or above the object is not interactable, does not
  // block raycasts, or is fully transparent.
  bool IsInteractable(const GameObject& object) const;
  bool IsVisible(const UiElement& element) const;

  // Visits every visible element, bottom to top, as f(UiElement&). f must not show or hide HUD
  // objects (a front end only reads).
  template <class F>
  void ForEachVisible(F&& f) const {
    for (UiElement* e : elements_) {
      if (IsVisible(*e)) f(*e);
    }
  }
  int shownCount() const { return static_cast<int>(elements_.size()); }

  // Called by UiElement when it is shown or hidden.
  void Register(UiElement& element);
  void Unregister(UiElement& element);

 private:
  struct Box {
    Vec2 min;  // bottom-left, screen pixels with y growing upward
    Vec2 size;
    float scale;  // screen pixels per reference pixel, local scales included
  };
  Box Layout(const GameObject* object) const;

  Scene& scene_;
  std::vector<UiElement*> elements_;
};

}  // namespace engine
