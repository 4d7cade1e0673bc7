// Maps the component type names of the scene file to code that adds the component to an object
// and reads its fields.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "scene/FieldReader.h"

namespace scene {

class ComponentRegistry {
 public:
  using Factory = std::function<void(engine::GameObject&, FieldReader&)>;

  // The registry with every engine component and game script the scene file may name.
  static const ComponentRegistry& Default();

  void Add(std::string typeName, Factory factory);
  template <class T, class F>
  void Add(std::string typeName, F readFields) {
    Add(std::move(typeName), [readFields](engine::GameObject& object, FieldReader& r) {
      T& c = object.AddComponent<T>();
      readFields(c, r);
    });
  }
  const Factory* Find(std::string_view typeName) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// Registration lists, one per layer; each adds its own types.
void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterGameScripts(ComponentRegistry& registry);
void RegisterFrameScripts(ComponentRegistry& registry);
void RegisterPlayerScripts(ComponentRegistry& registry);
void RegisterKitchenScripts(ComponentRegistry& registry);
void RegisterDiningScripts(ComponentRegistry& registry);
void RegisterProgressionScripts(ComponentRegistry& registry);
void RegisterHudScripts(ComponentRegistry& registry);
void RegisterDeliveryScripts(ComponentRegistry& registry);
void RegisterTutorialScripts(ComponentRegistry& registry);
void RegisterStaffScripts(ComponentRegistry& registry);
void RegisterServicesScripts(ComponentRegistry& registry);

}  // namespace scene
