// Receives the public fields a script describes about itself; feeds state dumps and inspectors.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void Field(std::string_view name, bool value) = 0;
  virtual void Field(std::string_view name, int value) = 0;
  virtual void Field(std::string_view name, float value) = 0;
  virtual void Field(std::string_view name, std::string_view value) = 0;
  virtual void Field(std::string_view name, Vec3 value) = 0;
  void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
  void Field(std::string_view name, const std::string& value) {
    Field(name, std::string_view(value));
  }
};

}  // namespace engine
