// Typed reading of scene-file fields.
#include "scene/FieldReader.h"

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "scene/JsonValue.h"

namespace scene {

using nlohmann::json;

// Turns one component's JSON object into typed C++ values, throwing a SceneError that carries the
// JSON path when a value has the wrong kind or range. Plain values are written at once; object
// references and template names are queued as closures in the shared BuildContext and checked when
// the builder runs that list, since their targets may not be built yet. Every value is fetched
// through Take, which records the key, so Finish must come last to reject the keys left over.
// Variables bound to references must stay in place until the queue has run.
engine::GameObject* BuildContext::Anchor::Resolve(const std::string& path,
                                                  const std::string& jsonPath) const {
  engine::GameObject* found = nullptr;
  if (path == ".") {
    found = root;
  } else if (path.rfind("./", 0) == 0) {
    // For "./Seat/Plate" this asks the root for "Seat/Plate". A null root or a missing child
    // leaves found null and ends in the SceneError below.
    found = root ? root->FindChild(path.substr(2)) : nullptr;
  } else {
    found = scene->Find(path);
  }
  if (found == nullptr) throw SceneError(jsonPath, "unknown object reference '" + path + "'");
  return found;
}

FieldReader::FieldReader(const json& object, std::string jsonPath, BuildContext& context,
                         engine::GameObject& self)
    : object_(object), path_(std::move(jsonPath)), context_(context), self_(self) {}

bool FieldReader::Has(std::string_view key) const {
  return object_.contains(key);
}

std::string FieldReader::PathOf(std::string_view key) const {
  return path_ + "." + std::string(key);
}

void FieldReader::Fail(std::string_view key, const std::string& message) const {
  throw SceneError(PathOf(key), message);
}

// Marks the key as used even if its value later fails a check; an absent key returns null and is
// not marked. The pointer refers into object_, which the reader holds only by reference.
const json* FieldReader::Take(std::string_view key) {
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  used_.emplace(key);
  return &*it;
}

const json* FieldReader::Raw(std::string_view key) {
  return Take(key);
}

void FieldReader::Read(std::string_view key, bool& out) {
  if (const json* v = Take(key)) {
    if (!v->is_boolean()) Fail(key, "expected true or false");
    out = v->get<bool>();
  }
}

void FieldReader::Read(std::string_view key, int& out) {
  if (const json* v = Take(key)) {
    if (!v->is_number_integer()) Fail(key, "expected a whole number");
    // Checked before the cast, so 3000000000 is an error here instead of a changed value.
    if (!JsonValue::IsIntIn(*v, INT32_MIN, INT32_MAX)) Fail(key, "number out of the 32-bit range");
    out = static_cast<int>(v->get<long long>());
  }
}

void FieldReader::Read(std::string_view key, float& out) {
  if (const json* v = Take(key)) {
    out = JsonValue::Float(*v, PathOf(key));
  }
}

void FieldReader::Read(std::string_view key, std::string& out) {
  if (const json* v = Take(key)) {
    if (!v->is_string()) Fail(key, "expected a string");
    out = v->get<std::string>();
  }
}

namespace {
// Shared by the three vector types. A null v means the key was absent, and out keeps its default.
// Only Vec3 takes a single number: 2 becomes (2, 2, 2), while a Vec2 or Vec4 given 2 is rejected
// as not a list.
template <int N, class V>
void ReadVector(FieldReader& r, const json* v, std::string_view key, V& out) {
  if (v == nullptr) return;
  if (N == 3 && v->is_number()) {  // a single number means the same value on every axis
    out = V(JsonValue::Float(*v, r.PathOf(key)));
    return;
  }
  if (!v->is_array() || v->size() != N) {
    r.Fail(key, "expected a list of " + std::to_string(N) + " numbers");
  }
  for (int i = 0; i < N; ++i) {
    if (!(*v)[i].is_number()) r.Fail(key, "expected a list of " + std::to_string(N) + " numbers");
    out[i] = JsonValue::Float((*v)[i], r.PathOf(key));
  }
}
}  // namespace

void FieldReader::Read(std::string_view key, engine::Vec2& out) {
  ReadVector<2>(*this, Take(key), key, out);
}
void FieldReader::Read(std::string_view key, engine::Vec3& out) {
  ReadVector<3>(*this, Take(key), key, out);
}
void FieldReader::Read(std::string_view key, engine::Vec4& out) {
  ReadVector<4>(*this, Take(key), key, out);
}

void FieldReader::Read(std::string_view key, std::vector<int>& out) {
  if (const json* v = Take(key)) {
    if (!v->is_array()) Fail(key, "expected a list of whole numbers");
    // The file's list replaces the default entries instead of adding to them; an empty list gives
    // an empty vector.
    out.clear();
    for (const json& e : *v) {
      if (!JsonValue::IsIntIn(e, INT32_MIN, INT32_MAX))
        Fail(key, "expected a list of whole numbers");
      out.push_back(static_cast<int>(e.get<long long>()));
    }
  }
}

void FieldReader::Read(std::string_view key, std::vector<float>& out) {
  if (const json* v = Take(key)) {
    if (!v->is_array()) Fail(key, "expected a list of numbers");
    out.clear();
    for (const json& e : *v) {
      out.push_back(JsonValue::Float(e, PathOf(key)));
    }
  }
}

void FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
  if (const json* v = Take(key)) {
    if (!v->is_array()) Fail(key, "expected a list of strings");
    out.clear();
    for (const json& e : *v) {
      if (!e.is_string()) Fail(key, "expected a list of strings");
      out.push_back(e.get<std::string>());
    }
  }
}

