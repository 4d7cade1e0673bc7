// The headless demo's progress line names the goal and the purchases, with correct plurals.
#include "app/headless/ProgressLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Formats sets of facts and compares the whole line, so spacing and punctuation count as well. The
// cases cover the counts 0, 1 and more: only 1 takes the singular, as in "1 area" against "0
// areas". Purchases lose their "Unlocked" ending, and 60.0 seconds print as "60 s".
TEST(ProgressLineTest, NamesTheGoalAndThePurchasesWithPlurals) {
  struct Case {
    ProgressLine::Facts facts;
    const char* expected;
  };
  const Case cases[] = {
      {{60.0, 80, "Create a Table", {"Table1Unlocked", "CashCounterUnlocked"}, 2, 1},
       "[60 s] balance 80; goal: \"Create a Table\"; bought: Table1, CashCounter; 2 areas "
       "unlocked; 1 customer served"},
      {{120.0, 0, "", {}, 1, 0},
       "[120 s] balance 0; goal: none shown; bought: nothing new; 1 area unlocked; 0 customers "
       "served"},
      {{180.0, 5, "Serve", {"BurgerUnlocked"}, 0, 12},
       "[180 s] balance 5; goal: \"Serve\"; bought: Burger; 0 areas unlocked; 12 customers "
       "served"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressLine::Format(c.facts), c.expected);
}

}  // namespace
}  // namespace app
