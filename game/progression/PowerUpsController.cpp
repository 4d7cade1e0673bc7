// Power-up rotation: spawning, lifetimes and the restart after a take.
#include "game/progression/PowerUpsController.h"

#include <cmath>
#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/frame/Controller.h"
#include "game/frame/PlayerController.h"
#include "game/progression/RedialProgressBar.h"

namespace game {
namespace {

// Null until the controller hub and its player controller are both present, so callers must test
// the result.
engine::GameObject* Cook() {
  const Controller* hub = Controller::instance;
  return hub && hub->playerController ? hub->playerController->player : nullptr;
}

}  // namespace

void PowerUpsController::Start() {
  ringSpots_.reserve(64);  // every ring of the restaurant, so a placement in play allocates nothing
  // With the default times the first pickup is due 90 seconds after start: 60 here, then the
  // 30-second pause that StartPowerUps adds.
  Invoke(&PowerUpsController::StartPowerUps, static_cast<float>(startInterval));
}

void PowerUpsController::StartPowerUps() {
  ScheduleSpawn(kMoneyStack, static_cast<float>(breakInterval));
}

// Delayed calls go by method, one per kind (a switch: arrays of member pointers trip UBSan).
void PowerUpsController::ScheduleSpawn(Kind kind, float delay) {
  switch (kind) {
    case kMoneyStack:
      Invoke(&PowerUpsController::InstaceMoneyStack, delay);
      break;
    case kCapacity:
      Invoke(&PowerUpsController::InstanceCapacityPowerUp, delay);
      break;
    default:
      Invoke(&PowerUpsController::InstanceSpeedPowerUp, delay);
      break;
  }
}

// Whatever kind was due next is forgotten: the rotation begins again at the money stack, after the
// start interval plus one pause.
void PowerUpsController::ResetToDefault() {
  CancelInvoke(&PowerUpsController::InstaceMoneyStack);
  CancelInvoke(&PowerUpsController::InstanceCapacityPowerUp);
  CancelInvoke(&PowerUpsController::InstanceSpeedPowerUp);
  Invoke(&PowerUpsController::StartPowerUps, static_cast<float>(startInterval));
}

const std::string& PowerUpsController::TemplateOf(Kind kind) const {
  // The order must match the values of Kind, because the kind is used directly as the index.
  const std::string* names[] = {&moneyStack, &capacityPowerUp, &speedPowerUp};
  return *names[kind];
}

void PowerUpsController::GatherRingSpots() {
  ringSpots_.clear();
  scene().ForEachObject([&](const engine::GameObject& o) {
    // Rings that are hidden, themselves or through a parent, block no floor.
    if (!o.activeInHierarchy() || o.GetComponent<RedialProgressBar>() == nullptr) return;
    ringSpots_.push_back(o.position());
  });
  isRingSpotsGathered_ = true;
}

// The sample may snap to mesh up to 0.5 away, so a point 0.3 outside an edge still finds floor;
// the 0.05 limit on sideways drift then rejects it. Height is left out of both distance tests.
bool PowerUpsController::IsFreeFloor(engine::Vec3 point) {
  engine::Scene& s = scene();
  engine::Vec3 onMesh;
  if (!s.nav().SamplePosition(point, 0.5f, onMesh)) return false;
  if (std::hypot(onMesh.x - point.x, onMesh.z - point.z) > 0.05f) return false;
  // Gathered only once a draw has landed on the mesh, so a placement whose draws all miss the
  // floor never walks the scene.
  if (!isRingSpotsGathered_) GatherRingSpots();
  for (const engine::Vec3& ring : ringSpots_) {
    if (std::hypot(ring.x - point.x, ring.z - point.z) < kRingClearance) return false;
  }
  return true;
}

engine::Vec3 PowerUpsController::PickPlace(engine::Vec3 around) {
  engine::Random& random = scene().random();
  engine::Vec3 point = around;
  // Forces a fresh look at the rings, since some may have appeared or gone since the last
  // placement.
  isRingSpotsGathered_ = false;
  // The square around the cook reaches into walls, outside and onto rings: draw again, a bounded
  // number of times, then settle for the floor point nearest the last draw.
  for (int i = 0; i < kPlacementTries; ++i) {
    point.x = random.Range(around.x - kSpreadUnits, around.x + kSpreadUnits);
    point.z = random.Range(around.z - kSpreadUnits, around.z + kSpreadUnits);
    point.y = around.y;
    if (IsFreeFloor(point)) break;
  }
  engine::Vec3 onMesh;
  // An accepted draw is put at floor height here. After 16 failed draws the search reaches 14
  // units, and the result may lie within a ring's clearance, as rings are not checked again.
  if (scene().nav().SamplePosition(point, 2.0f * kSpreadUnits, onMesh)) return onMesh;
  return point;
}

void PowerUpsController::Spawn(Kind kind) {
  engine::GameObject* cook = Cook();
  if (cook == nullptr) return;
  engine::Scene& s = scene();
  const engine::Vec3 place = PickPlace(cook->position());
  engine::GameObject* pickup =
      s.pools().Spawn(TemplateOf(kind), place, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  if (pickup == nullptr) return;
  // The grow tween starts from the current scale, so it has to be zero first.
  pickup->SetLocalScale(engine::Vec3{0.0f});
  s.tweens().DoScale(*pickup, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack);
  current_ = pickup->ref();
  isPickupOut_ = true;
  switch (kind) {
    case kMoneyStack:
      StartCoroutine(DespawnMoneyStack(pickup->ref()));
      break;
    case kCapacity:
      StartCoroutine(DespawnCapacityPowerUp(pickup->ref()));
      break;
    default:
      StartCoroutine(DespawnSpeedPowerUp(pickup->ref()));
      break;
  }
}

// Runs beside the offer panels: a pickup taken early no longer resolves after the wait, so the
// shrink is skipped, but the next kind is still scheduled. That keeps the rotation going.
engine::Routine PowerUpsController::Despawn(Kind kind, engine::ObjectRef pickup) {
  co_await engine::Wait(static_cast<float>(despawnTime));
  // Cleared before the shrink, so a take from here on counts as one made in the pause.
  isPickupOut_ = false;
  engine::Scene* s = &scene();
  if (engine::GameObject* out = s->Resolve(pickup)) {
    s->tweens()
        .DoScale(*out, 0.0f, kShrinkSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, pickup] { ReturnPickup(pickup); });
  }
  // Wraps round: speed (2) gives (2 + 1) % 3 = 0, the money stack. The pause runs from the end of
  // the lifetime and so includes the 0.5-second shrink.
  ScheduleSpawn(static_cast<Kind>((kind + 1) % kKinds), static_cast<float>(breakInterval));
}

void PowerUpsController::ReturnPickup(engine::ObjectRef pickup) {
  engine::Scene& s = scene();
  if (engine::GameObject* out = s.Resolve(pickup)) s.pools().Return(*out);
  // With a short pause the next pickup may already be out, and its handle must not be cleared by
  // the return of the previous one.
  if (current_ == pickup) current_ = engine::ObjectRef{};
}

void PowerUpsController::OnPowerUpTaken(Kind kind) {
  ++takenCount[kind];
  // Drops delayed calls only; the lifetime coroutine of a pickup still out goes on and schedules
  // the next spawn.
  CancelInvoke();
  // Taken in the pause, the cancel has just dropped the next spawn: without a pickup out whose
  // lifetime would schedule one, the rotation would stop for the session.
  if (!isPickupOut_) ResetToDefault();
}

void PowerUpsController::Describe(engine::Inspector& out) const {
  out.Field("startInterval", startInterval);
  out.Field("breakInterval", breakInterval);
  out.Field("despawnTime", despawnTime);
  out.Field("isPickupOut", isPickupOut_);
  out.Field("moneyStacksTaken", takenCount[kMoneyStack]);
  out.Field("capacityTaken", takenCount[kCapacity]);
  out.Field("speedTaken", takenCount[kSpeed]);
}

}  // namespace game
