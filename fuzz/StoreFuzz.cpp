// Fuzz target: any bytes as a saved-progress file open (as they are, or moved aside as damaged
// with a fresh store started), read, dump as JSON and take a write, never crashing.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/StateDump.h"
#include "engine/core/Log.h"
#include "engine/store/Preferences.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const char* shm = "/dev/shm";
    std::string pattern = std::string(std::filesystem::is_directory(shm) ? shm : "/tmp") +
                          "/restaurant-store-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMuted(true);
    return true;
  }();
  (void)quiet;
  const std::filesystem::path file = Folder() / "progress.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Preferences::OpenResult opened = engine::Preferences::Open(file);
    if (opened.store) {
      engine::Preferences& store = *opened.store;
      for (const char* key : {"Virtual_Currency", "TutorialState", "PlayerSpeed", "HapticOn"}) {
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
      }
      const std::string dump = app::StoreToJson(store).dump(
          -1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
      (void)dump;
      store.SetInt("Virtual_Currency", 5);
      store.SetString("HapticOn", "true");
    } else if (opened.message.empty()) {
      __builtin_trap();  // a refusal always says why
    }
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
    std::filesystem::remove(entry.path(), ec);
  }
  return 0;
}
