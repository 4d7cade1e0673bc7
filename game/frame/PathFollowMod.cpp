// Path follower: distance grows with speed, the pose comes from the path under its end rule.
#include "game/frame/PathFollowMod.h"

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
  if (!pathCreator) return;
  distanceTravelled += speed * scene().deltaTime();
  Place();
}

void PathFollowMod::Place() {
  const engine::BezierPath* path = pathCreator;
  if (path == nullptr) return;
  gameObject().SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
  gameObject().SetRotation(path->GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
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
