// Vector icons for the HUD, drawn with ImGui shapes by the icon names the scene gives images.
#pragma once

#include <imgui.h>

#include <string_view>

namespace app::desktop {

// Draws the icon `name` centred at `center` within a square of side `size`. `tint` colours
// one-colour icons; icons with their own palette only take its alpha. Returns false (drawing
// nothing) for names it does not know.
bool DrawIcon(ImDrawList& list, std::string_view name, ImVec2 center, float size, ImU32 tint);

}  // namespace app::desktop
