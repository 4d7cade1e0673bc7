// HUD drawing: each element kind becomes a few ImGui draw-list shapes in its screen rect.
#include "app/desktop/Hud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "app/desktop/HudIcons.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"

namespace app::desktop {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPi = std::numbers::pi_v<float>;

ImU32 Color(engine::Vec4 c, float alpha) {
  return ImGui::GetColorU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w * alpha, 0.0f, 1.0f)));
}

ImVec2 V(engine::Vec2 v) {
  return ImVec2(v.x, v.y);
}

// The unlock rings draw their radial fill on the floor, in 3D.
bool IsRingFill(const engine::UiImage& image) {
  const engine::GameObject* parent = image.gameObject().parent();
  if (parent == nullptr || image.fillMethod != engine::UiFillMethod::Radial360) return false;
  const auto* shape = parent->GetComponent<engine::Shape>();
  return shape != nullptr && shape->mesh == "ring";
}

// The joystick's own images mark where its stick sits in the scene; the window draws the live
// floating stick from the input instead, and only while it is held.
bool IsJoystickPart(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->GetComponent<engine::Joystick>() != nullptr) return true;
  }
  return false;
}

// Anchored to a point of the scene: a world-space rect at or above the element.
const engine::GameObject* WorldAnchor(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    const auto* rect = o->GetComponent<engine::UiRect>();
    if (rect != nullptr && rect->isWorldSpace) return o;
  }
  return nullptr;
}

// A child label with text inside the object's own rect.
bool HasCaption(const engine::GameObject& object) {
  for (const engine::GameObject* child : object.children()) {
    const auto* label = child->GetComponent<engine::UiLabel>();
    const auto* rect = child->GetComponent<engine::UiRect>();
    if (label != nullptr && !label->text.empty() && child->activeSelf() &&
        (rect == nullptr || (rect->anchor.y == 0.0f && rect->anchoredPosition.y > 0.0f))) {
      return true;
    }
  }
  return false;
}

bool Overlaps(const engine::UiScreenRect& a, const engine::UiScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A timer ring: a dark track and a bright arc that shrinks clockwise from the top.
void DrawRing(ImDrawList& list, const engine::UiScreenRect& r, float fill, ImU32 color,
              float alpha) {
  const ImVec2 c = V(r.center());
  const float radius = 0.5f * std::min(r.size().x, r.size().y);
  const float width = radius * 0.2f;
  list.AddCircleFilled(c, radius, Color(engine::Vec4{0.1f, 0.1f, 0.14f, 0.75f}, alpha), 40);
  if (fill <= 0.0f) return;
  const float start = -0.5f * kPi;
  const int segments = std::max(3, static_cast<int>(48.0f * fill));
  list.PathArcTo(c, radius - 0.5f * width, start, start + 2.0f * kPi * fill, segments);
  list.PathStroke(color, 0, width);
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    path = o->name() + "/" + path;
  }
  return path;
}

// Light rays: a fan of thin wedges about the centre, turned by the rect's angle.
void DrawRays(ImDrawList& list, const engine::UiScreenRect& r, float degrees, ImU32 color) {
  constexpr int kRays = 12;
  const ImVec2 c = V(r.center());
  const float radius = 0.5f * std::min(r.size().x, r.size().y);
  const float turn = glm::radians(degrees);
  const float half = std::numbers::pi_v<float> / (2.0f * kRays);
  for (int i = 0; i < kRays; ++i) {
    // Screen y grows downward, so a counter-clockwise angle subtracts.
    const float a = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
    list.AddTriangleFilled(
        c, ImVec2(c.x + radius * std::cos(a - half), c.y - radius * std::sin(a - half)),
        ImVec2(c.x + radius * std::cos(a + half), c.y - radius * std::sin(a + half)), color);
  }
}

