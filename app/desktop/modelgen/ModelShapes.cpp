// Model building: boxes, cylinders, spheres and rings combined into the game's props.
#include "app/desktop/modelgen/ModelShapes.h"

#include <cmath>
#include <numbers>

namespace app::modelgen {
namespace {

using engine::Vec3;
using engine::Vec4;

// Turns a model name into a plain list of coloured triangles. BuildMesh hands an empty MeshData to
// a Builder, BuildInto picks the parts for the name, and each part ends in Builder::Triangle,
// which appends three vertices of its own with one shared normal, so faces are shaded flat. Parts
// are placed around a unit footprint centred on x = z = 0 with the floor at y = 0. A colour's
// fourth component says whether the part follows the object's colour or keeps its own.
constexpr float kPi = std::numbers::pi_v<float>;

// Colours of parts: shape-tinted with a brightness, or fixed.
Vec4 Tint(float brightness) {
  // An alpha of 1 lets the object's colour through, and equal channels only darken it: 0.7 gives a
  // darker shade of the same hue.
  return Vec4{brightness, brightness, brightness, 1.0f};
}
Vec4 Fixed(float r, float g, float b) {
  // An alpha of 0 keeps the part's own colour whatever the object's is.
  return Vec4{r, g, b, 0.0f};
}

// Appends to the caller's MeshData through a reference, so that data must outlive the builder.
// Parts may overlap freely, since nothing is merged or cut.
class Builder {
 public:
  explicit Builder(MeshData& out) : out_(out) {}

  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color) {
    // The normal follows the right-hand rule: corners must run counter-clockwise seen from
    // outside, or the face is lit as if turned inwards.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A cone's tip collapses some triangles to zero area; the upward fallback avoids dividing by
    // zero there.
    n = len > 0.0f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
    out_.vertices.push_back({a, n, color});
    out_.vertices.push_back({b, n, color});
    out_.vertices.push_back({c, n, color});
  }
  // The corners must go round the edge in order, because the quad is split along the diagonal from
  // a to c.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
  }

  // Axis-aligned box from its minimum to its maximum corner.
  void Box(Vec3 lo, Vec3 hi, Vec4 color) {
    // Corners 0 to 3 go round the low z face and 4 to 7 repeat them at high z, so p[i + 4] lies
    // straight across from p[i]. The face orders below rely on this numbering.
    const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Quad(p[0], p[3], p[2], p[1], color);  // -z
    Quad(p[4], p[5], p[6], p[7], color);  // +z
    Quad(p[0], p[4], p[7], p[3], color);  // -x
    Quad(p[1], p[2], p[6], p[5], color);  // +x
    Quad(p[3], p[7], p[6], p[2], color);  // +y
    Quad(p[0], p[1], p[5], p[4], color);  // -y
  }

