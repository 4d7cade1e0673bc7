// Scene file to scene objects.
#include "scene/SceneBuilder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "scene/ComponentRegistry.h"
#include "scene/FieldReader.h"
#include "scene/JsonValue.h"
#include "scene/WorldSections.h"

namespace scene {

using nlohmann::json;

namespace {

// Builds live objects in a scene from its JSON description and reports failure as a result. Each
// description first has its template and overrides merged in; its objects are then created
// inactive, each one's children before its components, while references collect in a BuildContext.
// Once the top-level objects stand, templates become pools and are prewarmed; then the collected
// references run, the file's visibility is applied, and the physics and navigation sections
// follow. The pool factories share ownership of the Builder, which therefore outlives the load.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "tag",        "layer",    "active",   "position", "rotation", "scale",
    "template", "components", "children", "override", "repeat",   "comment",  "prewarm"};

// Keeps its own copy of the templates, because pool factories call Instantiate when the document
// may be gone. The scene and the registry are held by reference and must outlive it.
class Builder {
 public:
  Builder(engine::Scene& scene, const json& templates)
      : scene_(scene), templates_(templates), registry_(ComponentRegistry::Default()) {}

  // Resolves "template" and "override" into one plain object description.
  json Expand(const json& desc, const std::string& path, int depth = 0) const {
    if (!desc.is_object()) throw SceneError(path, "expected an object description");
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      if (!kObjectKeys.contains(it.key())) throw SceneError(path + "." + it.key(), "unknown key");
    }
    if (!desc.contains("template")) return desc;
    // An object starts at depth 0 and each template in the chain adds one. A chain of nine
    // templates is accepted when the ninth is plain; a template whose chain leads back to itself
    // reaches depth 9 and is stopped.
    if (depth > 8) throw SceneError(path, "templates nest too deep (a template uses itself?)");
    const json& nameValue = desc["template"];
    if (!nameValue.is_string()) throw SceneError(path + ".template", "expected a template name");
    const std::string name = nameValue.get<std::string>();
    if (!templates_.contains(name)) {
      throw SceneError(path + ".template", "unknown template '" + name + "'");
    }
    json merged = Expand(templates_[name], "$.templates." + name, depth + 1);
    merged.erase("prewarm");
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"}) {
      if (desc.contains(key)) merged[key] = desc[key];
    }
    // Lists are joined, not replaced: template components A and B with C here give A, B, C.
    // Changing a component the template already has takes an override.
    for (const char* key : {"components", "children"}) {
      if (!desc.contains(key)) continue;
      if (!desc[key].is_array()) throw SceneError(path + "." + key, "expected a list");
      if (!merged.contains(key)) merged[key] = json::array();
      for (const json& extra : desc[key]) merged[key].push_back(extra);
    }
    if (desc.contains("override")) ApplyOverrides(merged, desc["override"], path + ".override");
    // Copied whole, so count and step are not mixed with those of the template; without a repeat
    // here, the template's own one stays.
    if (desc.contains("repeat")) merged["repeat"] = desc["repeat"];
    return merged;
  }

  // "override": {"TableView": {"tableNo": 3}, "Seat0/Collider": {...}} patches the fields of the
  // template's components by type, on the root or on a child path.
  static void ApplyOverrides(json& merged, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) throw SceneError(path, "expected an object");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const std::string& key = it.key();
      // The last slash separates the child path from the component type: "A/B/Collider" gives
      // "A/B" and "Collider". A key without a slash is a type on the root.
      const auto slash = key.rfind('/');
      json* target = &merged;
      if (slash != std::string::npos) target = FindChildSpec(merged, key.substr(0, slash));
      const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
      bool patched = false;
      if (target != nullptr && target->contains("components")) {
        for (json& c : (*target)["components"]) {
          if (c.value("type", "") == type) {
            // A JSON merge patch: nested objects merge, lists are replaced whole, and a null
            // removes the field, which then reads as absent. Only the first component of the type
            // is patched.
            c.merge_patch(it.value());
            patched = true;
            break;
          }
        }
      }
      // Also reached when the child path leads nowhere, so a misspelt override is an error.
      if (!patched) throw SceneError(path + "." + key, "no such component in the template");
    }
  }

  // Walks down one name at a time and returns null at the first name not found. Names match as
  // written, before {i} is filled in. Children are not expanded yet, so one that uses a template
  // shows just what its own entry lists. The pointer refers into desc and holds until its lists
  // change.
  static json* FindChildSpec(json& desc, const std::string& childPath) {
    json* current = &desc;
    std::stringstream parts(childPath);
    std::string part;
    while (std::getline(parts, part, '/')) {
      json* next = nullptr;
      if (current->contains("children")) {
        for (json& c : (*current)["children"]) {
          if (c.value("name", "") == part) next = &c;
        }
      }
      if (next == nullptr) return nullptr;
      current = next;
    }
    return current;
  }

  // An absent key gives the fallback, and a single number fills all three axes: a scale of 2
  // becomes (2, 2, 2).
  static engine::Vec3 ReadVec3(const json& desc, const char* key, engine::Vec3 fallback,
                               const std::string& path) {
    if (!desc.contains(key)) return fallback;
    const json& v = desc[key];
    const std::string at = path + "." + key;
    if (v.is_number()) return engine::Vec3(JsonValue::Float(v, at));
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
      throw SceneError(at, "expected a list of 3 numbers");
    }
    return {JsonValue::Float(v[0], at), JsonValue::Float(v[1], at), JsonValue::Float(v[2], at)};
  }

  // Builds one description (after expansion), honouring "repeat".
  void BuildObjects(const json& rawSpec, const std::string& path, engine::GameObject* parent,
                    BuildContext& ctx, std::vector<engine::GameObject*>* built = nullptr) {
    const json desc = Expand(rawSpec, path);
    int count = 1;
    engine::Vec3 step{0.0f};
    if (desc.contains("repeat")) {
      const json& r = desc["repeat"];
      if (!r.is_object() || !r.contains("count") || !JsonValue::IsIntIn(r["count"], 1, 1000)) {
        throw SceneError(path + ".repeat", "expected {\"count\": 1..1000, \"step\": [x, y, z]}");
      }
      count = r["count"].get<int>();
      step = ReadVec3(r, "step", engine::Vec3{0.0f}, path + ".repeat");
    }
    // "./" references inside a template use start at that template's instance.
    const bool isInstance = rawSpec.is_object() && rawSpec.contains("template");
    for (int i = 0; i < count; ++i) {
      engine::GameObject* outerRoot = ctx.instanceRoot;
      // With no root set, BuildOne makes the new instance the root; the outer root is put back
      // afterwards so that siblings still resolve from it.
      if (isInstance) ctx.instanceRoot = nullptr;
      engine::GameObject& o =
          BuildOne(desc, path, parent, ctx, desc.contains("repeat") ? i : -1, step);
      if (isInstance) ctx.instanceRoot = outerRoot;
      if (built) built->push_back(&o);
    }
  }

  engine::GameObject& BuildOne(const json& desc, const std::string& path,
                               engine::GameObject* parent, BuildContext& ctx, int index,
                               engine::Vec3 step) {
    if (!desc.contains("name") || !desc["name"].is_string()) {
      throw SceneError(path + ".name", "every object needs a name (string)");
    }
    std::string name = desc["name"].get<std::string>();
    // An index of -1 means no repeat, and the name stays as written. Otherwise index 2 turns
    // "Seat{i}B" into "Seat2B" and "Seat" into "Seat2"; a repeat of 1 still adds its 0. Only the
    // first {i} is filled in.
    if (index >= 0) {
      const auto at = name.find("{i}");
      if (at != std::string::npos) {
        name.replace(at, 3, std::to_string(index));
      } else {
        name += std::to_string(index);
      }
    }
    engine::GameObject& o = scene_.CreateObject(name, parent);
    // Hidden while being built, so a running scene does not wake half-read scripts.
    const bool active = ReadBool(desc, "active", true, path);
    o.SetActive(false);
    // Set before children and components are handled, because their readers copy this root into
    // each object reference they queue.
    if (ctx.instanceRoot == nullptr) ctx.instanceRoot = &o;
    if (desc.contains("tag")) {
      if (!desc["tag"].is_string()) throw SceneError(path + ".tag", "expected a string");
      o.tag = desc["tag"].get<std::string>();
    }
    if (desc.contains("layer")) {
      if (!JsonValue::IsIntIn(desc["layer"], 0, 31)) {
        throw SceneError(path + ".layer", "expected a layer number 0..31");
      }
      o.SetLayer(desc["layer"].get<int>());
    }
    const engine::Vec3 base = ReadVec3(desc, "position", engine::Vec3{0.0f}, path);
    // With position (1, 0, 0) and step (2, 0, 0), index 3 lands at x = 7; the -1 of an unrepeated
    // object counts as 0.
    o.SetLocalPosition(base + step * static_cast<float>(std::max(index, 0)));
    o.SetLocalRotation(engine::EulerDegrees(ReadVec3(desc, "rotation", engine::Vec3{0.0f}, path)));
    o.SetLocalScale(ReadVec3(desc, "scale", engine::Vec3{1.0f}, path));

    // Children are finished, components included, before this object's own components are read, so
    // they exist when its factories run.
    if (desc.contains("children")) {
      if (!desc["children"].is_array()) throw SceneError(path + ".children", "expected a list");
      for (std::size_t i = 0; i < desc["children"].size(); ++i) {
        BuildObjects(desc["children"][i], path + ".children[" + std::to_string(i) + "]", &o, ctx);
      }
    }
    if (desc.contains("components")) {
      if (!desc["components"].is_array()) {
        throw SceneError(path + ".components", "expected a list");
      }
      for (std::size_t i = 0; i < desc["components"].size(); ++i) {
        const json& c = desc["components"][i];
        const std::string cpath = path + ".components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          throw SceneError(cpath + ".type", "every component needs a type (string)");
        }
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::Factory* factory = registry_.Find(type);
        if (factory == nullptr)
          throw SceneError(cpath + ".type", "unknown component '" + type + "'");
        // Every component may say when it starts relative to the others.
        int executionOrder = 0;
        if (c.contains("executionOrder")) {
          executionOrder = JsonValue::Int(c["executionOrder"], cpath + ".executionOrder");
        }
        // executionOrder is handled here for all component types, so it is removed from a copy;
        // left in, Finish would reject it as a field nobody read.
        nlohmann::json fields = c;
        fields.erase("executionOrder");
        FieldReader reader(fields, cpath, ctx, o);
        (*factory)(o, reader);
        reader.Finish();
        // Relies on the factory leaving its own component last in the list; if it added another
        // afterwards, that one would get the order instead.
        o.components().back()->executionOrder = executionOrder;
      }
    }
    // Only noted here: the object stays inactive until its references have been resolved.
    deferredShow_.push_back({&o, active});
    return o;
  }

  static bool ReadBool(const json& desc, const char* key, bool fallback, const std::string& path) {
    if (!desc.contains(key)) return fallback;
    if (!desc[key].is_boolean()) throw SceneError(path + "." + key, "expected true or false");
    return desc[key].get<bool>();
  }

  // Shows what the file shows, children before parents so nothing wakes twice.
  void ApplyVisibility() {
    for (auto it = deferredShow_.rbegin(); it != deferredShow_.rend(); ++it) {
      it->object->SetActive(it->active);
    }
    deferredShow_.clear();
  }

  // Builds one hidden instance of a template (the pool's factory).
  engine::GameObject& Instantiate(const std::string& name) {
    // A context of its own keeps this instance's references apart from the main build's list, so
    // they can be resolved before this call returns.
    BuildContext ctx;
    ctx.scene = &scene_;
    // Wrapping the name in a description sends it through Expand and makes the new object the root
    // for its "./" paths.
    json desc = json::object({{"template", name}});
    std::vector<engine::GameObject*> built;
    std::vector<Show> outer;
    outer.swap(deferredShow_);  // the main build may still be waiting to show its objects
    BuildObjects(desc, "$.templates." + name, nullptr, ctx, &built);
    for (auto& f : ctx.deferred) f();
    // Pools show it on spawn; everything below keeps the visibility the file gave it.
    for (auto it = deferredShow_.rbegin(); it != deferredShow_.rend(); ++it) {
      if (it->object != built.front()) it->object->SetActive(it->active);
    }
    deferredShow_.swap(outer);
    return *built.front();
  }

 private:
  struct Show {
    engine::GameObject* object;
    bool active;
  };
  engine::Scene& scene_;
  json templates_;
  const ComponentRegistry& registry_;
  std::vector<Show> deferredShow_;
};

}  // namespace

