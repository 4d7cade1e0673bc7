// Physics layers and the navigation mesh from the scene file.
#include "scene/WorldSections.h"

#include <cmath>

#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "scene/JsonValue.h"
#include "scene/SceneError.h"

namespace scene {

using nlohmann::json;

// Accepts an object whose only permitted key is layerCollisions and applies its triples in list
// order. Each triple is checked in full before its SetLayerCollision call, but earlier ones have
// already taken effect by then: a fault at index 2 throws with entries 0 and 1 applied.
void ApplyPhysicsSection(const json& section, engine::Scene& scene) {
  if (!section.is_object()) throw SceneError("$.physics", "expected an object");
  // Unknown keys are refused rather than skipped, so a misspelt name is reported by its path. A
  // key "layerCollision" gives "$.physics.layerCollision: unknown key".
  for (auto it = section.begin(); it != section.end(); ++it) {
    if (it.key() != "layerCollisions") throw SceneError("$.physics." + it.key(), "unknown key");
  }
  // A missing key yields an empty list, so the loop does nothing and the layer matrix stays as it
  // was.
  const json list = section.value("layerCollisions", json::array());
  if (!list.is_array()) throw SceneError("$.physics.layerCollisions", "expected a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    const std::string path = "$.physics.layerCollisions[" + std::to_string(i) + "]";
    // The array and size tests must come first: indexing a const JSON array past its end is
    // undefined, and the short circuit keeps e[0] to e[2] from being touched on a shorter entry.
    if (!e.is_array() || e.size() != 3 || !JsonValue::IsIntIn(e[0], 0, 31) ||
        !JsonValue::IsIntIn(e[1], 0, 31) || !e[2].is_boolean()) {
      throw SceneError(path, "expected [layerA, layerB, collide] with layers 0..31");
    }
    scene.physics().SetLayerCollision(e[0].get<int>(), e[1].get<int>(), e[2].get<bool>());
  }
}

namespace {

// The navigation grid is built in memory at load: its extent and cell size bound its cost.
constexpr float kMaxCoordinate = 10000.0f;
// Limit for a single floor rectangle, tested as each floor is read. At the smallest cell size,
// 0.05, it allows an area of about 40000, such as 200 by 200.
constexpr double kMaxCells = 16.0e6;

// Returns the fallback unchecked when the key is absent; a present value must lie within low and
// high, both ends included. The contains test also guards section[key], since the const lookup
// needs an existing key.
float Number(const json& section, const char* key, float fallback, float low, float high) {
  if (!section.contains(key)) return fallback;
  const std::string path = std::string("$.navigation.") + key;
  const float v = JsonValue::Float(section[key], path);
  if (v < low || v > high) {
    throw SceneError(
        path, "expected a number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return v;
}

}  // namespace

// Validates the settings and floors, then collects obstacles from the scene, then hands everything
// to the navigation world in one Build call. The objects, their colliders and the pools must
// already exist, because the obstacles come from the scene and not from the JSON.
void BuildNavigationSection(const json& section, engine::Scene& scene) {
  if (!section.is_object()) throw SceneError("$.navigation", "expected an object");
  for (auto it = section.begin(); it != section.end(); ++it) {
    if (it.key() != "floors" && it.key() != "agentRadius" && it.key() != "cellSize") {
      throw SceneError("$.navigation." + it.key(), "unknown key");
    }
  }
  engine::NavBuildInput input;
  input.agentRadius = Number(section, "agentRadius", input.agentRadius, 0.0f, 10.0f);
  // The cell size is read before the floors because their cell count divides by its square; the
  // lower bound of 0.05 keeps that divisor above zero.
  input.cellSize = Number(section, "cellSize", input.cellSize, 0.05f, 10.0f);
  if (!section.contains("floors") || !section["floors"].is_array() || section["floors"].empty()) {
    throw SceneError("$.navigation.floors", "expected a list of floor rectangles");
  }
  const json& floors = section["floors"];
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const json& f = floors[i];
    const std::string path = "$.navigation.floors[" + std::to_string(i) + "]";
    // Reads one [x, z] corner into two floats. It also proves that f is an object, which the later
    // lookup of "y" relies on, so the corners must be read first.
    auto pair = [&](const char* key, float& a, float& b) {
      if (!f.is_object() || !f.contains(key) || !f[key].is_array() || f[key].size() != 2 ||
          !f[key][0].is_number() || !f[key][1].is_number()) {
        throw SceneError(path + "." + key, "expected [x, z]");
      }
      a = JsonValue::Float(f[key][0], path + "." + key + "[0]");
      b = JsonValue::Float(f[key][1], path + "." + key + "[1]");
      if (std::fabs(a) > kMaxCoordinate || std::fabs(b) > kMaxCoordinate) {
        throw SceneError(path + "." + key, "coordinates lie within +-10000");
      }
    };
    engine::NavFloor floor;
    pair("min", floor.minX, floor.minZ);
    pair("max", floor.maxX, floor.maxZ);
    // Equal edges are refused too, so every stored floor has a positive area.
    if (floor.maxX <= floor.minX || floor.maxZ <= floor.minZ) {
      throw SceneError(path, "max must lie above min on both axes");
    }
    // The area is worked out in double because a side can reach 20000 and the product 400 million,
    // beyond what a float holds exactly. A floor of 100 by 50 with cell size 0.5 gives 5000 / 0.25
    // = 20000 cells.
    const double cells = (static_cast<double>(floor.maxX) - floor.minX) *
                         (static_cast<double>(floor.maxZ) - floor.minZ) /
                         (static_cast<double>(input.cellSize) * input.cellSize);
    if (cells > kMaxCells) throw SceneError(path, "floor too large for its cell size");
    if (f.contains("y")) {
      floor.y = JsonValue::Float(f["y"], path + ".y");
      if (std::fabs(floor.y) > kMaxCoordinate) {
        throw SceneError(path + ".y", "coordinates lie within +-10000");
      }
    }
    input.floors.push_back(floor);
  }

  scene.ForEachObject([&](const engine::GameObject& o) {
    // Pooled instances wait hidden at the origin; they are never furniture.
    const engine::GameObject* root = &o;
    while (root->parent() != nullptr) root = root->parent();
    // The pool is asked about the root, so children of a pooled instance are left out along with
    // it. The return ends the visit to this object only.
    if (scene.pools().IsPooled(*root)) return;
    for (const auto& c : o.components()) {
      // Components that are not colliders give null here. Triggers, disabled colliders and those
      // attached to a rigidbody are skipped too, leaving the fixed solid ones. The object's own
      // visibility is not tested, so hidden furniture still counts.
      const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
      if (collider == nullptr || collider->isTrigger() ||
          collider->attachedRigidbody() != nullptr || !collider->enabled()) {
        continue;
      }
      const engine::Vec3 scale = o.lossyScale();
      const engine::Vec3 center = o.TransformPoint(collider->center());
      if (collider->shape() == engine::ColliderShape::Box) {
        engine::NavBox box;
        box.x = center.x;
        box.z = center.z;
        // The absolute value keeps the half extent positive under a mirrored scale: size 2 with
        // scale -3 gives 3. Only the x and z extents and the yaw are kept, as obstacles are
        // footprints on the floor plane.
        box.halfX = std::abs(collider->size().x * scale.x) * 0.5f;
        box.halfZ = std::abs(collider->size().z * scale.z) * 0.5f;
        box.yawDegrees = o.eulerAngles().y;
        input.boxes.push_back(box);
      } else {
        // Every shape other than a box becomes a circle. The larger horizontal scale is used so
        // that a stretched collider is not underestimated: radius 0.5 with scales 2 and 3 gives
        // 1.5.
        input.circles.push_back(
            {center.x, center.z,
             collider->radius() * std::max(std::abs(scale.x), std::abs(scale.z))});
      }
    }
  });

  std::string error;
  // Build reports failure by returning false and filling in the text, which is turned into the
  // same exception as the other faults of the section.
  if (!scene.nav().Build(input, &error)) throw SceneError("$.navigation", error);
}

}  // namespace scene