// An edge pointer: a badge with a tip aimed away from the screen's centre, at its target.
void DrawPointer(ImDrawList& list, const engine::UiScreenRect& r, ImVec2 screenCenter,
                 ImU32 color) {
  const ImVec2 c = V(r.center());
  const float radius = 0.35f * std::min(r.size().x, r.size().y);
  float dx = c.x - screenCenter.x, dy = c.y - screenCenter.y;
  const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
  dx /= length;
  dy /= length;
  list.AddCircleFilled(c, radius, color, 24);
  list.AddTriangleFilled(ImVec2(c.x + dx * 1.6f * radius, c.y + dy * 1.6f * radius),
                         ImVec2(c.x - dy * radius, c.y + dx * radius),
                         ImVec2(c.x + dy * radius, c.y - dx * radius), color);
}

// A plain rect turned about its centre, counter-clockwise on screen.
void DrawTurnedRect(ImDrawList& list, const engine::UiScreenRect& r, float degrees, ImU32 color) {
  const ImVec2 c = V(r.center());
  const float cs = std::cos(glm::radians(degrees)), sn = std::sin(glm::radians(degrees));
  ImVec2 p[4];
  const float hx = 0.5f * r.size().x, hy = 0.5f * r.size().y;
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (int i = 0; i < 4; ++i) {
    const float x = corners[i][0], y = corners[i][1];
    p[i] = ImVec2(c.x + x * cs - y * sn, c.y - (x * sn + y * cs));
  }
  list.AddQuadFilled(p[0], p[1], p[2], p[3], color);
}

}  // namespace

void Hud::LoadFont() {
  ImGuiIO& io = ImGui::GetIO();
  if (std::filesystem::exists(kFontPath)) {
    fontPixels_ = 48.0f;
    font_ = io.Fonts->AddFontFromFileTTF(kFontPath, fontPixels_);
  }
  if (font_ == nullptr) {
    fontPixels_ = 13.0f;
    font_ = io.Fonts->AddFontDefault();
  }
}

void Hud::DrawStarBadge(engine::Scene& scene, ImDrawList& list) {
  // The star bar itself only fades in while stars fly to it; the badge under the money keeps
  // the progress in sight between unlocks.
  const engine::GameObject* bar = scene.Find("HUD/InGamePannel/StarSlider");
  const engine::GameObject* money = scene.Find("HUD/MoneyBar");
  if (bar == nullptr || money == nullptr || !money->activeInHierarchy()) return;
  const auto* slider = bar->GetComponent<engine::UiSlider>();
  if (slider == nullptr) return;
  const engine::UiSystem& ui = scene.ui();
  const float scale = ui.ScaleFactor();
  const engine::UiScreenRect m = ui.ScreenRect(*money);
  const float h = 0.62f * m.size().y;
  const engine::UiScreenRect r{{m.min.x, m.max.y + 10.0f * scale},
                               {m.min.x + m.size().x * 0.8f, m.max.y + 10.0f * scale + h}};
  list.AddRectFilled(V(r.min), V(r.max), Color(engine::Vec4{0.12f, 0.12f, 0.14f, 0.85f}, 1.0f),
                     0.5f * h);
  const ImVec2 star(r.min.x + 0.55f * h, r.center().y);
  const float trackX0 = r.min.x + 1.2f * h, trackX1 = r.max.x - 0.45f * h;
  const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
  list.AddRectFilled(ImVec2(trackX0, r.center().y - 0.16f * h),
                     ImVec2(trackX1, r.center().y + 0.16f * h),
                     Color(engine::Vec4{0.3f, 0.3f, 0.36f, 1.0f}, 1.0f), 0.16f * h);
  if (t > 0.0f) {
    list.AddRectFilled(ImVec2(trackX0, r.center().y - 0.16f * h),
                       ImVec2(trackX0 + (trackX1 - trackX0) * t, r.center().y + 0.16f * h),
                       Color(engine::Vec4{1.0f, 0.82f, 0.18f, 1.0f}, 1.0f), 0.16f * h);
  }
  DrawIcon(list, "star", star, 0.9f * h, Color(engine::Vec4{1.0f, 0.82f, 0.18f, 1.0f}, 1.0f));
  if (isRecording_) drawn_.push_back({"HUD/StarBadge", r, false});
}

