// The scene file's world-wide sections: the physics layer matrix and the navigation mesh.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace scene {

// "physics": {"layerCollisions": [[layerA, layerB, false], ...]}
void ApplyPhysicsSection(const nlohmann::json& section, engine::Scene& scene);

// "navigation": {"floors": [{"min": [x, z], "max": [x, z], "y": h}], "agentRadius": r,
// "cellSize": c}. Every static solid collider of the built scene is an obstacle, shown or not:
// areas bought later stand where they will stand, so the mesh never needs rebuilding.
void BuildNavigationSection(const nlohmann::json& section, engine::Scene& scene);

}  // namespace scene
