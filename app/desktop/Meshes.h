// Low-poly meshes made in code for every Shape mesh name, in a unit box standing on the origin.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app::desktop {

// One vertex: position, normal, and a colour. The shader blends between the colour itself
// (weight 0, fixed parts such as tyres or a face) and the colour times the Shape's colour
// (weight 1, the parts that take the object's palette).
struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec4 color;  // rgb, w = weight of the Shape colour [Limit: 0..1]
};

// Triangles of one mesh. Meshes span x and z in [-0.5, 0.5] and y in [0, 1], so a Shape's size
// scales them and they stand on their object's origin.
struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
};

// The mesh of a Shape mesh name; unknown names get the box.
MeshData BuildMesh(std::string_view name);
// The names BuildMesh knows, so the renderer can build them all at start-up.
const std::vector<std::string_view>& MeshNames();

}  // namespace app::desktop
