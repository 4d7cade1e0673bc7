// A fault in the scene file: where (a JSON path such as $.objects[3].components[0].price) and
// what. The builder turns it into one clear message naming the file.
#pragma once

#include <stdexcept>
#include <string>

namespace scene {

class SceneError : public std::runtime_error {
 public:
  SceneError(std::string jsonPath, const std::string& message)
      : std::runtime_error(jsonPath + ": " + message), path(std::move(jsonPath)) {}
  std::string path;
};

}  // namespace scene
