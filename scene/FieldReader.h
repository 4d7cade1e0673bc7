// Reads one component's fields from the scene file into a script, with typed checks and
// references to other objects that are resolved once every object exists.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "scene/SceneError.h"

namespace scene {

// Shared by every reader of one build (the whole scene, or one template instance).
struct BuildContext {
  engine::Scene* scene = nullptr;
  engine::GameObject* instanceRoot = nullptr;  // for "./" references inside a template
  std::vector<std::function<void()>> deferred;

  // A reference as seen from where it was written: "./" paths start at that object's root.
  struct Anchor {
    engine::Scene* scene;
    engine::GameObject* root;
    engine::GameObject* Resolve(const std::string& path, const std::string& jsonPath) const;
  };
  Anchor anchor() const { return Anchor{scene, instanceRoot}; }
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string jsonPath, BuildContext& context,
              engine::GameObject& self);

  engine::GameObject& self() const { return self_; }
  engine::Scene& scene() const { return *context_.scene; }
  bool Has(std::string_view key) const;

  // Each Read leaves `out` as it is when the key is absent (the script's default stands).
  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, float& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, engine::Vec2& out);
  void Read(std::string_view key, engine::Vec3& out);
  void Read(std::string_view key, engine::Vec4& out);
  void Read(std::string_view key, std::vector<int>& out);
  void Read(std::string_view key, std::vector<float>& out);
  void Read(std::string_view key, std::vector<std::string>& out);
  void ReadTemplate(std::string_view key, std::string& out);  // must name a known template

  // References: an object path from a root ("Kitchen/Grill"), "./a/b" from the template
  // instance root, or "." for the instance root itself.
  void Ref(std::string_view key, engine::GameObject*& out);
  void RefList(std::string_view key, std::vector<engine::GameObject*>& out);
  template <class T>
  void Ref(std::string_view key, T*& out);
  template <class T>
  void RefList(std::string_view key, std::vector<T*>& out);
  // Typed references that read empty once their object is destroyed; T is GameObject or a
  // component type that the named object must carry.
  template <class T>
  void Ref(std::string_view key, engine::Ref<T>& out);
  template <class T>
  void RefList(std::string_view key, std::vector<engine::Ref<T>>& out);

  // Raw access for readers with their own layout (a path's points, a floor list).
  const nlohmann::json* Raw(std::string_view key);
  std::string PathOf(std::string_view key) const;

  // Fails on keys nobody read: a typo in the scene file must not pass silently.
  void Finish() const;

  [[noreturn]] void Fail(std::string_view key, const std::string& message) const;

 private:
  const nlohmann::json* Take(std::string_view key);
  // Queue the lookup of the path under `key`; `assign` runs once every object exists (at once,
  // with null, for a JSON null).
  void DeferRef(std::string_view key,
                std::function<void(engine::GameObject*, const std::string& jsonPath)> assign);
  void DeferRefList(
      std::string_view key, const std::function<void(std::size_t count)>& size,
      std::function<void(std::size_t i, engine::GameObject&, const std::string& jsonPath)> assign);
  template <class T>
  static T& ComponentOn(engine::GameObject& object, const std::string& jsonPath);
  template <class T>
  static T* TargetOn(engine::GameObject& object, const std::string& jsonPath) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return &object;
    } else {
      return &ComponentOn<T>(object, jsonPath);
    }
  }
  // A lasting copy of a JSON path, named by references in their use-after-destroy message.
  static const char* Intern(const std::string& jsonPath);

  const nlohmann::json& object_;
  std::string path_;
  BuildContext& context_;
  engine::GameObject& self_;
  std::set<std::string, std::less<>> used_;
};

template <class T>
T& FieldReader::ComponentOn(engine::GameObject& object, const std::string& jsonPath) {
  T* c = object.GetComponent<T>();
  if (c == nullptr) {
    throw SceneError(jsonPath,
                     "object '" + object.Path() + "' has no component of the needed type");
  }
  return *c;
}

template <class T>
void FieldReader::Ref(std::string_view key, T*& out) {
  DeferRef(key, [&out](engine::GameObject* object, const std::string& jsonPath) {
    out = object ? &ComponentOn<T>(*object, jsonPath) : nullptr;
  });
}

template <class T>
void FieldReader::RefList(std::string_view key, std::vector<T*>& out) {
  DeferRefList(
      key, [&out](std::size_t count) { out.assign(count, nullptr); },
      [&out](std::size_t i, engine::GameObject& object, const std::string& jsonPath) {
        out[i] = &ComponentOn<T>(object, jsonPath);
      });
}

template <class T>
void FieldReader::Ref(std::string_view key, engine::Ref<T>& out) {
  DeferRef(key, [&out](engine::GameObject* object, const std::string& jsonPath) {
    out.Reset(object ? TargetOn<T>(*object, jsonPath) : nullptr);
    out.SetHolder(Intern(jsonPath));
  });
}

template <class T>
void FieldReader::RefList(std::string_view key, std::vector<engine::Ref<T>>& out) {
  DeferRefList(
      key, [&out](std::size_t count) { out.assign(count, engine::Ref<T>{}); },
      [&out](std::size_t i, engine::GameObject& object, const std::string& jsonPath) {
        out[i].Reset(TargetOn<T>(object, jsonPath));
        out[i].SetHolder(Intern(jsonPath));
      });
}

}  // namespace scene