  // Upright cylinder (or cone when the radii differ) standing at `base`.
  void Cylinder(Vec3 base, float radius, float height, Vec4 color, int segments = 14,
                float topRadius = -1.0f) {
    // Only a negative value means "same as the base", which leaves 0 free to ask for a pointed
    // cone.
    if (topRadius < 0.0f) topRadius = radius;
    const Vec3 top = base + Vec3{0.0f, height, 0.0f};
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      // In the last step i + 1 equals segments, so the angle reaches a full turn and the side
      // closes without a gap.
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec3 d0{std::cos(a0), 0.0f, std::sin(a0)};
      const Vec3 d1{std::cos(a1), 0.0f, std::sin(a1)};
      Quad(base + d0 * radius, top + d0 * topRadius, top + d1 * topRadius, base + d1 * radius,
           color);
      // The two caps list their rim points in opposite orders so that the top faces up and the
      // bottom faces down.
      Triangle(top, top + d1 * topRadius, top + d0 * topRadius, color);
      Triangle(base, base + d0 * radius, base + d1 * radius, color);
    }
  }

  // Ellipsoid centred at `center` with the given radii.
  void Sphere(Vec3 center, Vec3 radii, Vec4 color, int rings = 7, int segments = 12) {
    // Row r runs from the top pole (0) to the bottom pole (rings), and s goes round the vertical
    // axis. The radii scale each axis separately, which is how flattened shapes are made.
    auto point = [&](int r, int s) {
      const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
      const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 d{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      return center + d * radii;
    };
    for (int r = 0; r < rings; ++r) {
      for (int s = 0; s < segments; ++s) {
        const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                   d = point(r + 1, s);
        // At a pole two corners of the quad meet, so one triangle is enough. With 7 rings and 12
        // segments, each segment has 1 + 5 * 2 + 1 = 12 triangles, 144 in all.
        if (r == 0) {
          Triangle(a, c, d, color);
        } else if (r == rings - 1) {
          Triangle(a, b, d, color);
        } else {
          Quad(a, b, c, d, color);
        }
      }
    }
  }

  // Flat annulus on the plane y = height.
  void Ring(float inner, float outer, float height, Vec4 color, int segments = 32) {
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec3 d0{std::cos(a0), 0.0f, std::sin(a0)};
      const Vec3 d1{std::cos(a1), 0.0f, std::sin(a1)};
      const Vec3 up{0.0f, height, 0.0f};
      // This corner order faces up; no underside is made.
      Quad(up + d0 * inner, up + d1 * inner, up + d1 * outer, up + d0 * outer, color);
    }
  }

 private:
  MeshData& out_;
};

// People stand in their unit box facing +z: legs, body, arms, head. The cook wears a white coat,
// a red apron and a chef's hat; waiters a vest in their own colour, a white shirt and a bow tie.
void Person(Builder& b, std::string_view kind) {
  const bool isCook = kind == "cook", isWaiter = kind == "waiter";
  const Vec4 skin = Fixed(1.0f, 0.8f, 0.62f);
  const Vec4 trousers = Fixed(0.22f, 0.24f, 0.32f);
  const Vec4 shirt = isCook ? Fixed(0.97f, 0.97f, 0.97f) : Tint(1.0f);
  // The lower crown leaves room for the hat, whose top ends at 0.78 + 0.1 + 0.1 = 0.98, still
  // inside the unit box.
  const float top = isCook ? 0.78f : 0.9f;  // the head's crown; the cook's hat sits above
  const float neck = isCook ? 0.56f : 0.62f;
  b.Box({-0.26f, 0, -0.12f}, {-0.04f, 0.3f, 0.12f}, trousers);
  b.Box({0.04f, 0, -0.12f}, {0.26f, 0.3f, 0.12f}, trousers);
  b.Box({-0.27f, 0, -0.1f}, {-0.03f, 0.05f, 0.2f}, Fixed(0.15f, 0.12f, 0.1f));
  b.Box({0.03f, 0, -0.1f}, {0.27f, 0.05f, 0.2f}, Fixed(0.15f, 0.12f, 0.1f));
  // Starts 0.02 below the top of the legs, so no gap shows, and widens towards the shoulders.
  b.Cylinder({0, 0.28f, 0}, 0.3f, neck - 0.28f, isWaiter ? Fixed(0.97f, 0.97f, 0.97f) : shirt, 12,
             0.36f);
  if (isWaiter) {
    // The vest is open at the front over the shirt.
    b.Box({-0.37f, 0.3f, -0.32f}, {0.37f, neck - 0.02f, 0.18f}, Tint(1.0f));
    b.Box({-0.08f, neck - 0.07f, 0.3f}, {0.08f, neck - 0.02f, 0.36f}, Fixed(0.85f, 0.15f, 0.2f));
  }
  if (isCook) {
    b.Box({-0.27f, 0.2f, 0.22f}, {0.27f, neck - 0.04f, 0.34f}, Fixed(0.92f, 0.25f, 0.2f));
  }
  // Arms at the sides.
  for (const float x : {-0.44f, 0.36f}) {
    // Here x is the arm's lower edge, so -0.44 and 0.36 give mirrored arms. With the neck at 0.62
    // the sleeve spans 0.3 to 0.6 and the hand hangs from 0.3 to 0.24.
    b.Box({x, neck - 0.32f, -0.09f}, {x + 0.08f, neck - 0.02f, 0.09f}, shirt);
    b.Box({x, neck - 0.38f, -0.07f}, {x + 0.08f, neck - 0.32f, 0.07f}, skin);
  }
  // The head fills the space from neck to crown: (0.9 - 0.62) / 2 gives a radius of 0.14 and a
  // centre at 0.76.
  const float headRadius = (top - neck) * 0.5f;
  const float headY = neck + headRadius;
  b.Sphere({0, headY, 0}, Vec3{0.28f, headRadius, 0.28f}, skin, 6, 12);
  b.Box({-0.12f, headY, 0.25f}, {-0.05f, headY + 0.05f, 0.29f}, Fixed(0.12f, 0.12f, 0.16f));
  b.Box({0.05f, headY, 0.25f}, {0.12f, headY + 0.05f, 0.29f}, Fixed(0.12f, 0.12f, 0.16f));
  if (isCook) {
    b.Cylinder({0, top - 0.04f, 0}, 0.24f, 0.1f, Fixed(1.0f, 1.0f, 1.0f), 12);
    b.Sphere({0, top + 0.1f, 0}, Vec3{0.3f, 0.1f, 0.3f}, Fixed(1.0f, 1.0f, 1.0f), 5, 12);
  } else {
    // Slightly wider than the head but moved back, so its front reaches z = 0.26 and the eyes,
    // which reach 0.29, stay in view.
    b.Sphere({0, headY + headRadius * 0.35f, -0.03f}, Vec3{0.29f, headRadius * 0.7f, 0.29f},
             isWaiter ? Fixed(0.2f, 0.14f, 0.1f) : Fixed(0.35f, 0.22f, 0.12f), 4, 12);
  }
}

