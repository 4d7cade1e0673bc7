// The autoplay player's plan: what to do next from what is on screen, and the stick to get there.
#include "app/autoplay/AutoplayPlayer.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>

#include "engine/core/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/player/PLayerView.h"
#include "game/progression/RedialProgressBar.h"

namespace app {
namespace {
constexpr int kPlanEveryFrames = 5;     // a finished goal is followed by a new one this often
constexpr float kStuckSeconds = 8.0f;   // no progress on a goal for this long: drop it
constexpr float kBlockSeconds = 10.0f;  // a dropped goal is not picked again for this long
constexpr float kMoveProgress = 0.3f;   // metres walked that count as progress
constexpr float kHandSteady = 1.0f;     // seconds of unchanged hands: the machine gave all it had
constexpr float kClickEvery = 1.0f;     // seconds between looks at the HUD's buttons
constexpr float kIdleSeconds = 3.0f;
const engine::Vec3 kTableSide{2.8f, 0.0f, 1.0f};  // a free side of a table to press into
const char* const kMachinePaths[3] = {"Kitchen/BurgerMachine", "Kitchen/FriesMachine",
                                      "Kitchen/CokeMachine"};
const char* const kOfferButtons[] = {"EatSpeedUpButton", "ProfitSpeedUpButton"};
// Pop-ups and the button that closes each.
struct PopUp {
  const char* path;
  const char* button;
};
const PopUp kPopUps[] = {{"HUD/SettingsPannel", "CloseButton"},
                         {"HUD/NoAdsPopUp", "CloseButton"},
                         // Power-up offers are taken: they are free.
                         {"HUD/MoneystackPannel", "HUD/MoneystackPannel/FreeButton"},
                         {"HUD/CapacityPowerupPannel", "HUD/CapacityPowerupPannel/FreeButton"},
                         {"HUD/SpeedPowerupPannel", "HUD/SpeedPowerupPannel/FreeButton"},
                         {"HUD/DailyTaskPannel", "HUD/DailyTaskPannel/CloseButton"},
                         {"HUD/IncomePannel", "OkButton"},
                         {"HUD/InputPannel", "OkButton"}};

float Flat(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2{a.x - b.x, a.z - b.z});
}
}  // namespace

long long AutoplayPlayer::ParseShownAmount(std::string_view text) {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || value < 0) return -1;
  double scale = 1.0;
  if (ptr != end) {
    switch (*ptr) {
      case 'K':
        scale = 1e3;
        break;
      case 'M':
        scale = 1e6;
        break;
      case 'B':
        scale = 1e9;
        break;
      default:
        return -1;
    }
    if (ptr + 1 != end) return -1;
  }
  return static_cast<long long>(std::llround(value * scale));
}

AutoplayPlayer::AutoplayPlayer(engine::Scene& scene)
    : scene_(scene), steer_(scene), staff_(scene), delivery_(scene), progression_(scene) {
  if (game::PLayerView::instance != nullptr) cook_ = &game::PLayerView::instance->gameObject();
  startingMoney_ = scene.Find("Tutorial/StartingMoney");
  trashBox_ = scene.Find("Kitchen/TrashBox");
  tutorialText_ = scene.Find("HUD/InGamePannel/TutorialText");
  moneyText_ = scene.Find("HUD/MoneyBar/MoneyText");
  if (moneyText_ != nullptr) moneyLabel_ = moneyText_->GetComponent<engine::UiLabel>();
  parsedMoney_ = ParseShownAmount(parsedMoneyText_);
  tables_.reserve(8);
  rings_.reserve(32);
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (auto* t = o.GetComponent<game::TableView>()) tables_.push_back(t);
    if (auto* ring = o.GetComponent<game::RedialProgressBar>()) {
      rings_.push_back(&ring->gameObject());
    }
  });
  for (int k = 0; k < 3; ++k) {
    machines_[k].machine = scene.Find(kMachinePaths[k]);
    if (machines_[k].machine != nullptr) {
      machines_[k].zone = machines_[k].machine->FindChild("FoodZone");
    }
  }
}

bool AutoplayPlayer::Shown(const engine::GameObject* o) const {
  return o != nullptr && o->activeInHierarchy();
}

