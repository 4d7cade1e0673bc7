// Money credit and debit, the profit boost and the "+amount" pop-up, on a small hand-made scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/PlayerController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/progression/InGamePannelView.h"

namespace game {
namespace {

// Checks how money is credited and debited on a scene built by hand with just the hub, a cook, the
// money script and a hidden HUD. One name serves as the pool key, the object name and the template
// set on the money script, so a credit can take a pop-up from the pool. Values that are read at
// start go into the store before Begin, which wires the objects and then starts the scene. After
// that, tests call the money script directly and tick the scene to let delayed work happen.
constexpr const char* kPopUp = "MoneyPopUp";

class MoneyTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.SetStore(&store);
    // Registered before the scene starts. The pool calls this to build a member, which is handed
    // over inactive with the rect and label that the pop-up uses.
    scene.pools().Register(kPopUp, [](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& o = s.CreateObject(kPopUp);
      o.AddComponent<engine::UiRect>().isWorldSpace = true;
      o.AddComponent<engine::UiLabel>();
      o.SetActive(false);
      return o;
    });
  }
  // Builds the hub, the cook and the money script, then starts the scene.
  void Begin(bool withPopUp = true) {
    engine::GameObject& manager = scene.CreateObject("GameManager");
    cook = &scene.CreateObject("Player");
    cook->SetPosition({3.0f, 0.7f, -2.0f});
    Controller& hub = manager.AddComponent<Controller>();
    PlayerController& players = manager.AddComponent<PlayerController>();
    players.player = cook;
    money = &manager.AddComponent<CurrencyController>();
    // Without a template name a credit still changes the balance but shows nothing.
    if (withPopUp) money->moneyTextPrefab = kPopUp;
    // The boost length lives on the star panel; a hidden HUD holds it without starting.
    engine::GameObject& hud = scene.CreateObject("HUD");
    hud.SetActive(false);
    UiController& ui = hud.AddComponent<UiController>();
    ui.inGamePannelView = &hud.AddComponent<InGamePannelView>();
    // One second keeps the boost tests short; their timings are built on this value.
    ui.inGamePannelView->boostActiveTime = 1.0f;
    hub.playerController = &players;
    hub.currencyController = money;
    hub.uiController = &ui;
    // Comes last, so that the scripts find their references already set when they start.
    scene.Begin();
  }
  int Balance() const { return store.GetInt(SaveKeys::kVirtualCurrency); }
  // Gives the last member in use, or null when none is, so it is meant for moments with one pop-up
  // on show.
  const engine::GameObject* ShownPopUp() {
    const engine::GameObject* found = nullptr;
    scene.pools().ForEachMember([&](const engine::GameObject& o, bool inUse) {
      if (inUse) found = &o;
    });
    return found;
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.02f) scene.Tick(0.02f);
  }

  // Declared before the scene, which holds its address, so that it is destroyed after the scene.
  engine::Preferences store = engine::Preferences::InMemory();
  engine::Scene scene{1};
  engine::GameObject* cook = nullptr;
  CurrencyController* money = nullptr;
};

TEST_F(MoneyTest, CreditAndDebitPersistAndDebitMayGoBelowZero) {
  store.SetInt(SaveKeys::kVirtualCurrency, 40);
  Begin();
  money->AddMoney(25);
  EXPECT_EQ(Balance(), 65);
  EXPECT_EQ(money->GetCurrentAmount(), 65);
  // 65 - 100 = -35: a debit is neither refused nor stopped at zero.
  money->CutMoney(100);
  EXPECT_EQ(Balance(), -35);
}

TEST_F(MoneyTest, CreditStopsAtTheInt32Limit) {
  store.SetInt(SaveKeys::kVirtualCurrency, 2147483000);
  Begin();
  // Only 647 fits below the limit, so the credit of 1000 is cut to end at 2147483647 instead of
  // wrapping to a negative balance.
  money->AddMoney(1000);
  EXPECT_EQ(Balance(), 2147483647);
  money->AddMoney(1);
  EXPECT_EQ(Balance(), 2147483647);
}

TEST_F(MoneyTest, BundleValueComesFromTheStoreElseFive) {
  Begin();
  EXPECT_EQ(money->perBundelMoney, 5);
}

TEST_F(MoneyTest, BundleValueReadsSavedCapacity) {
  store.SetInt(SaveKeys::kBundleCapacity, 12);
  Begin();
  EXPECT_EQ(money->perBundelMoney, 12);
}

TEST_F(MoneyTest, ProfitBoostDoublesUntilTheFirstDeactivation) {
  Begin();
  money->OnProfitBoostActivate();
  money->AddMoney(10);
  EXPECT_EQ(Balance(), 20);
  const engine::GameObject* popUp = ShownPopUp();
  ASSERT_NE(popUp, nullptr);
  // The pop-up shows the amount credited after doubling, not the 10 passed in.
  EXPECT_EQ(popUp->GetComponent<engine::UiLabel>()->text, "+20");
  Run(0.5f);
  money->OnProfitBoostActivate();  // a second deactivation, due later
  // About 1.1 s after the first activation its deactivation, due at 1 s, has run; the second, due
  // at 1.5 s, has not. The next credit is therefore plain: 20 + 10 = 30.
  Run(0.6f);
  EXPECT_FALSE(money->isProfitBoostsActivated);  // the first one ended it
  money->AddMoney(10);
  EXPECT_EQ(Balance(), 30);
}

TEST_F(MoneyTest, PopUpRisesOverTheCookAtFixedHeightThenGoesBackToThePool) {
  Begin();
  money->AddMoney(1500);
  const engine::GameObject* popUp = ShownPopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->GetComponent<engine::UiLabel>()->text, "+1.5K");
  EXPECT_FLOAT_EQ(popUp->position().x, 3.0f);
  EXPECT_FLOAT_EQ(popUp->position().y, 4.2f);
  EXPECT_FLOAT_EQ(popUp->position().z, -2.0f);
  Run(1.02f);
  // It climbs 2 units, from 4.2 to 6.2, in about a second and is still in use at the top. It goes
  // back to the pool within the next 0.2 s.
  EXPECT_NEAR(popUp->position().y, 6.2f, 1e-4f);
  EXPECT_EQ(scene.pools().InUseCount(kPopUp), 1);
  Run(0.2f);
  EXPECT_EQ(scene.pools().InUseCount(kPopUp), 0);
  // Reused at full size, not at the zero scale it left with.
  money->AddMoney(1);
  ASSERT_NE(ShownPopUp(), nullptr);
  EXPECT_FLOAT_EQ(ShownPopUp()->localScale().x, 1.0f);
}

TEST_F(MoneyTest, NoPopUpWithoutTemplate) {
  Begin(/*withPopUp=*/false);
  money->AddMoney(10);
  EXPECT_EQ(scene.pools().InUseCount(kPopUp), 0);
  EXPECT_EQ(Balance(), 10);
}

TEST_F(MoneyTest, DebitShowsNoPopUp) {
  Begin();
  money->CutMoney(10);
  EXPECT_EQ(scene.pools().InUseCount(kPopUp), 0);
}

#ifdef RESTAURANT_DEVELOPMENT
TEST_F(MoneyTest, XKeyGivesFiveHundredOncePerPress) {
  Begin();
  // The key is never released, so the second tick sees it held rather than newly pressed.
  scene.input().KeyDown(engine::Key::X);
  scene.Tick(0.02f);
  scene.Tick(0.02f);  // still held: no second gift
  EXPECT_EQ(Balance(), 500);
}
#endif

}  // namespace
}  // namespace game
