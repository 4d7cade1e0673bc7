// The HUD registry: layout, hit tests and clicks by name.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Keeps non-owning pointers to the registered elements in registration order, and works out
// layout, opacity and hits from the object tree on demand. Searches by name and by pixel walk the
// list backwards, so the newest button wins, and ask UiButton::IsClickable, which calls back into
// IsInteractable here. Layout works from the root down with y growing upward, and ScreenRect flips
// its result to top-left pixels. An element must unregister before it is destroyed.
UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  elements_.reserve(256);
}

float UiSystem::ScaleFactor() const {
  // Blend in log space, so a window twice as wide and half as tall keeps the reference scale.
  const float w = std::log2(std::max(screenSize.x, 1.0f) / std::max(referenceSize.x, 1.0f));
  const float h = std::log2(std::max(screenSize.y, 1.0f) / std::max(referenceSize.y, 1.0f));
  const float match = Clamp01(matchWidthOrHeight);
  // A 3840x1080 window against 1920x1080 gives w = 1 and h = 0, so a match of 0.5 scales by 2^0.5,
  // about 1.41.
  return std::exp2(w + (h - w) * match);
}

void UiSystem::Register(UiElement& element) {
  assert(std::find(elements_.begin(), elements_.end(), &element) == elements_.end() &&
         "UiSystem::Register: element registered twice; only UiElement's OnEnable registers");
  elements_.push_back(&element);
}

void UiSystem::Unregister(UiElement& element) {
  // Erasing keeps the others in order, which drawing and hit tests rely on; an element not in the
  // list changes nothing.
  std::erase(elements_, &element);
}

namespace {

// "Name" matches an object of that name; "A/B/Name" also needs the object's parents to end in
// A/B, so buttons that share a name can be told apart by where they sit.
bool NameMatches(const GameObject& object, std::string_view nameOrPath) {
  const GameObject* at = &object;
  while (at != nullptr) {
    const std::size_t slash = nameOrPath.rfind('/');
    const std::string_view last =
        slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    // For "Wave2/Claim" the object must be named Claim, then the next turn compares its parent
    // with Wave2.
    if (at->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    nameOrPath = nameOrPath.substr(0, slash);
    at = at->parent();
  }
  // The ancestors ran out before the path did.
  return false;
}

}  // namespace

UiButton* UiSystem::FindClickable(std::string_view buttonName) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if ((*it)->kind() != UiElementKind::Button || !NameMatches((*it)->gameObject(), buttonName)) {
      continue;
    }
    auto* button = static_cast<UiButton*>(*it);
    // A blocked button does not end the search; an older one that also matches can still be
    // pressed.
    if (button->IsClickable()) return button;
  }
  return nullptr;
}

bool UiSystem::Click(std::string_view buttonName) {
  UiButton* button = FindClickable(buttonName);
  return button != nullptr && button->Click();
}

UiButton* UiSystem::ButtonAt(Vec2 screenPixel) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    // Labels and images are skipped, so one drawn over a button does not stop the press.
    if ((*it)->kind() != UiElementKind::Button) continue;
    auto* button = static_cast<UiButton*>(*it);
    if (button->IsClickable() && ScreenRect(button->gameObject()).Contains(screenPixel)) {
      return button;
    }
  }
  return nullptr;
}

UiSystem::Box UiSystem::Layout(const GameObject* object) const {
  if (object == nullptr) return Box{Vec2{0.0f}, screenSize, ScaleFactor()};
  const Box parent = Layout(object->parent());
  const Vec2 localScale{object->localScale()};
  // Children scale with this object: their offsets and sizes use the combined factor.
  const float childScale = parent.scale * (localScale.x + localScale.y) * 0.5f;
  const UiRect* rect = object->GetComponent<UiRect>();
  if (rect == nullptr) {
    const Vec2 size = parent.size * localScale;
    // Half the size difference on each side keeps it centred: a 200 wide parent at local scale 0.5
    // gives 100, inset by 50.
    return Box{parent.min + (parent.size - size) * 0.5f, size, childScale};
  }
  Vec2 anchorPoint = parent.min + rect->anchor * parent.size;
  if (rect->isWorldSpace) {
    if (const Camera* camera = scene_.mainCamera()) {
      const Vec3 screen = camera->WorldToScreenPoint(object->position(), screenSize);
      // The camera's screen y grows downward, so it is flipped here. With no main camera the
      // ordinary anchor point stays in use.
      anchorPoint = Vec2{screen.x, screenSize.y - screen.y};
    }
  }
  const Vec2 size = rect->size * parent.scale * localScale;
  // The offset takes only the parent's scale, so this object's own scale resizes the rect without
  // moving its pivot.
  const Vec2 pivotPoint = anchorPoint + rect->anchoredPosition * parent.scale;
  return Box{pivotPoint - rect->pivot * size, size, childScale};
}

UiScreenRect UiSystem::ScreenRect(const GameObject& object) const {
  const Box box = Layout(&object);
  // The flip swaps the edges: on a 1080 high screen, a box from y 100 to 150 becomes 930 to 980.
  return UiScreenRect{Vec2{box.min.x, screenSize.y - (box.min.y + box.size.y)},
                      Vec2{box.min.x + box.size.x, screenSize.y - box.min.y}};
}

float UiSystem::EffectiveAlpha(const GameObject& object) const {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const UiCanvasGroup* group = o->GetComponent<UiCanvasGroup>();
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25.
    if (group != nullptr && group->enabled()) alpha *= Clamp01(group->alpha);
  }
  return alpha;
}

bool UiSystem::IsInteractable(const GameObject& object) const {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const UiCanvasGroup* group = o->GetComponent<UiCanvasGroup>();
    if (group == nullptr || !group->enabled()) continue;
    // One blocking group is enough; an interactable group lower down cannot override it.
    if (!group->interactable || !group->blocksRaycasts || group->alpha <= 0.0f) return false;
  }
  return true;
}

bool UiSystem::IsVisible(const UiElement& element) const {
  return element.isActiveAndEnabled() && EffectiveAlpha(element.gameObject()) > 0.0f;
}

}  // namespace engine
