// Turns the scene file (assets/restaurant.json) into scene objects with their components and
// scripts wired, registers its templates as object pools and builds the navigation mesh.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace scene {

struct BuildResult {
  bool ok = false;
  std::string message;  // "<file>: <json path>: <what is wrong>" when not ok
};

class SceneBuilder {
 public:
  // Reads and builds the file into an empty scene; the caller then calls scene.Begin().
  static BuildResult BuildFile(const std::filesystem::path& file, engine::Scene& scene);
  // Same from the file's text (for tests and fuzzing).
  static BuildResult BuildText(std::string_view text, const std::string& sourceName,
                               engine::Scene& scene);
  // Same from an already parsed document; `sourceName` names it in messages.
  static BuildResult Build(const nlohmann::json& document, const std::string& sourceName,
                           engine::Scene& scene);

  // The shipped scene file: $RESTAURANT_ASSETS, else next to the program, else the source tree.
  static std::filesystem::path DefaultScenePath();
};

}  // namespace scene
