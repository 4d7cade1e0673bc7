// The autoplay player: plays the game through the joystick and HUD clicks alone, from what a
// player can see on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayDelivery.h"
#include "app/autoplay/AutoplayProgression.h"
#include "app/autoplay/AutoplayStaff.h"
#include "app/autoplay/Steering.h"
#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Scene;
class UiLabel;
}  // namespace engine

namespace game {
class TableView;
}

namespace app {

// Picks a goal from what is shown (tutorial label, rings, tables, hands, the HUD money) every
// few frames and writes the stick and button clicks for the next frame. Writes no game state.
class AutoplayPlayer {
 public:
  enum class Goal {
    None,
    StartingMoney,
    Trash,
    MoneyPile,
    ClearTable,
    Serve,
    Fetch,
    Ring,
    Idle,
    PowerUp,
    SpecialPile,
    Office,
    Delivery
  };

  // Call after Scene::Begin(): it looks up the rings, tables and machines once.
  explicit AutoplayPlayer(engine::Scene& scene);
  // Writes this frame's input; call before every Scene::Tick.
  void Update();
  Goal goal() const { return goal_; }
  // The balance as the HUD money label shows it, with its K/M suffix [Limit: >= 0].
  static long long ParseShownAmount(std::string_view text);

 private:
  struct Machine {
    engine::Ref<engine::GameObject> machine;
    engine::Ref<engine::GameObject> zone;
  };
  void Plan();
  void SetGoal(Goal goal, engine::Vec3 target, float within, int index);
  bool GoalDone() const;
  int Progress() const;  // a number that moves while the current goal gets somewhere
  int Hand(int kind) const;
  int OrderOf(const game::TableView& table) const;  // -1: no shown order bubble
  bool HasRoom(const game::TableView& table, int kind) const;
  bool Shown(const engine::GameObject* o) const;
  bool IsBlocked(Goal goal, int index) const;
  void ClickOffers();
  long long ShownBalance() const;
  // The money label's amount; the label must be shown.
  long long ParsedMoney() const;
  long long ParsedMoney(const engine::UiLabel& label) const;
  // Takes a drive-thru task as the goal when `isPicked` and it is not blocked.
  bool TakeDelivery(bool isPicked, const AutoplayDelivery::Target& target);

  engine::Scene& scene_;
  Steering steer_;
  AutoplayStaff staff_;  // office visits
  float officeClickTimer_ = 0.0f;
  AutoplayAds ads_;
  engine::Ref<engine::GameObject> cook_;
  engine::Ref<engine::GameObject> startingMoney_;
  engine::Ref<engine::GameObject> trashBox_;
  engine::Ref<engine::GameObject> tutorialText_;
  engine::Ref<engine::GameObject> moneyText_;
  engine::Ref<engine::UiLabel> moneyLabel_;  // moneyText_'s label
  // The money text last parsed and its amount: it is read every frame but changes seldom.
  mutable std::string parsedMoneyText_;
  mutable long long parsedMoney_ = -1;
  std::vector<engine::Ref<game::TableView>> tables_;
  std::vector<engine::Ref<engine::GameObject>> rings_;  // paid rings leave the scene
  Machine machines_[3];                                 // burger, fries, coke
  AutoplayDelivery delivery_;
  AutoplayDelivery::Target deliveryTarget_;

  Goal goal_ = Goal::None;
  int goalIndex_ = -1;  // the table, machine or ring the goal is about
  engine::Vec3 goalTarget_{0.0f};
  float goalTime_ = 0.0f;        // seconds since the goal was chosen [Limit: >= 0]
  float stillTime_ = 0.0f;       // seconds without progress [Limit: >= 0]
  float handSteadyTime_ = 0.0f;  // seconds the hands have not changed while fetching
  int lastProgress_ = 0;
  engine::Vec3 lastPosition_{0.0f};
  int frame_ = 0;
  float planTimer_ = 0.0f;
  float clickTimer_ = 0.0f;
  int idleCorner_ = 0;
  AutoplayProgression progression_;  // daily tasks, power-ups, the special table
  int specialCollectionsAtGoal_ = 0;
  // A goal that got stuck is left alone for a while.
  Goal blockedGoal_ = Goal::None;
  int blockedIndex_ = -1;
  float blockedUntil_ = 0.0f;
  // The HUD panels looked at each second, found by path once (again only if one goes away).
  engine::Ref<engine::GameObject> inGamePanel_;
  engine::Ref<engine::GameObject> popUpPanels_[8];
  engine::GameObject* FindOnce(engine::Ref<engine::GameObject>& ref, const char* path);
};

}  // namespace app