// The food stacked in the cook's hands, one stack per kind.
int AutoplayPlayer::Hand(int kind) const {
  const game::PLayerView& p = *game::PLayerView::instance;
  return kind == 0 ? p.firstFoodOnhand : kind == 1 ? p.secondFoodOnhand : p.thirdFoodOnhand;
}

// The order bubble shown over the seated customer's head.
int AutoplayPlayer::OrderOf(const game::TableView& table) const {
  const game::CustomerView* c = table.Customer1Ontable;
  if (!table.isTableBooked || c == nullptr) return -1;
  if (Shown(c->food1Image)) return 0;
  if (Shown(c->food2Image)) return 1;
  if (Shown(c->food3Image)) return 2;
  return -1;
}

// Free food slots on the table: the slots shown filled against all its slots.
bool AutoplayPlayer::HasRoom(const game::TableView& table, int kind) const {
  if (kind == 0) return table.firstFoodOnFirstTableCount < int(table.table1FirstFoodDummy.size());
  if (kind == 1) return table.friesOnFirstTableCount < int(table.table1FriesDummy.size());
  return table.cokeOnFirstTableCount < int(table.table1CokeDummy.size());
}

bool AutoplayPlayer::IsBlocked(Goal goal, int index) const {
  return goal == blockedGoal_ && index == blockedIndex_ && scene_.time() < blockedUntil_;
}

void AutoplayPlayer::SetGoal(Goal goal, engine::Vec3 target, float within, int index) {
  goal_ = goal;
  goalIndex_ = index;
  goalTarget_ = target;
  goalTime_ = 0.0f;
  stillTime_ = 0.0f;
  handSteadyTime_ = 0.0f;
  lastProgress_ = Progress();
  lastPosition_ = cook_->position();
  steer_.SetTarget(target, within);
}

long long AutoplayPlayer::ParsedMoney() const {
  return ParsedMoney(*moneyLabel_);
}

long long AutoplayPlayer::ParsedMoney(const engine::UiLabel& label) const {
  const std::string& text = label.text;
  if (text != parsedMoneyText_) {
    parsedMoneyText_ = text;
    parsedMoney_ = ParseShownAmount(text);
  }
  return parsedMoney_;
}

long long AutoplayPlayer::ShownBalance() const {
  return Shown(moneyText_) && moneyLabel_ != nullptr ? ParsedMoney() : -1;
}

int AutoplayPlayer::Progress() const {
  const game::PLayerView& p = *game::PLayerView::instance;
  // The HUD balance, the shown hand stacks and the trash in hand.
  // The label read once: every read of a reference checks that it still resolves.
  const engine::UiLabel* label = moneyLabel_;
  const long long shown = Shown(moneyText_) && label != nullptr ? ParsedMoney(*label) : 0;
  return static_cast<int>(shown % 1000003) + 7 * (Hand(0) + 11 * Hand(1) + 131 * Hand(2)) +
         (p.isTrashOnHand ? 50000 : 0) + 170000 * p.boxOnhandCount;
}

bool AutoplayPlayer::GoalDone() const {
  const game::PLayerView& p = *game::PLayerView::instance;
  // A goal about a table that left the scene is over.
  const bool isTableGoal =
      goal_ == Goal::MoneyPile || goal_ == Goal::ClearTable || goal_ == Goal::Serve;
  if (isTableGoal && !tables_[goal_ == Goal::Serve ? goalIndex_ / 3 : goalIndex_]) return true;
  switch (goal_) {
    case Goal::None:
      return true;
    case Goal::StartingMoney:
      return !Shown(startingMoney_);
    case Goal::Trash:
      return !p.isTrashOnHand;
    case Goal::MoneyPile:
      return goalTime_ > 0.5f && tables_[goalIndex_]->moneyTransferCount == 0;
    case Goal::ClearTable:
      return p.isTrashOnHand || !tables_[goalIndex_]->isTrashOnTable;
    case Goal::Serve: {
      const game::TableView& t = *tables_[goalIndex_ / 3];
      const int kind = goalIndex_ % 3;
      return Hand(kind) == 0 || !HasRoom(t, kind) || OrderOf(t) != kind;
    }
    case Goal::Fetch:
      return Hand(goalIndex_) >= p.maxFoodOnHand ||
             (steer_.arrived() && handSteadyTime_ > kHandSteady);
    case Goal::Ring:
      return !Shown(rings_[goalIndex_]);
    case Goal::Idle:
      return steer_.arrived() || goalTime_ > kIdleSeconds;
    case Goal::PowerUp:
      return progression_.IsPickupGone();
    case Goal::SpecialPile:
      return progression_.specialCollections() != specialCollectionsAtGoal_;
    case Goal::Office: {
      engine::Vec3 zone{0.0f};
      return staff_.IsPanelShown() && !staff_.OfficeToVisit(ShownBalance(), zone);
    }
    case Goal::Delivery:
      return delivery_.Done(deliveryTarget_, goalTime_);
  }
  return true;
}

