// The shipped models: every mesh the scene names has a glTF file that loads into triangles
// standing in the unit box, and a broken file is reported by name.
#include "app/desktop/ModelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace app::desktop {
namespace {

namespace fs = std::filesystem;

// Gathers the mesh names used by the scene file and checks that the model library has a
// well-formed mesh for each, then tries a folder with one unreadable file. CollectMeshes walks the
// whole JSON tree, goes on below a matching Shape as well, and stores names in a set, so repeated
// meshes are checked once. The first test adds names that the scene does not mention, loads the
// model folder and measures the vertices of each mesh.
void CollectMeshes(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    if (node.value("type", "") == "Shape" && node.contains("mesh")) {
      out.insert(node["mesh"].get<std::string>());
    }
    for (const auto& [key, value] : node.items()) CollectMeshes(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectMeshes(value, out);
  }
}

TEST(ModelLibraryTest, EveryMeshTheSceneNamesLoadsInsideTheUnitBox) {
  const fs::path assets = fs::path(RESTAURANT_SOURCE_DIR) / "assets";
  std::set<std::string> names;
  CollectMeshes(nlohmann::json::parse(std::ifstream(assets / "restaurant.json")), names);
  // Guards against a walk that finds little or nothing, which would leave the loop below with
  // almost no scene meshes to check.
  ASSERT_GT(names.size(), 10u);
  // The renderer's own refinements of generic shapes.
  for (const char* extra : {"cook", "waiter", "grill", "fryer", "dispenser", "pickup"}) {
    names.insert(extra);
  }
  ModelLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFolder((assets / "models").string(), error)) << error;
  for (const std::string& name : names) {
    const MeshData* mesh = library.Find(name);
    ASSERT_NE(mesh, nullptr) << "no model file for mesh '" << name << "'";
    ASSERT_FALSE(mesh->vertices.empty()) << name;
    // Vertices are stored as plain triangles, three for each, so a remainder means a cut triangle.
    EXPECT_EQ(mesh->vertices.size() % 3, 0u) << name;
    // The limits start far outside on the wrong side, so the first vertex replaces both; the mesh
    // was checked above to have one.
    engine::Vec3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : mesh->vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
      ASSERT_GE(v.color.w, 0.0f) << name;
      ASSERT_LE(v.color.w, 1.0f) << name;
    }
    // The box is centred on x and z but stands on y = 0. The bounds are half a unit plus 0.06
    // sideways, and 0.01 below to 0.1 above the height of 1.
    EXPECT_GE(lo.x, -0.56f) << name;
    EXPECT_LE(hi.x, 0.56f) << name;
    EXPECT_GE(lo.z, -0.56f) << name;
    EXPECT_LE(hi.z, 0.56f) << name;
    EXPECT_GE(lo.y, -0.01f) << name << " reaches below its object's origin";
    EXPECT_LE(hi.y, 1.1f) << name;
  }
}

TEST(ModelLibraryTest, ABrokenFileIsNamedAndTheOthersStillLoad) {
  const fs::path dir = fs::temp_directory_path() / "restaurant-model-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RESTAURANT_SOURCE_DIR) / "assets" / "models" / "burger.gltf",
                dir / "burger.gltf");
  std::ofstream(dir / "broken.gltf") << "{ not json";
  ModelLibrary library;
  std::string error;
  // LoadFolder returns false for one bad file but keeps what it could load: burger is found
  // afterwards, while broken leaves no entry.
  EXPECT_FALSE(library.LoadFolder(dir.string(), error));
  EXPECT_NE(error.find("broken.gltf"), std::string::npos) << error;
  EXPECT_NE(library.Find("burger"), nullptr);
  EXPECT_EQ(library.Find("broken"), nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app::desktop
