// glTF reading with tinygltf: triangles of every mesh primitive, flattened to world of the file.
#include "app/desktop/ModelLibrary.h"

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "scene/SceneBuilder.h"

namespace app::desktop {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Reads component `i` of element `n` of an accessor as a float (normalised integers scaled).
float ReadComponent(const tinygltf::Model& m, const tinygltf::Accessor& a, std::size_t n, int i) {
  const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  const tinygltf::Buffer& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // A byteStride of 0 means the elements are tightly packed, so the step is the element's own
  // size: three floats give 3 * 4 = 12 bytes. Interleaved files state a larger step.
  const std::size_t stride =
      view.byteStride != 0 ? view.byteStride : static_cast<std::size_t>(components * size);
  const std::size_t at =
      view.byteOffset + a.byteOffset + n * stride + static_cast<std::size_t>(i * size);
  // An element that would end past the buffer reads as 0 instead of touching memory outside it.
  if (at + static_cast<std::size_t>(size) > buffer.data.size()) return 0.0f;
  const unsigned char* p = buffer.data.data() + at;
  switch (a.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      // Copied bytewise because `p` need not be aligned for a float; the integer cases below do
      // the same.
      float v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return a.normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return a.normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, sizeof v);
      return static_cast<float>(v);
    }
    default:
      return 0.0f;
  }
}

// Gives the node's transform relative to its parent. A full matrix wins over separate parts, and a
// missing part counts as identity.
Mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Mat4 m;
    // glTF and glm both store matrices column by column, so the sixteen values copy over in order.
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Each part is multiplied on at the right, giving translation * rotation * scale: a vertex is
  // scaled first and moved last. With scale 2 and translation 3, x = 1 lands at 1 * 2 + 3 = 5.
  Mat4 m(1.0f);
  if (node.translation.size() == 3) {
    m = glm::translate(m, Vec3{node.translation[0], node.translation[1], node.translation[2]});
  }
  if (node.rotation.size() == 4) {
    // glm's constructor takes w first while glTF stores x, y, z, w, hence index 3 in front.
    const glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    m = m * glm::mat4_cast(q);
  }
  if (node.scale.size() == 3) {
    m = glm::scale(m, Vec3{node.scale[0], node.scale[1], node.scale[2]});
  }
  return m;
}

// Adds the primitive to `out` as loose triangles with `world` already applied. On false, `error`
// is set and `out` keeps the vertices added so far.
bool AppendPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const Mat4& world,
                     MeshData& out, std::string& error) {
  // An unset mode (-1) counts as triangles. Skipped kinds, strips and fans among them, return true
  // so the rest of the file still loads.
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // lines, points
  const auto pos = prim.attributes.find("POSITION");
  if (pos == prim.attributes.end()) {
    error = "a mesh primitive has no POSITION";
    return false;
  }
  const tinygltf::Accessor& positions = m.accessors[static_cast<std::size_t>(pos->second)];
  const tinygltf::Accessor* normals = nullptr;
  const tinygltf::Accessor* colors = nullptr;
  if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
    normals = &m.accessors[static_cast<std::size_t>(it->second)];
  }
  if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
    colors = &m.accessors[static_cast<std::size_t>(it->second)];
  }
  // Without vertex colours a primitive takes its material's colour, tinted by the Shape.
  Vec4 base{1.0f};
  // The file's own alpha is dropped: w is the tint weight here, and 1 lets the Shape's colour work
  // fully.
  if (prim.material >= 0) {
    const auto& f =
        m.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) base = Vec4{f[0], f[1], f[2], 1.0f};
  }
  // Vertex numbers in drawing order. The meshes are drawn without an index buffer, so a vertex
  // shared by two triangles is written out twice.
  std::vector<std::size_t> order;
  if (prim.indices >= 0) {
    const tinygltf::Accessor& idx = m.accessors[static_cast<std::size_t>(prim.indices)];
    for (std::size_t i = 0; i < idx.count; ++i) {
      order.push_back(static_cast<std::size_t>(ReadComponent(m, idx, i, 0)));
    }
  } else {
    for (std::size_t i = 0; i < positions.count; ++i) order.push_back(i);
  }
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
  // the plain matrix would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  // Marks where this primitive starts, so the flat-normal pass leaves earlier primitives alone.
  const std::size_t first = out.vertices.size();
  for (std::size_t n : order) {
    if (n >= positions.count) {
      error = "a mesh index points past its vertices";
      return false;
    }
    MeshVertex v;
    v.position =
        Vec3(world * Vec4{ReadComponent(m, positions, n, 0), ReadComponent(m, positions, n, 1),
                          ReadComponent(m, positions, n, 2), 1.0f});
    // Up stands in until a real normal is known, and stays for a vertex beyond the end of the
    // normal list.
    v.normal = Vec3{0.0f, 1.0f, 0.0f};
    if (normals != nullptr && n < normals->count) {
      v.normal = glm::normalize(normalMatrix * Vec3{ReadComponent(m, *normals, n, 0),
                                                    ReadComponent(m, *normals, n, 1),
                                                    ReadComponent(m, *normals, n, 2)});
    }
    v.color = base;
    if (colors != nullptr && n < colors->count) {
      // Colours without alpha get weight 0 and keep their own look, unlike a primitive with no
      // COLOR_0 at all, which is tinted fully.
      const bool hasAlpha = colors->type == TINYGLTF_TYPE_VEC4;
      v.color =
          Vec4{ReadComponent(m, *colors, n, 0), ReadComponent(m, *colors, n, 1),
               ReadComponent(m, *colors, n, 2), hasAlpha ? ReadComponent(m, *colors, n, 3) : 0.0f};
    }
    out.vertices.push_back(v);
  }
  if (normals == nullptr) {
    // Flat normals from each triangle's winding.
    for (std::size_t i = first; i + 2 < out.vertices.size(); i += 3) {
      // Counter-clockwise triangles face outward: edges (0,0,1) and (1,0,0) give the normal
      // (0,1,0).
      Vec3 n = glm::cross(out.vertices[i + 1].position - out.vertices[i].position,
                          out.vertices[i + 2].position - out.vertices[i].position);
      // A triangle without area has no direction, and normalising its zero vector would give NaN.
      n = glm::length(n) > 0.0f ? glm::normalize(n) : Vec3{0.0f, 1.0f, 0.0f};
      for (std::size_t k = 0; k < 3; ++k) out.vertices[i + k].normal = n;
    }
  }
  return true;
}

}  // namespace