// The food machines face -z (the dining room) with their food on display on top.
void Machine(Builder& b, std::string_view kind) {
  const Vec4 steel = Fixed(0.78f, 0.8f, 0.84f);
  const Vec4 dark = Fixed(0.2f, 0.21f, 0.25f);
  b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.72f, 0.5f}, Tint(1.0f));
  // Stands 0.02 in front of the body, as the white panel does, so the front faces do not share a
  // plane and flicker.
  b.Box({-0.5f, 0.0f, -0.52f}, {0.5f, 0.08f, 0.5f}, dark);
  b.Box({-0.46f, 0.72f, -0.46f}, {0.46f, 0.78f, 0.46f}, steel);
  b.Box({-0.3f, 0.25f, -0.52f}, {0.3f, 0.55f, -0.5f}, Fixed(1.0f, 1.0f, 1.0f));
  // Display parts start at 0.78, the top of the steel plate. The plain "machine" matches no branch
  // and keeps an empty top.
  if (kind == "grill") {
    b.Box({-0.42f, 0.78f, -0.4f}, {0.42f, 0.8f, 0.3f}, dark);
    for (const float x : {-0.26f, 0.0f, 0.26f}) {
      b.Cylinder({x, 0.8f, -0.05f}, 0.1f, 0.04f, Fixed(0.45f, 0.25f, 0.12f), 10);
    }
    b.Box({-0.5f, 0.78f, 0.32f}, {0.5f, 1.0f, 0.5f}, steel);
  } else if (kind == "fryer") {
    for (const float x : {-0.22f, 0.22f}) {
      b.Box({x - 0.17f, 0.78f, -0.3f}, {x + 0.17f, 0.84f, 0.2f}, dark);
      // Inset by 0.03 on the sides and higher than the dark basket, which leaves a rim around the
      // food.
      b.Box({x - 0.14f, 0.84f, -0.26f}, {x + 0.14f, 0.9f, 0.16f}, Fixed(1.0f, 0.82f, 0.3f));
    }
    b.Box({-0.06f, 0.78f, 0.3f}, {0.06f, 1.0f, 0.38f}, steel);
  } else if (kind == "dispenser") {
    b.Box({-0.46f, 0.78f, 0.05f}, {0.46f, 1.0f, 0.46f}, Tint(1.0f));
    b.Box({-0.46f, 0.86f, -0.0f}, {0.46f, 0.92f, 0.05f}, Fixed(1.0f, 1.0f, 1.0f));
    for (const float x : {-0.28f, 0.0f, 0.28f}) {
      b.Box({x - 0.05f, 0.86f, -0.08f}, {x + 0.05f, 0.92f, 0.05f}, dark);
    }
    b.Box({-0.4f, 0.78f, -0.3f}, {0.4f, 0.8f, -0.06f}, dark);
  }
}