bool AutoplayPlayer::TakeDelivery(bool isPicked, const AutoplayDelivery::Target& target) {
  if (!isPicked || IsBlocked(Goal::Delivery, static_cast<int>(target.task))) return false;
  deliveryTarget_ = target;
  SetGoal(Goal::Delivery, target.where, target.within, static_cast<int>(target.task));
  return true;
}

void AutoplayPlayer::Plan() {
  const game::PLayerView& p = *game::PLayerView::instance;
  const engine::Vec3 at = cook_->position();
  // The tutorial's label says what it waits for.
  const engine::UiLabel* label =
      Shown(tutorialText_) ? tutorialText_->GetComponent<engine::UiLabel>() : nullptr;
  const std::string_view text = label != nullptr ? std::string_view(label->text) : "";
  if (text == "Collect Money" && Shown(startingMoney_) && !IsBlocked(Goal::StartingMoney, 0)) {
    SetGoal(Goal::StartingMoney, startingMoney_->position(), 0.8f, 0);
    return;
  }
  if (p.isTrashOnHand && trashBox_ != nullptr && !IsBlocked(Goal::Trash, 0)) {
    SetGoal(Goal::Trash, trashBox_->position(), 1.0f, 0);
    return;
  }
  AutoplayDelivery::Target delivery;
  if (TakeDelivery(delivery_.PlanTutorial(text, delivery), delivery)) return;
  // A power-up near a cook with free hands; the special table's pile once it is worth the walk.
  const bool isHandFree =
      p.firstFoodOnhand + p.secondFoodOnhand + p.thirdFoodOnhand == 0 && !p.isTrashOnHand;
  engine::Vec3 extra;
  if (progression_.PickupTarget(at, isHandFree, extra) && !IsBlocked(Goal::PowerUp, 0)) {
    SetGoal(Goal::PowerUp, extra, 0.3f, 0);
    return;
  }
  if (progression_.SpecialPileTarget(extra) && !IsBlocked(Goal::SpecialPile, 0)) {
    specialCollectionsAtGoal_ = progression_.specialCollections();
    SetGoal(Goal::SpecialPile, extra, 0.5f, 0);
    return;
  }
  // The cheapest shown ring the HUD balance pays for; first when the tutorial asks for one.
  auto ringGoal = [&]() {
    const long long balance = Shown(moneyText_) ? ParsedMoney() : -1;
    // New areas come before upgrades: an upgrade bar is only paid when no unlock ring is shown.
    bool isUnlockShown = false;
    for (const engine::GameObject* o : rings_) {
      if (Shown(o) && !o->GetComponent<game::RedialProgressBar>()->IsUpgradeBar()) {
        isUnlockShown = true;
      }
    }
    int best = -1;
    long long bestPrice = std::numeric_limits<long long>::max();
    for (int i = 0; i < int(rings_.size()); ++i) {
      const engine::GameObject* o = rings_[i];
      if (!Shown(o) || IsBlocked(Goal::Ring, i)) continue;
      const game::RedialProgressBar* ring = o->GetComponent<game::RedialProgressBar>();
      if (isUnlockShown && ring->IsUpgradeBar()) continue;
      if (ring->priceText == nullptr || !Shown(&ring->priceText->gameObject())) continue;
      const long long price = ParseShownAmount(ring->priceText->text);
      if (price <= 0 || price > balance || price >= bestPrice) continue;
      best = i;
      bestPrice = price;
    }
    if (best < 0) return false;
    SetGoal(Goal::Ring, rings_[best]->position(), 0.3f, best);
    return true;
  };
  // A purchase the tutorial asks for comes first; any other affordable ring as soon as the hands
  // are free (the food on them is worth serving first).
  const bool isHandEmpty = p.firstFoodOnhand + p.secondFoodOnhand + p.thirdFoodOnhand == 0;
  const bool isAskedToBuy = text.starts_with("Create") || text.starts_with("Open");
  if ((isAskedToBuy || isHandEmpty) && ringGoal()) return;
  if (TakeDelivery(delivery_.PlanUrgent(delivery), delivery)) return;
  engine::Vec3 office{0.0f};
  if (isHandEmpty && !IsBlocked(Goal::Office, 0) && staff_.OfficeToVisit(ShownBalance(), office)) {
    SetGoal(Goal::Office, office, 0.3f, 0);
    return;
  }

  int nearest = -1;
  float nearestDistance = 1e9f;
  auto consider = [&](int i, engine::Vec3 where) {
    const float d = Flat(at, where);
    if (d < nearestDistance) {
      nearest = i;
      nearestDistance = d;
    }
  };
  for (int i = 0; i < int(tables_.size()); ++i) {
    if (!tables_[i]) continue;
    const game::TableView& t = *tables_[i];
    // Bills shown on the table's money pile.
    if (Shown(&t.gameObject()) && t.moneyTransferCount > 0 && !IsBlocked(Goal::MoneyPile, i)) {
      consider(i, t.gameObject().position());
    }
  }
  if (nearest >= 0) {
    const engine::GameObject* pile = tables_[nearest]->gameObject().FindChild("MoneyPile");
    SetGoal(Goal::MoneyPile,
            pile != nullptr ? pile->position() : tables_[nearest]->gameObject().position(), 0.5f,
            nearest);
    return;
  }
  for (int i = 0; i < int(tables_.size()); ++i) {
    if (!tables_[i]) continue;
    const game::TableView& t = *tables_[i];
    // Trash shown on the table.
    if (Shown(&t.gameObject()) && t.isTrashOnTable && !IsBlocked(Goal::ClearTable, i)) {
      consider(i, t.gameObject().position());
    }
  }
  if (nearest >= 0) {
    SetGoal(Goal::ClearTable, tables_[nearest]->gameObject().position() + kTableSide, 0.3f,
            nearest);
    return;
  }
  for (int i = 0; i < int(tables_.size()); ++i) {
    if (!tables_[i]) continue;
    const game::TableView& t = *tables_[i];
    const int kind = OrderOf(t);
    if (kind >= 0 && Hand(kind) > 0 && HasRoom(t, kind) && !IsBlocked(Goal::Serve, i * 3 + kind)) {
      consider(i * 3 + kind, t.gameObject().position());
    }
  }
  if (nearest >= 0) {
    SetGoal(Goal::Serve, tables_[nearest / 3]->gameObject().position() + kTableSide, 0.3f, nearest);
    return;
  }
  for (const game::TableView* t : tables_) {
    const int kind = OrderOf(*t);
    if (kind < 0 || !HasRoom(*t, kind) || IsBlocked(Goal::Fetch, kind)) continue;
    if (!Shown(machines_[kind].machine) || machines_[kind].zone == nullptr) continue;
    if (Hand(kind) >= p.maxFoodOnHand) continue;
    // A machine gives nothing to hands holding another food; that food goes elsewhere first.
    if (Hand((kind + 1) % 3) + Hand((kind + 2) % 3) > 0) continue;
    SetGoal(Goal::Fetch, machines_[kind].zone->position(), 0.3f, kind);
    return;
  }
  if (ringGoal()) return;
  if (TakeDelivery(delivery_.PlanWork(delivery), delivery)) return;
  // Nothing to do: wait by a shown machine, or walk between two spots so the cook never stands.
  for (const Machine& m : machines_) {
    if (Shown(m.machine) && m.zone != nullptr) {
      const engine::Vec3 spot = m.zone->position() + engine::Vec3{0.0f, 0.0f, -3.0f};
      if (Flat(at, spot) > 0.5f) {
        SetGoal(Goal::Idle, spot, 0.3f, 0);
        return;
      }
      break;
    }
  }
  idleCorner_ = 1 - idleCorner_;
  const engine::Vec3 spot =
      startingMoney_ != nullptr ? startingMoney_->position() : engine::Vec3{0.0f};
  SetGoal(Goal::Idle, spot + engine::Vec3{idleCorner_ ? 2.0f : -2.0f, 0.0f, 0.0f}, 0.3f, 0);
}

