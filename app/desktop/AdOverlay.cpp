// Drawing and pressing the stand-in's ads.
#include "app/desktop/AdOverlay.h"

#include <imgui.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/sdk/SimulatedAdNetwork.h"

namespace app::desktop {
namespace {

using Format = engine::SimulatedAdNetwork::Format;

// Paints a simulated ad network's banner and full-screen ad with ImGui, and turns mouse presses
// into calls on that network. Draw and Press hold no state: both read what is showing from the
// network and take the button areas from WatchBox and CloseBox, so the painted and the pressable
// areas agree as long as both get the same screen size.
void Button(ImDrawList& list, const ImVec2& min, const ImVec2& max, ImU32 fill, const char* text,
            float textSize) {
  list.AddRectFilled(min, max, fill, 12.0f);
  // The huge width limit and the zero wrap width measure the text as one uncut line.
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(textSize, 1e6f, 0.0f, text);
  list.AddText(ImGui::GetFont(), textSize,
               ImVec2(0.5f * (min.x + max.x - size.x), 0.5f * (min.y + max.y - size.y)),
               IM_COL32_WHITE, text);
}

void CenteredText(ImDrawList& list, float y, float width, const std::string& text, float size,
                  ImU32 color) {
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e6f, 0.0f, text.c_str());
  list.AddText(ImGui::GetFont(), size, ImVec2(0.5f * (width - extent.x), y), color, text.c_str());
}

}  // namespace

AdOverlay::Box AdOverlay::WatchBox(engine::Vec2 screen) {
  // On a 1000 by 1000 screen the centre is (500, 620), so the box runs from (350, 580) to (650,
  // 660).
  const engine::Vec2 c{0.5f * screen.x, 0.62f * screen.y};
  return {{c.x - 150.0f, c.y - 40.0f}, {c.x + 150.0f, c.y + 40.0f}};
}

AdOverlay::Box AdOverlay::CloseBox(engine::Vec2 screen) {
  // Tied to the right edge: at a width of 1000 it spans x from 830 to 970.
  return {{screen.x - 170.0f, 30.0f}, {screen.x - 30.0f, 90.0f}};
}

void AdOverlay::Draw(const engine::SimulatedAdNetwork& network, engine::Vec2 screen) {
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  if (network.isBannerShown()) {
    list.AddRectFilled(ImVec2(0.0f, screen.y - kBannerHeight), ImVec2(screen.x, screen.y),
                       IM_COL32(0, 0, 0, 255));
    CenteredText(list, screen.y - 0.5f * kBannerHeight - 10.0f, screen.x, "AD", 20.0f,
                 IM_COL32(150, 150, 150, 255));
  }
  const auto& showing = network.showing();
  if (!showing) return;
  // Drawn after the banner, so this nearly opaque panel lies over it.
  list.AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(screen.x, screen.y), IM_COL32(18, 18, 28, 240));
  const bool isRewarded = showing->format == Format::Rewarded;
  CenteredText(list, 0.3f * screen.y, screen.x, isRewarded ? "Rewarded video" : "Advertisement",
               56.0f, IM_COL32_WHITE);
  if (isRewarded) {
    if (showing->isPlaying) {
      // Rounded up below, so 2.1 seconds left reads as 3, and 0 appears only when no time is left.
      const float left = network.VideoSecondsLeft();
      CenteredText(list, 0.45f * screen.y, screen.x,
                   fmt::format("Playing: reward in {:.0f} s", std::ceil(left)), 32.0f,
                   IM_COL32(220, 220, 220, 255));
    } else {
      CenteredText(list, 0.45f * screen.y, screen.x, "Watch to the end to earn the reward", 28.0f,
                   IM_COL32(220, 220, 220, 255));
      const Box watch = WatchBox(screen);
      Button(list, ImVec2(watch.min.x, watch.min.y), ImVec2(watch.max.x, watch.max.y),
             IM_COL32(40, 170, 80, 255), "Watch", 36.0f);
    }
  }
  const Box close = CloseBox(screen);
  const bool canClose = network.CanClose();
  Button(list, ImVec2(close.min.x, close.min.y), ImVec2(close.max.x, close.max.y),
         canClose ? IM_COL32(190, 60, 60, 255) : IM_COL32(90, 90, 100, 255), "Close", 28.0f);
}

bool AdOverlay::Press(engine::SimulatedAdNetwork& network, engine::Vec2 screen,
                      engine::Vec2 point) {
  const auto& showing = network.showing();
  if (!showing) return false;
  if (CloseBox(screen).Holds(point)) {
    // Sent without asking CanClose, which in this class only picks the button's colour; what an
    // early press does is up to the network.
    network.PressClose();
  } else if (showing->format == Format::Rewarded && !showing->isPlaying &&
             WatchBox(screen).Holds(point)) {
    network.PressWatch();
  }
  return true;
}

}  // namespace app::desktop
