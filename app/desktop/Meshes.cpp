// Mesh building: boxes, cylinders, spheres and rings combined into the game's props.
#include "app/desktop/Meshes.h"

#include <cmath>
#include <numbers>

namespace app::desktop {
namespace {

using engine::Vec3;
using engine::Vec4;

// Builds the game's props as plain triangle lists. BuildMesh creates an empty MeshData, wraps it
// in a Builder and lets BuildInto choose the parts by name; every part ends in Builder::Triangle,
// which appends to the shared vertex list. Props stand on or near y = 0 and fit roughly into a
// unit cube centred on x and z, so new parts should keep to that scale. Corner order matters
// throughout, because the normals are computed from it.
constexpr float kPi = std::numbers::pi_v<float>;

// Colours of parts: shape-tinted with a brightness, or fixed.
Vec4 Tint(float brightness) {
  return Vec4{brightness, brightness, brightness, 1.0f};
}
// The fourth component is not opacity here: 1 marks a part that takes the shape's tint, 0 one that
// keeps its own colour.
Vec4 Fixed(float r, float g, float b) {
  return Vec4{r, g, b, 0.0f};
}

// Appends parts to a MeshData it does not own, so that object must outlive the builder. Parts may
// overlap; nothing is merged or removed.
class Builder {
 public:
  explicit Builder(MeshData& out) : out_(out) {}

  // Corners must run counter-clockwise seen from outside, since the cross product then points
  // outwards. Each triangle gets its own three vertices, so faces are shaded flat and no vertices
  // are shared.
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has a zero cross product, and dividing by its length would give
    // invalid normals. Cones produce such triangles at their tip, so they get an upward normal
    // instead.
    n = len > 0.0f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
    out_.vertices.push_back({a, n, color});
    out_.vertices.push_back({b, n, color});
    out_.vertices.push_back({c, n, color});
  }
  // Splits along the a-c diagonal. The corners must go round the edge in order, counter-clockwise
  // from outside.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
  }

  // Axis-aligned box from its minimum to its maximum corner.
  void Box(Vec3 lo, Vec3 hi, Vec4 color) {
    // Corners 0 to 3 go round the low z side and 4 to 7 repeat them at high z. The faces below
    // rely on this numbering to point outwards. One box adds 12 triangles, or 36 vertices.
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
    // A negative value means "same as the base". Zero is a real radius and makes a pointed cone,
    // so it must not be treated as unset.
    if (topRadius < 0.0f) topRadius = radius;
    const Vec3 top = base + Vec3{0.0f, height, 0.0f};
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec3 d0{std::cos(a0), 0.0f, std::sin(a0)};
      const Vec3 d1{std::cos(a1), 0.0f, std::sin(a1)};
      Quad(base + d0 * radius, top + d0 * topRadius, top + d1 * topRadius, base + d1 * radius,
           color);
      // The caps run in opposite directions, so the top one faces up and the bottom one down. Each
      // segment adds four triangles, 56 in all for the default 14.
      Triangle(top, top + d1 * topRadius, top + d0 * topRadius, color);
      Triangle(base, base + d0 * radius, base + d1 * radius, color);
    }
  }

  // Ellipsoid centred at `center` with the given radii.
  void Sphere(Vec3 center, Vec3 radii, Vec4 color, int rings = 7, int segments = 12) {
    // Ring r runs from the top pole (0) to the bottom pole (rings), and s goes round the y axis.
    // The radii scale each axis separately; normals stay right for flattened shapes because
    // Triangle derives them from the finished corners.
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
        // At the top pole a and b coincide, and at the bottom c and d do, so one triangle per
        // segment is enough there. The defaults give 12 + 5 * 24 + 12 = 144 triangles.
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
      // Only the upward side is built, and the ring has no thickness.
      Quad(up + d0 * inner, up + d1 * inner, up + d1 * outer, up + d0 * outer, color);
    }
  }

 private:
  MeshData& out_;
};