void Hud::Draw(engine::Scene& scene) {
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const engine::UiSystem& ui = scene.ui();
  const float scale = ui.ScaleFactor();
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const engine::Vec2 screen = ui.screenSize;
  drawn_.clear();

  // Screen-anchored boxes in the top fifth: world labels that would slide under them move below.
  topBand_.clear();
  ui.ForEachVisible([&](engine::UiElement& element) {
    const engine::GameObject& object = element.gameObject();
    if (WorldAnchor(object) != nullptr || IsJoystickPart(object)) return;
    if (element.kind() == engine::UiElementKind::Label) {
      const auto& label = static_cast<const engine::UiLabel&>(element);
      if (label.text.empty()) return;
    }
    const engine::UiScreenRect r = ui.ScreenRect(object);
    if (r.max.y < screen.y * 0.2f && r.size().x < screen.x * 0.9f) topBand_.push_back(r);
  });

  if (const engine::GameObject* money = scene.Find("HUD/MoneyBar")) {
    // The star badge drawn under the money bar (DrawStarBadge) keeps world labels out too.
    const engine::UiScreenRect m = ui.ScreenRect(*money);
    const float top = m.max.y + 10.0f * scale;
    topBand_.push_back({{m.min.x, top}, {m.min.x + 0.8f * m.size().x, top + 0.62f * m.size().y}});
  }

  ui.ForEachVisible([&](engine::UiElement& element) {
    const engine::GameObject& object = element.gameObject();
    if (IsJoystickPart(object)) return;
    engine::UiScreenRect r = ui.ScreenRect(object);
    const float alpha = ui.EffectiveAlpha(object);
    if (alpha <= 0.001f) return;
    const engine::GameObject* anchor = WorldAnchor(object);
    if (anchor != nullptr) {
      // Hidden while its point of the scene is off screen.
      const engine::UiScreenRect a = ui.ScreenRect(*anchor);
      const engine::Vec2 c = a.center();
      if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) return;
    }
    const float rounding = std::min(18.0f * scale, 0.5f * std::min(r.size().x, r.size().y));
    switch (element.kind()) {
      case engine::UiElementKind::Label: {
        const auto& label = static_cast<const engine::UiLabel&>(element);
        if (label.text.empty()) break;
        // Labels grow and shrink with their object, as panels pop in and texts fade away.
        const float grow = std::abs(object.lossyScale().x);
        if (grow < 0.01f) break;
        float size = label.fontSize * scale * grow;
        const char* begin = label.text.data();
        const char* end = begin + label.text.size();
        ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0.0f, begin, end);
        // A text wider than the window shrinks to fit it.
        const float room = screen.x - 16.0f * scale;
        if (extent.x > room) {
          size *= room / extent.x;
          extent = font_->CalcTextSizeA(size, 1e9f, 0.0f, begin, end);
        }
        float x = r.min.x;
        if (label.alignment == engine::UiTextAlignment::Center) {
          x = r.center().x - 0.5f * extent.x;
        } else if (label.alignment == engine::UiTextAlignment::Right) {
          x = r.max.x - extent.x;
        }
        ImVec2 at(x, r.center().y - 0.5f * extent.y);
        engine::UiScreenRect text{{at.x, at.y}, {at.x + extent.x, at.y + extent.y}};
        if (anchor != nullptr) {
          // A label whose point lies under the HUD would float away from it: leave it out.
          const engine::Vec2 point = ui.ScreenRect(*anchor).center();
          bool isUnder = false;
          for (const engine::UiScreenRect& band : topBand_)
            isUnder = isUnder || band.Contains(point);
          if (isUnder) return;
          for (const engine::UiScreenRect& band : topBand_) {
            if (Overlaps(text, band)) {
              const float down = band.max.y + 4.0f * scale - text.min.y;
              text.min.y += down;
              text.max.y += down;
              at.y += down;
            }
          }
        } else {
          const auto* own = object.GetComponent<engine::UiRect>();
          if (object.tag == "HudBanner" && own != nullptr && own->anchor.x == 0.5f) {
            // A centred banner moves below the corner clusters it would run into (narrow and
            // portrait windows).
            for (const engine::UiScreenRect& band : topBand_) {
              const bool isItself =
                  glm::length(band.min - r.min) < 0.5f && glm::length(band.max - r.max) < 0.5f;
              if (!isItself && Overlaps(text, band)) {
                const float down = band.max.y + 0.4f * size - text.min.y;
                text.min.y += down;
                text.max.y += down;
                at.y += down;
              }
            }
          }
          // Screen texts stay inside the window.
          const float dx = std::max(0.0f, -text.min.x) - std::max(0.0f, text.max.x - screen.x);
          at.x += dx;
          text.min.x += dx;
          text.max.x += dx;
        }
        if (object.tag == "HudBanner") {
          // Guidance reads on a dark strip whatever the floor behind it.
          const float pad = 0.35f * size;
          list.AddRectFilled(ImVec2(text.min.x - 1.6f * pad, text.min.y - 0.5f * pad),
                             ImVec2(text.max.x + 1.6f * pad, text.max.y + 0.5f * pad),
                             Color(engine::Vec4{0.08f, 0.08f, 0.12f, 0.62f}, alpha), size);
        }
        const float drop = std::max(1.0f, 2.0f * scale);
        list.AddText(font_, size, ImVec2(at.x + drop, at.y + drop),
                     Color(engine::Vec4{0.0f, 0.0f, 0.0f, 0.45f * label.color.w}, alpha), begin,
                     end);
        list.AddText(font_, size, at, Color(label.color, alpha), begin, end);
        r = text;
        break;
      }
      case engine::UiElementKind::Image: {
        const auto& image = static_cast<const engine::UiImage&>(element);
        if (IsRingFill(image)) return;
        const ImU32 color = Color(image.color, alpha);
        const float side = std::min(r.size().x, r.size().y);
        const bool isButton = object.GetComponent<engine::UiButton>() != nullptr;
        const engine::UiRect* placement = image.rect();
        const float turn = placement != nullptr ? placement->rotation : 0.0f;
        if (image.icon == "rays") {
          DrawRays(list, r, turn, color);
        } else if (image.icon == "pointer") {
          DrawPointer(list, r, V(ui.screenSize * 0.5f), color);
        } else if (turn != 0.0f && image.fillMethod == engine::UiFillMethod::None) {
          DrawTurnedRect(list, r, turn, color);
        } else if (image.fillMethod == engine::UiFillMethod::Radial360) {
          DrawRing(list, r, image.fillAmount, color, alpha);
        } else if (image.fillMethod == engine::UiFillMethod::Horizontal) {
          if (image.fillAmount > 0.0f) {
            const engine::Vec2 max{r.min.x + r.size().x * image.fillAmount, r.max.y};
            list.AddRectFilled(V(r.min), V(max), color, rounding);
          }
        } else if (isButton || image.icon.empty()) {
          // A button's face, or a plain panel; a button's icon sits on its face.
          list.AddRectFilled(V(r.min), V(r.max), color, rounding);
          if (isButton) {
            list.AddRectFilled(V(r.min), ImVec2(r.max.x, r.min.y + r.size().y * 0.45f),
                               Color(engine::Vec4{1.0f, 1.0f, 1.0f, 0.12f}, alpha), rounding);
          }
          if (!image.icon.empty()) {
            // Above the button's caption when it has one, else in the middle.
            const bool hasCaption = HasCaption(object);
            const ImVec2 at(r.center().x, r.min.y + r.size().y * (hasCaption ? 0.4f : 0.5f));
            DrawIcon(list, image.icon, at, side * (hasCaption ? 0.55f : 0.7f),
                     Color(engine::Vec4{1.0f, 1.0f, 1.0f, 1.0f}, alpha));
          }
        } else if (!DrawIcon(list, image.icon, V(r.center()), side, color)) {
          // An icon this window has no picture for reads as a round badge.
          list.AddCircleFilled(V(r.center()), 0.5f * side, color, 24);
        }
        break;
      }
      case engine::UiElementKind::Button: {
        const auto& button = static_cast<const engine::UiButton&>(element);
        const bool isClickable = button.IsClickable() && ui.IsInteractable(object);
        // A button with its own image takes that colour; a bare one gets the game's orange.
        const bool hasImage = object.GetComponent<engine::UiImage>() != nullptr;
        if (!hasImage) {
          list.AddRectFilled(V(r.min), V(r.max),
                             Color(engine::Vec4{1.0f, 0.62f, 0.15f, 1.0f}, alpha), rounding);
        }
        const bool isHovered = r.Contains(engine::Vec2{mouse.x, mouse.y});
        if (isClickable && isHovered) {
          list.AddRectFilled(V(r.min), V(r.max),
                             Color(engine::Vec4{1.0f, 1.0f, 1.0f, 0.18f}, alpha), rounding);
        }
        if (!isClickable) {
          list.AddRectFilled(V(r.min), V(r.max),
                             Color(engine::Vec4{0.3f, 0.3f, 0.3f, 0.35f}, alpha), rounding);
        }
        list.AddRect(V(r.min), V(r.max), Color(engine::Vec4{0.0f, 0.0f, 0.0f, 0.35f}, alpha),
                     rounding, 0, std::max(1.5f, 3.0f * scale));
        break;
      }
      case engine::UiElementKind::Slider: {
        const auto& slider = static_cast<const engine::UiSlider&>(element);
        list.AddRectFilled(V(r.min), V(r.max), Color(engine::Vec4{0.15f, 0.15f, 0.2f, 0.6f}, alpha),
                           rounding);
        const float t = slider.normalizedValue();
        if (t > 0.0f) {
          const engine::Vec2 max{r.min.x + r.size().x * t, r.max.y};
          list.AddRectFilled(V(r.min), V(max), Color(engine::Vec4{1.0f, 0.8f, 0.2f, 1.0f}, alpha),
                             rounding);
        }
        break;
      }
    }
    if (isRecording_) drawn_.push_back({PathOf(object), r, anchor != nullptr});
  });

  // Edge arrows toward marked objects that are off screen.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  scene.ForEachObject([&](const engine::GameObject& o) {
    const auto* marker = o.GetComponent<engine::OffscreenMarker>();
    if (marker == nullptr || !marker->IsShowingArrow()) return;
    const engine::Vec2 at = marker->EdgePoint();
    const engine::Vec2 d = marker->Direction();
    const ImVec2 tip(at.x * display.x, (1.0f - at.y) * display.y);
    const ImVec2 dir(d.x, -d.y);  // viewport y grows up, the screen's down
    const ImVec2 side(-dir.y, dir.x);
    const float length = 46.0f * scale;
    const float half = 22.0f * scale;
    const ImVec2 base(tip.x - dir.x * length, tip.y - dir.y * length);
    const ImVec2 left(base.x + side.x * half, base.y + side.y * half);
    const ImVec2 right(base.x - side.x * half, base.y - side.y * half);
    list.AddTriangleFilled(tip, left, right, IM_COL32(255, 210, 40, 235));
    list.AddTriangle(tip, left, right, IM_COL32(0, 0, 0, 140), std::max(1.5f, 3.0f * scale));
  });

  DrawStarBadge(scene, list);

  const engine::Input& input = scene.input();
  if (input.stickActive()) {
    const ImVec2 center = V(input.stickCenter());
    list.AddCircleFilled(center, input.stickRadius, IM_COL32(255, 255, 255, 60), 40);
    list.AddCircle(center, input.stickRadius, IM_COL32(255, 255, 255, 140), 40, 4.0f);
    list.AddCircleFilled(V(input.stickKnob()), input.stickRadius * 0.42f,
                         IM_COL32(255, 255, 255, 200), 32);
  }
}

}  // namespace app::desktop