// Names are compared exactly, and the first match adds its parts.
void BuildInto(std::string_view name, Builder& b) {
  const Vec4 body = Tint(1.0f);
  const Vec4 dark = Tint(0.7f);
  if (name == "cylinder") {
    b.Cylinder({0, 0, 0}, 0.5f, 1.0f, body, 20);
  } else if (name == "sphere") {
    b.Sphere({0, 0.5f, 0}, Vec3{0.5f}, body, 9, 16);
  } else if (name == "capsule") {
    // The middle spans 0.25 to 0.75 and each ellipsoid adds 0.25 beyond it, for a total height of
    // 1.
    b.Cylinder({0, 0.25f, 0}, 0.5f, 0.5f, body, 16);
    b.Sphere({0, 0.75f, 0}, Vec3{0.5f, 0.25f, 0.5f}, body);
    b.Sphere({0, 0.25f, 0}, Vec3{0.5f, 0.25f, 0.5f}, body);
  } else if (name == "plane") {
    b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, body);
  } else if (name == "ring") {
    b.Ring(0.4f, 0.5f, 0.5f, body, 40);
  } else if (name == "burger") {
    // Only the upper part of this ellipsoid shows; the rest is sunk into the layers below, which
    // stack from 0 to 0.46.
    b.Sphere({0, 0.62f, 0}, Vec3{0.5f, 0.38f, 0.5f}, body);
    b.Cylinder({0, 0.38f, 0}, 0.52f, 0.08f, Fixed(0.35f, 0.75f, 0.25f), 14);
    b.Cylinder({0, 0.22f, 0}, 0.5f, 0.16f, Fixed(0.45f, 0.25f, 0.12f), 14);
    b.Cylinder({0, 0, 0}, 0.48f, 0.22f, body, 14);
  } else if (name == "fries") {
    b.Cylinder({0, 0, 0}, 0.42f, 0.6f, Fixed(0.9f, 0.2f, 0.18f), 10, 0.5f);
    // Five sticks 0.12 apart, alternating in depth and cycling through tops of 1.0, 0.96 and 0.92
    // so they look uneven. They start at 0.5, below the carton's rim at 0.6.
    for (int i = 0; i < 5; ++i) {
      const float x = -0.24f + 0.12f * static_cast<float>(i);
      b.Box({x - 0.05f, 0.5f, -0.05f + 0.06f * static_cast<float>(i % 2)},
            {x + 0.05f, 1.0f - 0.04f * static_cast<float>(i % 3),
             0.05f + 0.06f * static_cast<float>(i % 2)},
            body);
    }
  } else if (name == "coke") {
    b.Cylinder({0, 0, 0}, 0.42f, 0.85f, body, 12, 0.48f);
    b.Cylinder({0, 0.85f, 0}, 0.5f, 0.06f, Fixed(0.95f, 0.95f, 0.95f), 12);
    b.Cylinder({0.1f, 0.9f, 0}, 0.05f, 0.1f, Fixed(0.95f, 0.95f, 0.95f), 6);
  } else if (name == "bill") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, body);
    // Rises 0.02 above the bill so that it does not share a plane with the top face.
    b.Box({-0.15f, 1.0f, -0.2f}, {0.15f, 1.02f, 0.2f}, Tint(0.75f));
  } else if (name == "trash") {
    b.Sphere({-0.15f, 0.35f, 0}, Vec3{0.35f}, body, 5, 7);
    b.Sphere({0.2f, 0.3f, 0.1f}, Vec3{0.3f}, dark, 5, 7);
  } else if (name == "box_package") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.92f, 0.5f}, body);
    b.Box({-0.5f, 0.92f, -0.08f}, {0.5f, 1.0f, 0.08f}, Tint(0.75f));
  } else if (name == "chair") {
    b.Box({-0.5f, 0.42f, -0.5f}, {0.5f, 0.52f, 0.5f}, body);
    // The back is on the -z side, so a sitter faces +z like the people.
    b.Box({-0.5f, 0.52f, -0.5f}, {0.5f, 1.0f, -0.38f}, body);
    for (float x : {-0.42f, 0.42f}) {
      for (float z : {-0.42f, 0.42f})
        b.Box({x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 0.42f, z + 0.06f}, dark);
    }
  } else if (name == "table") {
    b.Box({-0.5f, 0.88f, -0.5f}, {0.5f, 1.0f, 0.5f}, body);
    b.Cylinder({0, 0, 0}, 0.08f, 0.88f, dark, 8);
    b.Cylinder({0, 0, 0}, 0.3f, 0.05f, dark, 10);
  } else if (name == "person" || name == "cook" || name == "waiter") {
    Person(b, name);
  } else if (name == "car") {
    b.Box({-0.5f, 0.15f, -0.5f}, {0.5f, 0.55f, 0.5f}, body);
    b.Box({-0.42f, 0.55f, -0.25f}, {0.42f, 0.9f, 0.25f}, Fixed(0.7f, 0.85f, 0.95f));
    // As with the arms, x and z are lower edges: wheels 0.08 wide end flush with the body at -0.5
    // and 0.5.
    for (float x : {-0.5f, 0.42f}) {
      for (float z : {-0.35f, 0.25f}) {
        b.Box({x, 0, z}, {x + 0.08f, 0.28f, z + 0.1f}, Fixed(0.12f, 0.12f, 0.14f));
      }
    }
  } else if (name == "scooter") {
    // Faces +z: a rounded body, the seat, the steering column, two wheels seen edge-on.
    b.Box({-0.22f, 0.18f, -0.4f}, {0.22f, 0.42f, 0.3f}, body);
    b.Box({-0.2f, 0.42f, -0.36f}, {0.2f, 0.5f, -0.02f}, Fixed(0.15f, 0.15f, 0.18f));
    b.Box({-0.24f, 0.5f, -0.5f}, {0.24f, 0.78f, -0.18f}, Tint(0.8f));
    b.Box({-0.05f, 0.42f, 0.22f}, {0.05f, 0.95f, 0.32f}, dark);
    b.Box({-0.26f, 0.9f, 0.22f}, {0.26f, 0.96f, 0.3f}, Fixed(0.15f, 0.15f, 0.18f));
    for (const float z : {-0.32f, 0.32f}) {
      b.Box({-0.07f, 0.0f, z - 0.16f}, {0.07f, 0.32f, z + 0.16f}, Fixed(0.12f, 0.12f, 0.14f));
      // Wider than the wheel by 0.01 on each side, so the hub shows on both.
      b.Box({-0.08f, 0.12f, z - 0.06f}, {0.08f, 0.2f, z + 0.06f}, Fixed(0.7f, 0.72f, 0.76f));
    }
  } else if (name == "arrow") {
    // A top radius of 0 makes the tip, so the arrow points up.
    b.Cylinder({0, 0.45f, 0}, 0.5f, 0.55f, body, 12, 0.0f);
    b.Cylinder({0, 0, 0}, 0.2f, 0.45f, body, 10);
  } else if (name == "fence") {
    b.Box({-0.5f, 0.55f, -0.5f}, {0.5f, 0.7f, 0.5f}, body);
    b.Box({-0.5f, 0.25f, -0.5f}, {0.5f, 0.4f, 0.5f}, body);
    for (int i = 0; i <= 4; ++i) {
      // Posts stand at -0.5, -0.25, 0, 0.25 and 0.5; the outer two reach 0.03 past the unit box.
      const float x = -0.5f + 0.25f * static_cast<float>(i);
      b.Box({x - 0.03f, 0, -0.5f}, {x + 0.03f, 1.0f, 0.5f}, dark);
    }
  } else if (name == "tree") {
    b.Cylinder({0, 0, 0}, 0.1f, 0.4f, Fixed(0.5f, 0.33f, 0.2f), 8);
    // Starts below the trunk's top at 0.4 to hide the joint.
    b.Cylinder({0, 0.3f, 0}, 0.5f, 0.7f, body, 9, 0.0f);
  } else if (name == "counter") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.9f, 0.5f}, body);
    b.Box({-0.52f, 0.9f, -0.52f}, {0.52f, 1.0f, 0.52f}, Fixed(0.95f, 0.95f, 0.92f));
  } else if (name == "machine" || name == "grill" || name == "fryer" || name == "dispenser") {
    Machine(b, name);
  } else if (name == "pickup") {
    // A gift box on a glowing disc: timed power-ups lying on the floor.
    b.Cylinder({0, 0, 0}, 0.5f, 0.06f, Fixed(1.0f, 0.95f, 0.55f), 20);
    b.Box({-0.32f, 0.06f, -0.32f}, {0.32f, 0.66f, 0.32f}, body);
    b.Box({-0.36f, 0.62f, -0.36f}, {0.36f, 0.76f, 0.36f}, body);
    // The ribbons are wider than the box (0.34 against 0.32) but narrower than the lid (0.36), and
    // show above it by 0.02.
    b.Box({-0.07f, 0.06f, -0.34f}, {0.07f, 0.78f, 0.34f}, Fixed(1.0f, 0.9f, 0.3f));
    b.Box({-0.34f, 0.06f, -0.07f}, {0.34f, 0.78f, 0.07f}, Fixed(1.0f, 0.9f, 0.3f));
    b.Sphere({-0.1f, 0.86f, 0}, Vec3{0.12f, 0.1f, 0.08f}, Fixed(1.0f, 0.9f, 0.3f), 4, 8);
    b.Sphere({0.1f, 0.86f, 0}, Vec3{0.12f, 0.1f, 0.08f}, Fixed(1.0f, 0.9f, 0.3f), 4, 8);
  } else if (name == "sign") {
    b.Box({-0.05f, 0, -0.05f}, {0.05f, 0.5f, 0.05f}, Fixed(0.4f, 0.4f, 0.42f));
    b.Box({-0.5f, 0.5f, -0.08f}, {0.5f, 1.0f, 0.08f}, body);
  } else {
    // Reached by "box" and by any unknown name, so a misspelt name gives a box instead of an
    // error.
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, body);
  }
}

}  // namespace

MeshData BuildMesh(std::string_view name) {
  MeshData data;
  Builder b(data);
  BuildInto(name, b);
  return data;
}

const std::vector<std::string_view>& MeshNames() {
  // Built once on first use, so the returned reference stays valid. A shape added to BuildInto
  // must be listed here too, or make_models writes no file for it.
  static const std::vector<std::string_view> names = {
      "box",     "cylinder", "sphere", "capsule",     "plane",   "ring",    "burger", "fries",
      "coke",    "bill",     "trash",  "box_package", "chair",   "table",   "person", "car",
      "scooter", "arrow",    "fence",  "tree",        "counter", "machine", "sign",   "cook",
      "waiter",  "grill",    "fryer",  "dispenser",   "pickup"};
  return names;
}

}  // namespace app::modelgen
