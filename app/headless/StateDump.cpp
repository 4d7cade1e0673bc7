// State dumps for tests, designers and bug reports.
#include "app/headless/StateDump.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// Turns the store and the scene into JSON that keeps its keys in the order they were added.
// SceneToJson walks the objects and hands each component a JsonInspector, through which Describe
// writes that component's fields into a fresh JSON object; vectors become [x, y, z] arrays.
// StoreToJson needs no inspector and copies the entries of a snapshot.
ordered_json VecJson(engine::Vec3 v) {
  return ordered_json::array({v.x, v.y, v.z});
}

// Writes into the caller's object through a reference, so that object must outlive it. A name
// reported twice keeps the last value.
class JsonInspector : public engine::Inspector {
 public:
  explicit JsonInspector(ordered_json& out) : out_(out) {}
  void Field(std::string_view name, bool value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, int value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, float value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, std::string_view value) override {
    out_[std::string(name)] = std::string(value);
  }
  void Field(std::string_view name, engine::Vec3 value) override {
    out_[std::string(name)] = VecJson(value);
  }

 private:
  ordered_json& out_;
};

}  // namespace

ordered_json StoreToJson(const engine::Preferences& store) {
  ordered_json out = ordered_json::object();
  for (const engine::Preferences::Entry& e : store.Snapshot()) {
    // The visit assigns the value in its own type, so a number stays a number in the JSON instead
    // of turning into text.
    std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  }
  return out;
}

ordered_json SceneToJson(const engine::Scene& scene) {
  ordered_json objects = ordered_json::object();
  scene.ForEachObject([&](const engine::GameObject& o) {
    // Bare slot and decoration objects would drown the dump; scripted objects and the tops of
    // the hierarchy are what a reader looks for.
    ordered_json scripts = ordered_json::object();
    for (const auto& c : o.components()) {
      ordered_json fields = ordered_json::object();
      JsonInspector inspector(fields);
      c->Describe(inspector);
      // A component that described nothing adds no entry, so an empty scripts below means that no
      // component had fields to show.
      if (!fields.empty()) scripts[c->TypeName()] = std::move(fields);
    }
    if (scripts.empty() && o.parent() != nullptr) return;
    ordered_json entry;
    entry["active"] = o.activeInHierarchy();
    entry["position"] = VecJson(o.position());
    if (!scripts.empty()) entry["scripts"] = std::move(scripts);
    objects[o.Path()] = std::move(entry);
  });
  return objects;
}

}  // namespace app
