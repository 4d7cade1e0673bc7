// Notes when each unlockable area's mark appears in the store, for run reports.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Preferences;
}

namespace app {

class UnlockWatch {
 public:
  struct Unlock {
    std::string key;
    double atSecond;
  };
  UnlockWatch();
  // Cheap enough for every frame: a fixed list of cached lookups.
  void Poll(const engine::Preferences& store, double now);
  const std::vector<Unlock>& list() const { return list_; }
  // Every mark watched, in a fixed order.
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::vector<std::string> keys_;
  std::vector<bool> seen_;
  std::vector<Unlock> list_;
};

}  // namespace app
