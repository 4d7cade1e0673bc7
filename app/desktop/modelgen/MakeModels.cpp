// make_models: writes every model of ModelShapes as a glTF file (one mesh, embedded buffer):
// make_models FOLDER. The files are the game's data; a designer may replace any of them.
#include <tiny_gltf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/desktop/modelgen/ModelShapes.h"

namespace {

using app::modelgen::MeshData;

// Appends `count` floats to the buffer and an accessor of `type` over them.
int AddAccessor(tinygltf::Model& model, const std::vector<float>& values, int type,
                std::size_t count, bool withBounds) {
  // The vertex attributes share buffer 0: each call appends its floats at the end and describes
  // them with one view and one accessor. For a box of 36 vertices the positions take bytes 0 to
  // 431, the normals start at 432 and the colours at 864.
  tinygltf::Buffer& buffer = model.buffers[0];
  const std::size_t offset = buffer.data.size();
  buffer.data.resize(offset + values.size() * sizeof(float));
  std::memcpy(buffer.data.data() + offset, values.data(), values.size() * sizeof(float));
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = offset;
  view.byteLength = values.size() * sizeof(float);
  view.target = TINYGLTF_TARGET_ARRAY_BUFFER;
  model.bufferViews.push_back(view);
  tinygltf::Accessor accessor;
  accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = count;
  accessor.type = type;
  // glTF requires bounds on the POSITION accessor. The loop reads three floats per vertex, so it
  // suits VEC3 data only.
  if (withBounds) {
    accessor.minValues = {1e9, 1e9, 1e9};
    accessor.maxValues = {-1e9, -1e9, -1e9};
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t k = 0; k < 3; ++k) {
        const double v = values[i * 3 + k];
        accessor.minValues[k] = std::min(accessor.minValues[k], v);
        accessor.maxValues[k] = std::max(accessor.maxValues[k], v);
      }
    }
  }
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

// Splits the vertices into one array per attribute, then links primitive, mesh, node and scene by
// index. The result is false when the writer reports failure.
bool Write(const MeshData& data, const std::string& name, const std::string& path) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Burger Rush make_models";
  model.buffers.emplace_back();
  std::vector<float> positions, normals, colors;
  for (const auto& v : data.vertices) {
    positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
    normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
    colors.insert(colors.end(), {v.color.x, v.color.y, v.color.z, v.color.w});
  }
  const std::size_t n = data.vertices.size();
  tinygltf::Primitive prim;
  prim.mode = TINYGLTF_MODE_TRIANGLES;
  prim.attributes["POSITION"] = AddAccessor(model, positions, TINYGLTF_TYPE_VEC3, n, true);
  prim.attributes["NORMAL"] = AddAccessor(model, normals, TINYGLTF_TYPE_VEC3, n, false);
  // COLOR_0's alpha is how much the part takes the object's own colour (see ModelLibrary.h).
  prim.attributes["COLOR_0"] = AddAccessor(model, colors, TINYGLTF_TYPE_VEC4, n, false);
  tinygltf::Mesh mesh;
  mesh.name = name;
  // Each push copies, so prim must be complete before it enters the mesh, and the mesh before it
  // enters the model.
  mesh.primitives.push_back(prim);
  model.meshes.push_back(mesh);
  tinygltf::Node node;
  node.mesh = 0;
  node.name = name;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes = {0};
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  tinygltf::TinyGLTF writer;
  // The flags embed images and buffers, indent the JSON and choose text over binary, so a model is
  // one readable file.
  return writer.WriteGltfSceneToFile(&model, path, true, true, true, false);
}

}  // namespace

// Returns 2 for a wrong argument count and 1 at the first model that fails, leaving those already
// written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_models FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code ec;
  // This overload reports through ec instead of throwing; a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder, ec);
  for (std::string_view name : app::modelgen::MeshNames()) {
    // The model name is also the file stem: "box" with folder "out" gives out/box.gltf.
    const std::string file = (folder / (std::string(name) + ".gltf")).string();
    if (!Write(app::modelgen::BuildMesh(name), std::string(name), file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("wrote %zu models to %s\n", app::modelgen::MeshNames().size(), folder.c_str());
  return 0;
}
