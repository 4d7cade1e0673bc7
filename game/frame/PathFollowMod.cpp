// Path follower: distance grows with speed, the pose comes from the path under its end rule.
#include "game/frame/PathFollowMod.h"

#include <cstring>

#include "engine/core/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void PathFollowMod::OnEnable() {
  // An agent would plan back to its old destination whenever the path moves the object.
  engine::NavAgent* agent = gameObject().GetComponent<engine::NavAgent>();
  if (agent == nullptr || !agent->enabled()) return;
  agent->SetEnabled(false);
  heldAgent_ = agent;
}

void PathFollowMod::OnDisable() {
  engine::NavAgent* agent = heldAgent_;
  heldAgent_.Reset();
  if (agent != nullptr) agent->SetEnabled(true);
}

void PathFollowMod::Start() {
  engine::BezierPath* path = pathCreator;
  if (path == nullptr) return;
  subscribedPath_ = path;
  subscription_ = path->Subscribe([this] { OnPathChanged(); });
}

void PathFollowMod::OnPathChanged() {
  if (engine::BezierPath* path = pathCreator) {
    distanceTravelled = path->GetClosestDistanceAlongPath(gameObject().position());
  }
}

void PathFollowMod::Update() {
  engine::BezierPath* path = pathCreator;
  if (path == nullptr) return;
  distanceTravelled += speed * gameObject().scene().deltaTime();
  PlaceOn(*path);
}

void PathFollowMod::Place() {
  if (engine::BezierPath* path = pathCreator) PlaceOn(*path);
}

void PathFollowMod::PlaceOn(engine::BezierPath& path) {
  // Bits, not ==: the path may tell -0 from 0. The distance goes first: it is what differs
  // for a moving follower, and it spares the reference's look-up.
  const bool isPlaced = std::memcmp(&placedDistance_, &distanceTravelled, sizeof(float)) == 0 &&
                        placedEnd_ == endOfPathInstruction && placedPath_.get() == &path &&
                        placedVersion_ == path.version();
  engine::GameObject& object = gameObject();
  if (isPlaced && hasPosed_ && posedVersion_ == object.transformVersion()) return;
  if (!isPlaced) {
    path.GetPoseAtDistance(distanceTravelled, endOfPathInstruction, placedPoint_, placedRotation_);
    placedPath_ = &path;
    placedVersion_ = path.version();
    placedDistance_ = distanceTravelled;
    placedEnd_ = endOfPathInstruction;
  }
  object.SetPosition(placedPoint_);
  object.SetRotation(placedRotation_);
  hasPosed_ = true;
  posedVersion_ = object.transformVersion();
}

void PathFollowMod::OnDestroy() {
  // The path drops its subscribers when it goes first; only a live path needs telling.
  if (engine::BezierPath* path = subscribedPath_) path->Unsubscribe(subscription_);
  subscribedPath_.Reset();
}

void PathFollowMod::Describe(engine::Inspector& out) const {
  out.Field("speed", speed);
  out.Field("distanceTravelled", distanceTravelled);
  out.Field("hasPath", static_cast<bool>(pathCreator));
}

}  // namespace game
