// Identifies a script method for delayed calls: `&TableView::EatBurgerByCustomer` becomes a key
// that compares equal for the same method, plus a thunk that calls it on a script.
#pragma once

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

class Component;

struct MethodKey {
  std::array<unsigned char, 16> bytes{};
  void (*call)(Component*, const MethodKey&) = nullptr;

  bool SameMethod(const MethodKey& other) const { return bytes == other.bytes; }

  template <class T>
  static MethodKey Of(void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "delayed calls target script methods");
    static_assert(sizeof(method) <= 16, "member function pointer larger than expected");
    MethodKey key;
    std::memcpy(key.bytes.data(), &method, sizeof(method));
    key.call = [](Component* target, const MethodKey& self) {
      void (T::*m)();
      std::memcpy(&m, self.bytes.data(), sizeof(m));
      (static_cast<T*>(target)->*m)();
    };
    return key;
  }
};

}  // namespace engine
