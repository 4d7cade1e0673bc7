// The icon painter: money, star, clock, gear, tasks, speed, capacity, boosts, haptics, sound.
#include "app/desktop/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::desktop {
namespace {

// Paints HUD icons as ImGui shapes, so no image files are loaded. DrawIcon picks a painter by name
// and passes it the draw list, the centre and the size. The painters place their points through
// At, in fractions of the size from the centre, so strokes and shapes scale together. Painters
// with their own colours pass them through WithAlpha, so a fading tint fades them too. Nothing is
// kept between calls, and later shapes cover earlier ones, so the order of the calls within a
// painter matters.
constexpr float kPi = std::numbers::pi_v<float>;

// Screen y grows downwards, so a negative y lies above the centre. With c = (100, 100) and s = 40,
// the offset (0.25, -0.5) gives (110, 80).
ImVec2 At(ImVec2 c, float s, float x, float y) {
  return ImVec2(c.x + x * s, c.y + y * s);
}

// The tint's alpha applied to a fixed colour.
ImU32 WithAlpha(ImU32 color, ImU32 tint) {
  // Both alphas are 0 to 255, so dividing the product by 255 keeps the result in that range: 255
  // with a tint of 128 gives 128. The tint's red, green and blue are ignored.
  const unsigned a =
      ((color >> IM_COL32_A_SHIFT) & 0xff) * ((tint >> IM_COL32_A_SHIFT) & 0xff) / 255;
  return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

// Takes a radius, not a side length like the other painters.
void Star(ImDrawList& l, ImVec2 c, float r, ImU32 fill) {
  ImVec2 p[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up on screen, and steps by 36 degrees. Even points
    // are the tips at r, odd ones the notches at 0.45 r.
    const float a = -0.5f * kPi + static_cast<float>(i) * kPi / 5.0f;
    const float rr = (i % 2 == 0) ? r : r * 0.45f;
    p[i] = ImVec2(c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
  }
  // Concave outline: five tip triangles around the inner pentagon.
  for (int i = 0; i < 10; i += 2) {
    // Joins a tip to the notches on both sides. Adding 9 modulo 10 steps back by one without going
    // negative: tip 0 uses points 1 and 9.
    l.AddTriangleFilled(p[i], p[(i + 1) % 10], p[(i + 9) % 10], fill);
  }
  // The tips leave the middle open. The five notches form a convex shape, which
  // AddConvexPolyFilled needs; the whole star outline is not convex.
  ImVec2 inner[5] = {p[1], p[3], p[5], p[7], p[9]};
  l.AddConvexPolyFilled(inner, 5, fill);
}

void Bill(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  const ImU32 green = WithAlpha(IM_COL32(70, 190, 90, 255), tint);
  const ImU32 dark = WithAlpha(IM_COL32(30, 120, 50, 255), tint);
  l.AddRectFilled(At(c, s, -0.48f, -0.3f), At(c, s, 0.48f, 0.3f), green, s * 0.06f);
  l.AddRect(At(c, s, -0.4f, -0.22f), At(c, s, 0.4f, 0.22f), dark, s * 0.04f, 0, s * 0.04f);
  l.AddCircleFilled(c, s * 0.14f, dark, 16);
  // The null font makes ImGui use its current font at the given size. The sign is drawn after the
  // dark disc, in the note's green, so it stands out.
  l.AddText(nullptr, s * 0.3f, At(c, s, -0.08f, -0.15f), green, "$");
}

void Clock(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  l.AddCircle(c, s * 0.4f, tint, 24, s * 0.09f);
  // The longer hand points up and the shorter one right, so the clock reads three.
  l.AddLine(c, At(c, s, 0.0f, -0.26f), tint, s * 0.08f);
  l.AddLine(c, At(c, s, 0.18f, 0.0f), tint, s * 0.08f);
}

void Gear(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    const ImVec2 d(std::cos(a), std::sin(a));
    // The direction d turned by a quarter, used to give each tooth its width of 2w across the
    // spoke.
    const ImVec2 n(-d.y, d.x);
    const float r0 = s * 0.28f, r1 = s * 0.46f, w = s * 0.09f;
    ImVec2 q[4] = {ImVec2(c.x + d.x * r0 - n.x * w, c.y + d.y * r0 - n.y * w),
                   ImVec2(c.x + d.x * r1 - n.x * w, c.y + d.y * r1 - n.y * w),
                   ImVec2(c.x + d.x * r1 + n.x * w, c.y + d.y * r1 + n.y * w),
                   ImVec2(c.x + d.x * r0 + n.x * w, c.y + d.y * r0 + n.y * w)};
    l.AddConvexPolyFilled(q, 4, tint);
  }
  // The stroke is centred on its radius, so it covers 0.18 s to 0.30 s. That overlaps the tooth
  // roots at 0.28 s and leaves the hole in the middle open.
  l.AddCircle(c, s * 0.24f, tint, 20, s * 0.12f);
}

void Tasks(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  l.AddRect(At(c, s, -0.34f, -0.42f), At(c, s, 0.34f, 0.42f), tint, s * 0.06f, 0, s * 0.07f);
  for (int i = 0; i < 3; ++i) {
    // Rows sit at -0.2, 0 and 0.2, each with a two-stroke tick and a line beside it.
    const float y = -0.2f + 0.2f * static_cast<float>(i);
    l.AddLine(At(c, s, -0.2f, y), At(c, s, -0.12f, y + 0.06f), tint, s * 0.06f);
    l.AddLine(At(c, s, -0.12f, y + 0.06f), At(c, s, -0.02f, y - 0.06f), tint, s * 0.06f);
    l.AddLine(At(c, s, 0.05f, y), At(c, s, 0.22f, y), tint, s * 0.06f);
  }
}

void Bolt(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  const ImVec2 a[3] = {At(c, s, 0.12f, -0.46f), At(c, s, -0.26f, 0.06f), At(c, s, 0.04f, 0.06f)};
  const ImVec2 b[3] = {At(c, s, -0.04f, -0.06f), At(c, s, 0.26f, -0.06f), At(c, s, -0.12f, 0.46f)};
  l.AddConvexPolyFilled(a, 3, tint);
  l.AddConvexPolyFilled(b, 3, tint);
  // Covers the middle, where the two triangles overlap only in part, so that the halves read as
  // one bolt.
  l.AddRectFilled(At(c, s, -0.06f, -0.06f), At(c, s, 0.06f, 0.06f), tint);
}

void Boxes(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  for (int i = 0; i < 3; ++i) {
    // Stacks upwards from the bottom: centres at 0.3, 0.06 and -0.18. Each box is 0.2 high, which
    // leaves gaps of 0.04.
    const float y = 0.3f - 0.24f * static_cast<float>(i);
    l.AddRectFilled(At(c, s, -0.32f, y - 0.1f), At(c, s, 0.32f, y + 0.1f), tint, s * 0.04f);
  }
  l.AddTriangleFilled(At(c, s, 0.0f, -0.48f), At(c, s, -0.16f, -0.3f), At(c, s, 0.16f, -0.3f),
                      tint);
}

void Burger(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, giving
  // the domed bun.
  l.PathArcTo(At(c, s, 0.0f, -0.02f), s * 0.4f, kPi, 2.0f * kPi, 16);
  l.PathFillConvex(WithAlpha(IM_COL32(235, 160, 60, 255), tint));
  l.AddRectFilled(At(c, s, -0.42f, 0.02f), At(c, s, 0.42f, 0.12f),
                  WithAlpha(IM_COL32(90, 190, 70, 255), tint), s * 0.04f);
  l.AddRectFilled(At(c, s, -0.4f, 0.12f), At(c, s, 0.4f, 0.24f),
                  WithAlpha(IM_COL32(120, 60, 30, 255), tint), s * 0.05f);
  l.AddRectFilled(At(c, s, -0.4f, 0.24f), At(c, s, 0.4f, 0.36f),
                  WithAlpha(IM_COL32(235, 160, 60, 255), tint), s * 0.06f);
}

void Haptic(ImDrawList& l, ImVec2 c, float s, ImU32 tint, bool isOn) {
  l.AddRect(At(c, s, -0.16f, -0.36f), At(c, s, 0.16f, 0.36f), tint, s * 0.06f, 0, s * 0.07f);
  if (isOn) {
    // Mirrors the two vibration marks to the left and right of the phone; the outer ones are
    // shorter.
    for (const float side : {-1.0f, 1.0f}) {
      l.AddLine(At(c, s, side * 0.28f, -0.18f), At(c, s, side * 0.28f, 0.18f), tint, s * 0.06f);
      l.AddLine(At(c, s, side * 0.4f, -0.1f), At(c, s, side * 0.4f, 0.1f), tint, s * 0.06f);
    }
  } else {
    l.AddLine(At(c, s, -0.4f, 0.4f), At(c, s, 0.4f, -0.4f), tint, s * 0.08f);
  }
}

void Speaker(ImDrawList& l, ImVec2 c, float s, ImU32 tint, bool isOn) {
  const ImVec2 body[4] = {At(c, s, -0.36f, -0.12f), At(c, s, -0.18f, -0.12f),
                          At(c, s, -0.18f, 0.12f), At(c, s, -0.36f, 0.12f)};
  l.AddConvexPolyFilled(body, 4, tint);
  // Starts at -0.2 while the body ends at -0.18, so the overlap hides the seam.
  const ImVec2 cone[4] = {At(c, s, -0.2f, -0.12f), At(c, s, 0.04f, -0.34f), At(c, s, 0.04f, 0.34f),
                          At(c, s, -0.2f, 0.12f)};
  l.AddConvexPolyFilled(cone, 4, tint);
  if (isOn) {
    l.PathArcTo(At(c, s, 0.04f, 0.0f), s * 0.2f, -0.3f * kPi, 0.3f * kPi, 8);
    // Stroking also empties the path. Without this call here, the second arc would be joined to
    // the first.
    l.PathStroke(tint, 0, s * 0.06f);
    l.PathArcTo(At(c, s, 0.04f, 0.0f), s * 0.34f, -0.3f * kPi, 0.3f * kPi, 10);
    l.PathStroke(tint, 0, s * 0.06f);
  } else {
    l.AddLine(At(c, s, 0.14f, -0.14f), At(c, s, 0.4f, 0.14f), tint, s * 0.07f);
    l.AddLine(At(c, s, 0.14f, 0.14f), At(c, s, 0.4f, -0.14f), tint, s * 0.07f);
  }
}

void Finger(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  const ImU32 skin = WithAlpha(IM_COL32(255, 220, 180, 255), tint);
  const ImU32 edge = WithAlpha(IM_COL32(60, 40, 30, 255), tint);
  l.AddRectFilled(At(c, s, -0.1f, -0.45f), At(c, s, 0.1f, 0.1f), skin, s * 0.1f);
  l.AddRectFilled(At(c, s, -0.3f, -0.05f), At(c, s, 0.3f, 0.42f), skin, s * 0.14f);
  // Outlines come after both fills, otherwise the palm's fill would cover the lower part of the
  // finger's edge.
  l.AddRect(At(c, s, -0.1f, -0.45f), At(c, s, 0.1f, 0.1f), edge, s * 0.1f, 0, s * 0.04f);
  l.AddRect(At(c, s, -0.3f, -0.05f), At(c, s, 0.3f, 0.42f), edge, s * 0.14f, 0, s * 0.04f);
}

void Close(ImDrawList& l, ImVec2 c, float s, ImU32 tint) {
  l.AddLine(At(c, s, -0.26f, -0.26f), At(c, s, 0.26f, 0.26f), tint, s * 0.12f);
  l.AddLine(At(c, s, -0.26f, 0.26f), At(c, s, 0.26f, -0.26f), tint, s * 0.12f);
}

}  // namespace

// Names are compared exactly, including case. A new icon needs a branch here, and unknown names
// return before anything is added to the list.
bool DrawIcon(ImDrawList& list, std::string_view name, ImVec2 center, float size, ImU32 tint) {
  const float s = size;
  if (name == "money") {
    Bill(list, center, s, tint);
  } else if (name == "star") {
    // Halves the side because Star expects a radius.
    Star(list, center, s * 0.5f, tint);
  } else if (name == "timer") {
    Clock(list, center, s, tint);
  } else if (name == "settings") {
    Gear(list, center, s, tint);
  } else if (name == "tasks") {
    Tasks(list, center, s, tint);
  } else if (name == "speed") {
    Bolt(list, center, s, tint);
  } else if (name == "capacity") {
    Boxes(list, center, s, tint);
  } else if (name == "eat") {
    Burger(list, center, s, tint);
  } else if (name == "profit") {
    Bill(list, center, s, tint);
    // The label goes over the note's upper right and takes the full tint, while the note below
    // takes only its alpha.
    list.AddText(nullptr, s * 0.34f, At(center, s, 0.08f, -0.52f), tint, "x2");
  } else if (name == "haptic_on" || name == "haptic_off") {
    Haptic(list, center, s, tint, name == "haptic_on");
  } else if (name == "sound_on" || name == "sound_off") {
    Speaker(list, center, s, tint, name == "sound_on");
  } else if (name == "finger") {
    Finger(list, center, s, tint);
  } else if (name == "close") {
    Close(list, center, s, tint);
  } else {
    return false;
  }
  return true;
}

}  // namespace app::desktop