BuildResult SceneBuilder::BuildFile(const std::filesystem::path& file, engine::Scene& scene) {
  engine::JsonInput::Result read = engine::JsonInput::ReadFile(file, "scene file");
  if (!read.ok) return {false, read.error};
  return Build(read.document, file.string(), scene);
}

BuildResult SceneBuilder::BuildText(std::string_view text, const std::string& sourceName,
                                    engine::Scene& scene) {
  engine::JsonInput::Result read = engine::JsonInput::Parse(text);
  if (!read.ok) return {false, sourceName + ": " + read.error};
  return Build(read.document, sourceName, scene);
}

// Objects created before an error are not removed here, so after a failed result the scene may be
// partly filled.
BuildResult SceneBuilder::Build(const json& document, const std::string& sourceName,
                                engine::Scene& scene) {
  try {
    if (!document.is_object()) throw SceneError("$", "expected an object at the top");
    for (auto it = document.begin(); it != document.end(); ++it) {
      static const std::set<std::string, std::less<>> keys = {"objects", "templates", "navigation",
                                                              "comment", "physics"};
      if (!keys.contains(it.key())) throw SceneError("$." + it.key(), "unknown key");
    }
    if (!document.contains("objects") || !document["objects"].is_array()) {
      throw SceneError("$.objects", "expected the list of scene objects");
    }
    const json templates = document.value("templates", json::object());
    if (!templates.is_object()) throw SceneError("$.templates", "expected an object of templates");

    auto builder = std::make_shared<Builder>(scene, templates);
    BuildContext ctx;
    ctx.scene = &scene;
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      ctx.instanceRoot = nullptr;
      builder->BuildObjects(objects[i], "$.objects[" + std::to_string(i) + "]", nullptr, ctx);
    }

    // Every template becomes a pool; building its first instances now checks it.
    auto loading = std::make_shared<bool>(true);
    // Collected first so that prewarming starts after all templates are registered: one template
    // may name another that comes after it, and that check looks the name up in the pools.
    std::vector<std::pair<std::string, int>> prewarms;
    for (auto it = templates.begin(); it != templates.end(); ++it) {
      const std::string name = it.key();
      int prewarm = 1;
      if (it.value().is_object() && it.value().contains("prewarm")) {
        const json& p = it.value()["prewarm"];
        if (!JsonValue::IsIntIn(p, 0, 10000)) {
          throw SceneError("$.templates." + name + ".prewarm", "expected a count 0..10000");
        }
        // A prewarm of 0 is raised to 1, so each template is built, and thereby checked, during
        // the load.
        prewarm = std::max(1, p.get<int>());
      }
      prewarms.emplace_back(name, prewarm);
      // The factory holds the builder and the loading flag by shared pointer, since the pool may
      // call it long after this function has returned.
      scene.pools().Register(
          name,
          [builder, name, loading](engine::Scene&) -> engine::GameObject& {
            try {
              return builder->Instantiate(name);
            } catch (const SceneError& e) {
              // While loading, the prewarm below reports a bad template as the file's fault.
              if (*loading) throw;
              // Later every template has been built once already, so this is a bug, not data.
              engine::Log::Error(std::string("template '") + name + "': " + e.what());
              std::abort();
            }
          },
          0);
    }
    for (const auto& [name, count] : prewarms) scene.pools().Prewarm(name, count);
    *loading = false;

    // Runs after the prewarm, when all templates are registered, and before the main build's
    // objects are shown, so their scripts wake with references set.
    for (std::size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    builder->ApplyVisibility();

    // Both sections are optional and are handled once objects are built, linked and given their
    // visibility. A SceneError from them is reported like one from the objects.
    if (document.contains("physics")) ApplyPhysicsSection(document["physics"], scene);
    if (document.contains("navigation")) BuildNavigationSection(document["navigation"], scene);
  } catch (const SceneError& e) {
    return {false, sourceName + ": " + e.what()};
  } catch (const nlohmann::json::exception& e) {
    // A value of an unexpected kind that a check above missed: still the file's fault.
    return {false, sourceName + ": $: " + e.what()};
  } catch (const std::exception& e) {
    return {false, sourceName + ": " + e.what()};
  }
  return {true, {}};
}

// Tries the environment variable, then places relative to the running executable, then the source
// tree. The first and last are returned without checking that the file exists, so a missing file
// shows up as a read failure in BuildFile.
std::filesystem::path SceneBuilder::DefaultScenePath() {
  if (const char* dir = std::getenv("RESTAURANT_ASSETS")) {
    return std::filesystem::path(dir) / "restaurant.json";
  }
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For an executable at /opt/game/bin/app these are /opt/game/bin/assets/restaurant.json and
    // /opt/game/share/restaurant/restaurant.json, in that order.
    for (const auto& candidate :
         {exe.parent_path() / "assets" / "restaurant.json",
          exe.parent_path().parent_path() / "share" / "restaurant" / "restaurant.json"}) {
      if (std::filesystem::exists(candidate)) return candidate;
    }
  }
  return std::filesystem::path(RESTAURANT_SOURCE_DIR) / "assets" / "restaurant.json";
}

}  // namespace scene