void FieldReader::ReadTemplate(std::string_view key, std::string& out) {
  // Starting from out means the script's default name is checked too when the key is absent. An
  // empty name queues no check.
  std::string name = out;
  Read(key, name);
  if (name.empty()) return;
  const std::string jsonPath = PathOf(key);
  engine::Scene* s = context_.scene;
  // Templates are all registered before references resolve.
  context_.deferred.push_back([s, name, jsonPath] {
    if (!s->pools().Has(name)) throw SceneError(jsonPath, "unknown template '" + name + "'");
  });
  out = name;
}

void FieldReader::DeferRef(
    std::string_view key,
    std::function<void(engine::GameObject*, const std::string& jsonPath)> assign) {
  const json* v = Take(key);
  if (v == nullptr) return;
  const std::string jsonPath = PathOf(key);
  if (v->is_null()) {
    assign(nullptr, jsonPath);
    return;
  }
  if (!v->is_string()) Fail(key, "expected an object path (string)");
  // Copied now because the builder changes instanceRoot as it moves between template instances;
  // the path must later resolve from the root that was current here.
  const BuildContext::Anchor anchor = context_.anchor();
  context_.deferred.push_back(
      [anchor, path = v->get<std::string>(), jsonPath, assign = std::move(assign)] {
        assign(anchor.Resolve(path, jsonPath), jsonPath);
      });
}

void FieldReader::DeferRefList(
    std::string_view key, const std::function<void(std::size_t count)>& size,
    std::function<void(std::size_t i, engine::GameObject&, const std::string& jsonPath)> assign) {
  const json* v = Take(key);
  if (v == nullptr) return;
  if (!v->is_array()) Fail(key, "expected a list of object paths");
  // Sizes the target before any element is queued, since the closures write by index. The vector
  // must not shrink before they run.
  size(v->size());
  const BuildContext::Anchor anchor = context_.anchor();
  for (std::size_t i = 0; i < v->size(); ++i) {
    const std::string jsonPath = PathOf(key) + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_string()) throw SceneError(jsonPath, "expected an object path (string)");
    context_.deferred.push_back([anchor, path = (*v)[i].get<std::string>(), jsonPath, i, assign] {
      assign(i, *anchor.Resolve(path, jsonPath), jsonPath);
    });
  }
}

void FieldReader::Ref(std::string_view key, engine::GameObject*& out) {
  DeferRef(key, [&out](engine::GameObject* object, const std::string&) { out = object; });
}

void FieldReader::RefList(std::string_view key, std::vector<engine::GameObject*>& out) {
  DeferRefList(
      key, [&out](std::size_t count) { out.assign(count, nullptr); },
      [&out](std::size_t i, engine::GameObject& object, const std::string&) { out[i] = &object; });
}

// Set nodes do not move on insertion and nothing is erased here, so the returned pointer stays
// valid while the program runs. Repeated paths share one entry.
const char* FieldReader::Intern(const std::string& jsonPath) {
  static std::set<std::string, std::less<>> paths;
  return paths.insert(jsonPath).first->c_str();
}

void FieldReader::Finish() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    // The builder reads type itself, and comment is accepted without being read. Has does not mark
    // a key, so a field that is only tested with Has still fails here.
    if (it.key() == "type" || it.key() == "comment" || used_.contains(it.key())) continue;
    throw SceneError(PathOf(it.key()), "unknown field for this component");
  }
}

}  // namespace scene
