// The headless demo's once-a-minute progress line: the balance, the current goal (the tutorial
// label), what was bought since the last line and the counts, in plain English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class ProgressLine {
 public:
  struct Facts {
    double second = 0.0;
    int balance = 0;
    std::string goal;                 // empty: no goal shown
    std::vector<std::string> bought;  // unlock keys bought since the last line
    std::size_t unlocked = 0;
    int customersServed = 0;
  };

  static std::string Format(const Facts& facts);
  // "1 customer", "2 customers".
  static std::string Count(long long n, std::string_view singular, std::string_view plural);
  // What the tutorial label shows now, or empty when it is hidden or blank.
  static std::string CurrentGoal(const engine::Scene& scene);
  // "Table2Unlocked" reads "Table2".
  static std::string PurchaseName(std::string_view unlockKey);
};

}  // namespace app