// Parts in body or dark follow the shape's tint, those made with Fixed do not. Sizes are fractions
// of the unit cube.
void BuildInto(std::string_view name, Builder& b) {
  const Vec4 body = Tint(1.0f);
  const Vec4 dark = Tint(0.7f);
  if (name == "cylinder") {
    b.Cylinder({0, 0, 0}, 0.5f, 1.0f, body, 20);
  } else if (name == "sphere") {
    b.Sphere({0, 0.5f, 0}, Vec3{0.5f}, body, 9, 16);
  } else if (name == "capsule") {
    // The ellipsoids are centred on the cylinder's ends and reach 0.25 beyond them, so the capsule
    // spans y from 0 to 1.
    b.Cylinder({0, 0.25f, 0}, 0.5f, 0.5f, body, 16);
    b.Sphere({0, 0.75f, 0}, Vec3{0.5f, 0.25f, 0.5f}, body);
    b.Sphere({0, 0.25f, 0}, Vec3{0.5f, 0.25f, 0.5f}, body);
  } else if (name == "plane") {
    b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, body);
  } else if (name == "ring") {
    b.Ring(0.4f, 0.5f, 0.5f, body, 40);
  } else if (name == "burger") {
    // The top bun is a whole ellipsoid from y 0.24 to 1; its lower part is hidden inside the
    // layers below.
    b.Sphere({0, 0.62f, 0}, Vec3{0.5f, 0.38f, 0.5f}, body);
    b.Cylinder({0, 0.38f, 0}, 0.52f, 0.08f, Fixed(0.35f, 0.75f, 0.25f), 14);
    b.Cylinder({0, 0.22f, 0}, 0.5f, 0.16f, Fixed(0.45f, 0.25f, 0.12f), 14);
    b.Cylinder({0, 0, 0}, 0.48f, 0.22f, body, 14);
  } else if (name == "fries") {
    b.Cylinder({0, 0, 0}, 0.42f, 0.6f, Fixed(0.9f, 0.2f, 0.18f), 10, 0.5f);
    for (int i = 0; i < 5; ++i) {
      const float x = -0.24f + 0.12f * static_cast<float>(i);
      // Sticks start at 0.5, below the carton's rim at 0.6, so no gap shows. The remainders vary
      // them: tops at 1.0, 0.96, 0.92, 1.0 and 0.96, with every second stick moved 0.06 along z.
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
    // Rises 0.02 above the note's top, so the strip does not lie in the same plane as that face.
    b.Box({-0.15f, 1.0f, -0.2f}, {0.15f, 1.02f, 0.2f}, Tint(0.75f));
  } else if (name == "trash") {
    b.Sphere({-0.15f, 0.35f, 0}, Vec3{0.35f}, body, 5, 7);
    b.Sphere({0.2f, 0.3f, 0.1f}, Vec3{0.3f}, dark, 5, 7);
  } else if (name == "box_package") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.92f, 0.5f}, body);
    b.Box({-0.5f, 0.92f, -0.08f}, {0.5f, 1.0f, 0.08f}, Tint(0.75f));
  } else if (name == "chair") {
    b.Box({-0.5f, 0.42f, -0.5f}, {0.5f, 0.52f, 0.5f}, body);
    // The backrest is on the -z side, so the chair faces +z.
    b.Box({-0.5f, 0.52f, -0.5f}, {0.5f, 1.0f, -0.38f}, body);
    for (float x : {-0.42f, 0.42f}) {
      for (float z : {-0.42f, 0.42f})
        b.Box({x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 0.42f, z + 0.06f}, dark);
    }
  } else if (name == "table") {
    b.Box({-0.5f, 0.88f, -0.5f}, {0.5f, 1.0f, 0.5f}, body);
    b.Cylinder({0, 0, 0}, 0.08f, 0.88f, dark, 8);
    b.Cylinder({0, 0, 0}, 0.3f, 0.05f, dark, 10);
  } else if (name == "person") {
    b.Cylinder({0, 0, 0}, 0.36f, 0.62f, body, 12, 0.46f);
    b.Sphere({0, 0.64f, 0}, Vec3{0.46f, 0.1f, 0.46f}, body, 4, 12);
    b.Sphere({0, 0.82f, 0}, Vec3{0.3f, 0.17f, 0.3f}, Fixed(1.0f, 0.82f, 0.66f), 6, 12);
    // The eyes reach z = 0.31, just past the head's radius of 0.3, which makes them visible and
    // makes +z the front.
    b.Box({-0.12f, 0.82f, 0.26f}, {-0.05f, 0.88f, 0.31f}, Fixed(0.15f, 0.15f, 0.2f));
    b.Box({0.05f, 0.82f, 0.26f}, {0.12f, 0.88f, 0.31f}, Fixed(0.15f, 0.15f, 0.2f));
  } else if (name == "car") {
    b.Box({-0.5f, 0.15f, -0.5f}, {0.5f, 0.55f, 0.5f}, body);
    b.Box({-0.42f, 0.55f, -0.25f}, {0.42f, 0.9f, 0.25f}, Fixed(0.7f, 0.85f, 0.95f));
    // These are the wheels' lower edges, not their centres, hence the uneven pairs: adding 0.08 to
    // x gives -0.5 to -0.42 and 0.42 to 0.5.
    for (float x : {-0.5f, 0.42f}) {
      for (float z : {-0.35f, 0.25f}) {
        b.Box({x, 0, z}, {x + 0.08f, 0.28f, z + 0.1f}, Fixed(0.12f, 0.12f, 0.14f));
      }
    }
  } else if (name == "scooter") {
    b.Box({-0.3f, 0.2f, -0.5f}, {0.3f, 0.45f, 0.4f}, body);
    b.Box({-0.25f, 0.45f, -0.45f}, {0.25f, 0.75f, -0.05f}, Tint(0.8f));
    b.Box({-0.06f, 0.45f, 0.3f}, {0.06f, 1.0f, 0.42f}, dark);
    b.Cylinder({0, 0, -0.4f}, 0.2f, 0.2f, Fixed(0.12f, 0.12f, 0.14f), 10);
    b.Cylinder({0, 0, 0.4f}, 0.2f, 0.2f, Fixed(0.12f, 0.12f, 0.14f), 10);
  } else if (name == "arrow") {
    // The explicit top radius of 0 closes the cone to a tip at y = 1, so the arrow points up.
    b.Cylinder({0, 0.45f, 0}, 0.5f, 0.55f, body, 12, 0.0f);
    b.Cylinder({0, 0, 0}, 0.2f, 0.45f, body, 10);
  } else if (name == "fence") {
    b.Box({-0.5f, 0.55f, -0.5f}, {0.5f, 0.7f, 0.5f}, body);
    b.Box({-0.5f, 0.25f, -0.5f}, {0.5f, 0.4f, 0.5f}, body);
    // Runs to 4 inclusive, giving five posts from x = -0.5 to 0.5, with one at each end.
    for (int i = 0; i <= 4; ++i) {
      const float x = -0.5f + 0.25f * static_cast<float>(i);
      b.Box({x - 0.03f, 0, -0.5f}, {x + 0.03f, 1.0f, 0.5f}, dark);
    }
  } else if (name == "tree") {
    b.Cylinder({0, 0, 0}, 0.1f, 0.4f, Fixed(0.5f, 0.33f, 0.2f), 8);
    // The crown starts at 0.3, below the trunk's top at 0.4, so the two parts overlap.
    b.Cylinder({0, 0.3f, 0}, 0.5f, 0.7f, body, 9, 0.0f);
  } else if (name == "counter") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.9f, 0.5f}, body);
    b.Box({-0.52f, 0.9f, -0.52f}, {0.52f, 1.0f, 0.52f}, Fixed(0.95f, 0.95f, 0.92f));
  } else if (name == "machine") {
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 0.8f, 0.5f}, body);
    b.Box({-0.4f, 0.8f, -0.4f}, {0.4f, 1.0f, 0.4f}, Fixed(0.75f, 0.78f, 0.8f));
    b.Box({-0.3f, 0.3f, 0.5f}, {0.3f, 0.6f, 0.52f}, Fixed(0.2f, 0.22f, 0.26f));
  } else if (name == "sign") {
    b.Box({-0.05f, 0, -0.05f}, {0.05f, 0.5f, 0.05f}, Fixed(0.4f, 0.4f, 0.42f));
    b.Box({-0.5f, 0.5f, -0.08f}, {0.5f, 1.0f, 0.08f}, body);
  } else {
    // Serves "box" as well as any name without a branch, so a misspelt name shows up as a plain
    // box rather than an empty mesh.
    b.Box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, body);
  }
}

}  // namespace

// Builds the mesh afresh on each call, so callers that need a shape often should keep the result.
MeshData BuildMesh(std::string_view name) {
  MeshData data;
  Builder b(data);
  BuildInto(name, b);
  return data;
}

const std::vector<std::string_view>& MeshNames() {
  // Kept by hand next to BuildInto: a new shape needs both a branch there and an entry here. The
  // list is built once, on first use, and its views point to string literals, so the returned
  // reference stays valid while the program runs.
  static const std::vector<std::string_view> names = {
      "box",     "cylinder", "sphere", "capsule",     "plane",   "ring",    "burger", "fries",
      "coke",    "bill",     "trash",  "box_package", "chair",   "table",   "person", "car",
      "scooter", "arrow",    "fence",  "tree",        "counter", "machine", "sign"};
  return names;
}

}  // namespace app::desktop