engine::GameObject* AutoplayPlayer::FindOnce(engine::Ref<engine::GameObject>& ref,
                                             const char* path) {
  if (ref == nullptr) ref = scene_.Find(path);
  return ref;
}

void AutoplayPlayer::ClickOffers() {
  engine::Input& input = scene_.input();
  for (const char* name : kOfferButtons) {
    // The offer buttons sit on the in-game panel; only shown ones can be pressed.
    const engine::GameObject* panel = FindOnce(inGamePanel_, "HUD/InGamePannel");
    const engine::GameObject* button = panel != nullptr ? panel->FindChild(name) : nullptr;
    if (Shown(button)) input.Click(name);
  }
  if (ads_.ClickVideoOffers(scene_)) return;
  static_assert(std::size(kPopUps) == std::extent_v<decltype(popUpPanels_)>);
  for (std::size_t i = 0; i < std::size(kPopUps); ++i) {
    const PopUp& popUp = kPopUps[i];
    const engine::GameObject* panel = FindOnce(popUpPanels_[i], popUp.path);
    if (Shown(panel)) {
      input.Click(popUp.button);
      return;  // buttons share names; one pop-up a look
    }
  }
}

void AutoplayPlayer::Update() {
  engine::GameObject* const cook = cook_;  // read through once for this frame
  if (cook == nullptr || game::PLayerView::instance == nullptr) return;
  const float dt = scene_.deltaTime() > 0.0f ? scene_.deltaTime() : 0.02f;
  ++frame_;
  clickTimer_ += dt;
  if (progression_.UpdateTasks(dt)) {
    // A task visit clicks this frame; the pop-up sweep waits.
  } else if (clickTimer_ >= kClickEvery) {
    clickTimer_ = 0.0f;
    ClickOffers();
  }

  if (goal_ != Goal::None) {
    goalTime_ += dt;
    const int progress = Progress();
    const engine::Vec3 at = cook->position();
    if (goal_ == Goal::Fetch && steer_.arrived()) {
      handSteadyTime_ = progress == lastProgress_ ? handSteadyTime_ + dt : 0.0f;
    }
    if (progress != lastProgress_ || Flat(at, lastPosition_) > kMoveProgress) {
      lastProgress_ = progress;
      lastPosition_ = at;
      stillTime_ = 0.0f;
    } else {
      stillTime_ += dt;
    }
    if (GoalDone()) {
      // A machine that gave nothing: step out so the next visit starts its pickups again.
      if (goal_ == Goal::Fetch && Hand(goalIndex_) == 0) {
        blockedGoal_ = Goal::Fetch;
        blockedIndex_ = goalIndex_;
        blockedUntil_ = scene_.time() + 2.0f;
        SetGoal(Goal::Idle, goalTarget_ + engine::Vec3{0.0f, 0.0f, -3.0f}, 0.3f, 0);
      } else {
        goal_ = Goal::None;
      }
    } else if (stillTime_ >= kStuckSeconds) {
      blockedGoal_ = goal_;
      blockedIndex_ = goalIndex_;
      blockedUntil_ = scene_.time() + kBlockSeconds;
      goal_ = Goal::None;
    } else if ((goal_ == Goal::Serve || goal_ == Goal::ClearTable) && steer_.arrived()) {
      // At the table's side: press into the table itself.
      const game::TableView* t = tables_[goal_ == Goal::Serve ? goalIndex_ / 3 : goalIndex_];
      if (t != nullptr) steer_.SetTarget(t->gameObject().position(), 0.3f);
    }
  }
  if (goal_ == Goal::Office && staff_.IsPanelShown()) {
    officeClickTimer_ += dt;
    if (officeClickTimer_ >= kClickEvery) {
      officeClickTimer_ = 0.0f;
      if (staff_.ClickPurchase(ShownBalance())) stillTime_ = 0.0f;
    }
  }
  if (goal_ == Goal::None && frame_ % kPlanEveryFrames == 0) Plan();
  const engine::Vec2 axes =
      goal_ == Goal::None ? engine::Vec2{0.0f} : steer_.Axes(cook->position());
  scene_.input().SetAxes(axes.x, axes.y);
}

}  // namespace app