std::string ModelLibrary::DefaultFolder() {
  return (scene::SceneBuilder::DefaultScenePath().parent_path() / "models").string();
}

// Parses the file, then walks the scene's node tree and gathers triangles through AppendPrimitive.
// A failed parse leaves `out` as it was; a later failure can leave it partly filled, so use it
// only on true.
bool ModelLibrary::LoadFile(const std::string& path, MeshData& out, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  if (!loader.LoadASCIIFromFile(&model, &err, &warn, path)) {
    error = path + ": " + (err.empty() ? "not a glTF file" : err);
    return false;
  }
  out.vertices.clear();
  std::string problem;
  // A std::function so the lambda can call itself. Each level hands its world matrix down to its
  // children, and one false ends the whole walk.
  std::function<bool(int, const Mat4&)> visit = [&](int index, const Mat4& parent) {
    // An index outside the node list counts as an empty branch, not as an error.
    if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) return true;
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
    const Mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < model.meshes.size()) {
      for (const tinygltf::Primitive& prim :
           model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
        if (!AppendPrimitive(model, prim, world, out, problem)) return false;
      }
    }
    for (int child : node.children) {
      if (!visit(child, world)) return false;
    }
    return true;
  };
  // A file that names no default scene has -1 here and gets its first one.
  const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
  bool ok = true;
  if (static_cast<std::size_t>(sceneIndex) < model.scenes.size()) {
    for (int root : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
      // The && skips the remaining roots after a failure, so `problem` still describes the
      // primitive that failed.
      ok = ok && visit(root, Mat4(1.0f));
    }
  }
  if (!ok) {
    error = path + ": " + problem;
    return false;
  }
  // A file with no scene, or with only lines and points, gets this far without an error, so it is
  // caught here.
  if (out.vertices.empty()) {
    error = path + ": no triangles";
    return false;
  }
  return true;
}

bool ModelLibrary::LoadFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report trouble through `ec` instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "no model folder " + folder;
    return false;
  }
  bool ok = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".gltf") continue;
    MeshData data;
    std::string problem;
    if (LoadFile(entry.path().string(), data, problem)) {
      // "chair.gltf" is stored as "chair". A model already held under that name is replaced.
      models_[entry.path().stem().string()] = std::move(data);
    } else if (ok) {
      // Only the first failure is reported; the loop goes on to the other files.
      error = problem;
      ok = false;
    }
  }
  return ok;
}

// Null when no model has that name. The library keeps ownership, so the pointer must not outlive
// it.
const MeshData* ModelLibrary::Find(std::string_view name) const {
  const auto it = models_.find(std::string(name));
  return it == models_.end() ? nullptr : &it->second;
}

}  // namespace app::desktop
