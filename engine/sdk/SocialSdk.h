// The social SDK and the device's network reachability as the game sees them.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitialized` runs between frames once the SDK has tried; `onHideGame` when the SDK
  // covers the game.
  virtual void Init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
  // A bare app event: a name, no value, no parameters.
  virtual void LogAppEvent(std::string_view name) = 0;
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  // Any carrier or local network.
  virtual bool IsReachable() const = 0;
};

}  // namespace engine
