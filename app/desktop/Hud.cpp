// HUD drawing: each element kind becomes a few ImGui draw-list shapes in its screen rect.
#include "app/desktop/Hud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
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

void DrawRadial(ImDrawList& list, const engine::UiScreenRect& r, float fill, ImU32 color) {
  if (fill <= 0.0f) return;
  const ImVec2 c = V(r.center());
  const float radius = 0.5f * std::min(r.size().x, r.size().y);
  const float start = -0.5f * std::numbers::pi_v<float>;
  const int segments = std::max(3, static_cast<int>(48.0f * fill));
  list.PathLineTo(c);
  list.PathArcTo(c, radius, start, start + 2.0f * std::numbers::pi_v<float> * fill, segments);
  list.PathFillConvex(color);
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

void Hud::Draw(engine::Scene& scene) const {
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const engine::UiSystem& ui = scene.ui();
  const float scale = ui.ScaleFactor();
  const ImVec2 mouse = ImGui::GetIO().MousePos;

  ui.ForEachVisible([&](engine::UiElement& element) {
    const engine::GameObject& object = element.gameObject();
    const engine::UiScreenRect r = ui.ScreenRect(object);
    const float alpha = ui.EffectiveAlpha(object);
    if (alpha <= 0.001f) return;
    const float rounding = std::min(18.0f * scale, 0.5f * std::min(r.size().x, r.size().y));
    switch (element.kind()) {
      case engine::UiElementKind::Label: {
        const auto& label = static_cast<const engine::UiLabel&>(element);
        if (label.text.empty()) break;
        // Labels grow and shrink with their object, as panels pop in and texts fade away.
        const float grow = std::abs(object.lossyScale().x);
        if (grow < 0.01f) break;
        const float size = label.fontSize * scale * grow;
        const char* begin = label.text.data();
        const char* end = begin + label.text.size();
        const ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0.0f, begin, end);
        float x = r.min.x;
        if (label.alignment == engine::UiTextAlignment::Center) {
          x = r.center().x - 0.5f * extent.x;
        } else if (label.alignment == engine::UiTextAlignment::Right) {
          x = r.max.x - extent.x;
        }
        const ImVec2 at(x, r.center().y - 0.5f * extent.y);
        const float drop = std::max(1.0f, 2.0f * scale);
        list.AddText(font_, size, ImVec2(at.x + drop, at.y + drop),
                     Color(engine::Vec4{0.0f, 0.0f, 0.0f, 0.45f * label.color.w}, alpha), begin,
                     end);
        list.AddText(font_, size, at, Color(label.color, alpha), begin, end);
        break;
      }
      case engine::UiElementKind::Image: {
        const auto& image = static_cast<const engine::UiImage&>(element);
        if (IsRingFill(image)) break;
        const ImU32 color = Color(image.color, alpha);
        const engine::UiRect* placement = image.rect();
        const float turn = placement != nullptr ? placement->rotation : 0.0f;
        if (image.icon == "rays") {
          DrawRays(list, r, turn, color);
        } else if (image.icon == "pointer") {
          DrawPointer(list, r, V(ui.screenSize * 0.5f), color);
        } else if (turn != 0.0f && image.fillMethod == engine::UiFillMethod::None) {
          DrawTurnedRect(list, r, turn, color);
        } else if (image.fillMethod == engine::UiFillMethod::Radial360) {
          DrawRadial(list, r, image.fillAmount, color);
        } else if (image.fillMethod == engine::UiFillMethod::Horizontal) {
          if (image.fillAmount > 0.0f) {
            const engine::Vec2 max{r.min.x + r.size().x * image.fillAmount, r.max.y};
            list.AddRectFilled(V(r.min), V(max), color, rounding);
          }
        } else if (!image.icon.empty() && std::abs(r.size().x - r.size().y) < 1.0f) {
          // Square icons read best as round badges.
          list.AddCircleFilled(V(r.center()), 0.5f * r.size().x, color, 24);
        } else {
          list.AddRectFilled(V(r.min), V(r.max), color, rounding);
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
