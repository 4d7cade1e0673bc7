// Reads JSON from outside files (scene, inputs): nesting is bounded, and every fault (syntax, a
// number out of range, ill-formed UTF-8, nesting too deep) comes back as a message naming the
// JSON path, never as an exception.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonInput {
 public:
  // Deeper than this is not a hand-written file; the builders that walk the document recurse.
  static constexpr int kMaxDepth = 64;

  struct Result {
    bool ok = false;
    nlohmann::json document;
    std::string error;  // "<json path>: <what is wrong>" when not ok
  };

  static Result Parse(std::string_view text, int maxDepth = kMaxDepth);
  // As Parse; error is "<file>: <json path>: <what>" and covers a file that cannot be read.
  static Result ReadFile(const std::filesystem::path& file, std::string_view whatFile,
                         int maxDepth = kMaxDepth);
};

}  // namespace engine
