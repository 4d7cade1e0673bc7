// The game's low-poly models as code: boxes, cylinders, spheres and rings combined into props,
// written out as the glTF files under assets/models by make_models.
#pragma once

#include <string_view>
#include <vector>

#include "app/desktop/ModelLibrary.h"

namespace app::modelgen {

using desktop::MeshData;
using desktop::MeshVertex;

// The model of a name; unknown names get the box.
MeshData BuildMesh(std::string_view name);
// Every name BuildMesh knows: one file each.
const std::vector<std::string_view>& MeshNames();

}  // namespace app::modelgen
