// Depth-bounded JSON reading with the JSON path of every fault.
#include "engine/core/JsonInput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document as nlohmann's own DOM builder does, keeping the path of the value being
// read so that a fault can say where it is. The parser drives this without recursion.
class PathSax {
 public:
  explicit PathSax(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  bool null() { return Scalar() && dom_.null(); }
  bool boolean(bool v) { return Scalar() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Scalar() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return Scalar() && dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return Scalar() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Scalar() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." reads better
    // without the library's prefix.
    if (const auto end = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    error_ = Path() + ": not valid JSON at byte " + std::to_string(position) + " (" + what + ")";
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool isArray = false;
    std::size_t index = 0;
    std::string key;
  };

  bool Scalar() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    return true;
  }
  bool Open(bool isArray) {
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      error_ = Path() + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    frames_.push_back({isArray, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Scalar();
  }
  // The path of the value being read: its container's path and its key or index.
  // A very deep path keeps its first and last steps.
  std::string Path() const {
    constexpr std::size_t kHead = 8, kTail = 4;
    std::string path = "$";
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      if (frames_.size() > kHead + kTail && i == kHead) {
        path += "...";
        i = frames_.size() - kTail;
      }
      const Frame& f = frames_[i];
      if (f.isArray) {
        // Appended piece by piece: g++ 12 at -O3 warns falsely on "[" + std::to_string(i).
        path += '[';
        path += std::to_string(f.index);
        path += ']';
      } else if (!f.key.empty()) {
        path += '.';
        path += f.key;
      }
    }
    return path;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int maxDepth_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

JsonInput::Result JsonInput::Parse(std::string_view text, int maxDepth) {
  Result result;
  PathSax sax(result.document, maxDepth);
  // Strict: trailing text after the document is a fault too.
  result.ok = json::sax_parse(text.begin(), text.end(), &sax,
                              nlohmann::detail::input_format_t::json, true, false);
  if (!result.ok) {
    result.error = sax.error().empty() ? "$: not valid JSON" : sax.error();
    result.document = json();
  }
  return result;
}

JsonInput::Result JsonInput::ReadFile(const std::filesystem::path& file, std::string_view whatFile,
                                      int maxDepth) {
  const auto failed = [&](const std::string& why) {
    Result r;
    r.error = file.string() + ": cannot " + why;
    return r;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    return failed("use a folder as the " + std::string(whatFile));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return failed("open the " + std::string(whatFile) + " (" + std::strerror(errno) + ")");
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception& e) {
    // The stream library reports a read error (a device, a vanished mount) by throwing.
    return failed("read the " + std::string(whatFile) + " (" + e.what() + ")");
  }
  if (in.bad()) return failed("read the " + std::string(whatFile));
  Result result = Parse(text, maxDepth);
  if (!result.ok) result.error = file.string() + ": " + result.error;
  return result;
}

}  // namespace engine
