// Fuzz target: any bytes as a scene file are built or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "scene/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMuted(true);
    return true;
  }();
  (void)quiet;
  engine::Preferences store = engine::Preferences::InMemory();
  engine::Scene scene(1);
  scene.SetStore(&store);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const scene::BuildResult built = scene::SceneBuilder::BuildText(text, "fuzz.json", scene);
  if (built.ok != built.message.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
