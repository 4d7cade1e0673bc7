// The game's models: glTF files under assets/models, one per Shape mesh name, loaded at start.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace app::desktop {

// One vertex: position, normal, and a colour. The shader blends between the colour itself
// (weight 0, fixed parts such as tyres or a face) and the colour times the Shape's colour
// (weight 1, the parts that take the object's palette). In the files the weight is COLOR_0's
// alpha.
struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec4 color;  // rgb, w = weight of the Shape colour [Limit: 0..1]
};

// Triangles of one mesh. Models span x and z in [-0.5, 0.5] and y in [0, 1], so a Shape's size
// scales them and they stand on their object's origin.
struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
};

class ModelLibrary {
 public:
  // The shipped models' folder: $RESTAURANT_ASSETS/models, else beside the scene file.
  static std::string DefaultFolder();

  // Reads every .gltf file of `folder`, named by its file name without the extension. False
  // with a message naming the file when one cannot be read; the others stay loaded.
  bool LoadFolder(const std::string& folder, std::string& error);
  // Reads one file: its meshes' triangles (POSITION, NORMAL, COLOR_0), node transforms applied.
  static bool LoadFile(const std::string& path, MeshData& out, std::string& error);

  const MeshData* Find(std::string_view name) const;
  const std::unordered_map<std::string, MeshData>& models() const { return models_; }

 private:
  std::unordered_map<std::string, MeshData> models_;
};

}  // namespace app::desktop
