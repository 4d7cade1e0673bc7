// The unsaved-progress banner.
#include "app/desktop/SaveBanner.h"

#include <imgui.h>

#include <algorithm>

#include "engine/store/Preferences.h"

namespace app::desktop {

// Shows the store's write error under a fixed title in a red box centred at the top of the screen.
// Both texts are measured before anything is drawn, because the box takes its size from them.
void SaveBanner::Draw(const engine::Preferences& store, float scale) {
  if (store.WriteError().empty()) return;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const float big = std::max(14.0f, 26.0f * scale);
  const float small = std::max(11.0f, 15.0f * scale);
  const char* reason = store.WriteError().c_str();
  const ImVec2 title = font->CalcTextSizeA(big, 1e9f, 0.0f, kText);
  const float wrap = std::max(200.0f, screen.x * 0.8f);
  const ImVec2 detail = font->CalcTextSizeA(small, wrap, wrap, reason);
  const float pad = 10.0f * std::max(scale, 0.5f);
  // With a scale of 1, a 1000 wide screen and a widest text of 500, this gives min(980, 520) =
  // 520.
  const float width = std::min(screen.x - 2.0f * pad, std::max(title.x, detail.x) + 2.0f * pad);
  const ImVec2 min((screen.x - width) * 0.5f, pad);
  // The 2.5 pads are one above the title, half between the texts and one below.
  const ImVec2 max(min.x + width, min.y + title.y + detail.y + 2.5f * pad);
  list.AddRectFilled(min, max, IM_COL32(170, 30, 30, 235), 8.0f);
  list.AddText(font, big, ImVec2((screen.x - title.x) * 0.5f, min.y + pad),
               IM_COL32(255, 255, 255, 255), kText);
  list.AddText(font, small, ImVec2(min.x + pad, min.y + 1.5f * pad + title.y),
               IM_COL32(255, 235, 235, 255), reason, nullptr, wrap);
}

}  // namespace app::desktop
