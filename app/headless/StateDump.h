// Writes the saved-progress store and a snapshot of the game state (each script's public fields
// and the positions of named objects) as JSON.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class Preferences;
}  // namespace engine

namespace app {

nlohmann::ordered_json StoreToJson(const engine::Preferences& store);
nlohmann::ordered_json SceneToJson(const engine::Scene& scene);

}  // namespace app
