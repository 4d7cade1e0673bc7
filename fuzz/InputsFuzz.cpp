// Fuzz target: any bytes as an inputs script are read or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/headless/InputScript.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMuted(true);
    return true;
  }();
  (void)quiet;
  app::InputScript script;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool ok = app::InputScript::LoadText(text, "fuzz.json", script, error);
  if (ok != error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
