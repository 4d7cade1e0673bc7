// Component type lookup.
#include "scene/ComponentRegistry.h"

namespace scene {

// Builds one shared registry on the first call to Default, from the engine and game lists, and
// finds factories in it by type name.
const ComponentRegistry& ComponentRegistry::Default() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    RegisterGameScripts(r);
    return r;
  }();
  return registry;
}

void ComponentRegistry::Add(std::string typeName, Factory factory) {
  // Adding a name again replaces its earlier factory.
  factories_[std::move(typeName)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  // An unknown name gives null, which callers must test.
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace scene
