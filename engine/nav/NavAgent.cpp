// Agent movement along planned corners: speed up, brake to arrive, turn toward the way ahead.
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kArriveEpsilon = 1e-4f;
constexpr float kMovedEpsilon = 1e-4f;

float YawOf(Vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Whether the floor angle between `faced` (x, z) and `direction` is surely below 8e-6 radians,
// under half a thousandth of a degree. Then the two yaws Face works out differ by less than
// the thousandth of a degree that makes it turn: atan2f, the degree scaling and the
// subtraction add a few hundred-thousandths at most, and the test's own rounding less.
bool IsSurelyAhead(Vec2 faced, Vec3 direction) {
  const float along = faced.x * direction.x + faced.y * direction.z;
  const float across = faced.x * direction.z - faced.y * direction.x;
  // Far from underflow and overflow, where the rounding bounds hold.
  return along > 1e-20f && along < 1e20f && std::abs(across) < 8e-6f * along;
}

}  // namespace

NavAgent::~NavAgent() {
  if (world_) world_->Unregister(*this);
}

void NavAgent::OnEnable() {
  scene().nav().Register(*this);
  Place();
}

void NavAgent::OnDisable() {
  if (world_) world_->Unregister(*this);
  isPathing_ = false;
  isTruncated_ = false;
  velocity_ = Vec3{0.0f};
  currentSpeed_ = 0.0f;
}

void NavAgent::Place() {
  isPathing_ = false;
  isTruncated_ = false;
  cornerCount_ = 0;
  nextCorner_ = 0;
  velocity_ = Vec3{0.0f};
  currentSpeed_ = 0.0f;
  Vec3 snapped;
  isOnMesh_ = world_ != nullptr && world_->Snap(gameObject().position(), snapped);
  if (isOnMesh_) {
    position_ = snapped;
    WriteTransform();
  } else {
    position_ = gameObject().position();
  }
  destination_ = position_;
}

void NavAgent::WriteTransform() {
  GameObject& object = gameObject();
  object.SetPosition(position_);
  writtenVersion_ = object.transformVersion();
  written_ = object.position();
}

inline bool NavAgent::WasMovedByOthers() const {
  const GameObject& object = gameObject();
  if (object.transformVersion() == writtenVersion_) return false;
  // Turning the object (a script looking at something) is not a move.
  return glm::length(object.position() - written_) > kMovedEpsilon;
}

bool NavAgent::SetDestination(Vec3 target) {
  assert(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z) &&
         "NavAgent::SetDestination: target is not a finite point");
  if (world_ == nullptr || !world_->IsBuilt()) return false;
  if (!isOnMesh_ || WasMovedByOthers()) Place();
  if (!isOnMesh_) return false;
  return Replan(target);
}

bool NavAgent::Replan(Vec3 target) {
  NavWorld::Plan plan;
  Vec3 planned[kMaxCorners];
  if (!world_->PlanPath(position_, target, planned, kMaxCorners, plan)) return false;
  std::copy(planned, planned + plan.count, corners_);
  cornerCount_ = plan.count;
  tails_[cornerCount_ - 1] = 0.0f;
  for (int i = cornerCount_ - 2; i >= 0; --i) {
    tails_[i] = tails_[i + 1] + glm::length(corners_[i + 1] - corners_[i]);
  }
  // Corner 0 is where the agent stands.
  nextCorner_ = 1;
  isTruncated_ = plan.isTruncated;
  target_ = target;
  destination_ = corners_[cornerCount_ - 1];
  if (isTruncated_) world_->Snap(target, destination_);
  isPathing_ = true;
  if (!isTruncated_ && remainingDistance() <= stoppingDistance + kArriveEpsilon) Arrive();
  return true;
}

void NavAgent::ResetPath() {
  isPathing_ = false;
  isTruncated_ = false;
  cornerCount_ = 0;
  nextCorner_ = 0;
  velocity_ = Vec3{0.0f};
  currentSpeed_ = 0.0f;
}

bool NavAgent::Warp(Vec3 position) {
  Vec3 snapped;
  if (world_ == nullptr || !world_->Snap(position, snapped)) return false;
  ResetPath();
  isOnMesh_ = true;
  position_ = snapped;
  destination_ = snapped;
  WriteTransform();
  return true;
}

float NavAgent::remainingDistance() const {
  if (!isPathing_ || nextCorner_ >= cornerCount_) return 0.0f;
  return glm::length(corners_[nextCorner_] - position_) + tails_[nextCorner_];
}

void NavAgent::Arrive() {
  isPathing_ = false;
  isTruncated_ = false;
  nextCorner_ = cornerCount_;
  velocity_ = Vec3{0.0f};
  currentSpeed_ = 0.0f;
}

// Advance, Face and WasMovedByOthers run for every walking agent every frame and are called
// from here alone (or nearly): inline, they cost no calls and keep their values in registers.
inline void NavAgent::Advance(float distance, float firstLength) {
  for (bool isFirst = true; distance > 0.0f && nextCorner_ < cornerCount_; isFirst = false) {
    const Vec3 toCorner = corners_[nextCorner_] - position_;
    const float length = isFirst ? firstLength : glm::length(toCorner);
    if (length <= distance) {
      position_ = corners_[nextCorner_];
      distance -= length;
      ++nextCorner_;
    } else {
      position_ += toCorner * (distance / length);
      distance = 0.0f;
    }
  }
}

inline void NavAgent::Face(Vec3 direction, float deltaTime) {
  direction.y = 0.0f;
  if (glm::length(direction) < 1e-5f) return;
  const Quat rotation = gameObject().rotation();
  // Bits, not ==: -0 and 0 may give yaws of opposite sign.
  if (!isFacedKnown_ || std::memcmp(&rotation, &facedRotation_, sizeof(Quat)) != 0) {
    LearnFacing(rotation);
  }
  // Walking a straight leg, the way ahead stays on the facing: no atan2 for a turn of nothing.
  if (IsSurelyAhead(facedFloor_, direction)) return;
  Turn(direction, deltaTime);
}

void NavAgent::LearnFacing(const Quat& rotation) {
  facedRotation_ = rotation;
  const Vec3 faced = rotation * kForward;
  facedYaw_ = YawOf(faced);
  facedFloor_ = Vec2{faced.x, faced.z};
  isFacedKnown_ = true;
}

void NavAgent::Turn(Vec3 direction, float deltaTime) {
  const float current = facedYaw_;
  const float wanted = YawOf(direction);
  const float delta = std::remainder(wanted - current, 360.0f);
  if (std::abs(delta) < 1e-3f) return;
  const float maxTurn = angularSpeed * deltaTime;
  const float yaw = std::abs(delta) <= maxTurn ? wanted : current + std::copysign(maxTurn, delta);
  gameObject().SetRotation(glm::angleAxis(glm::radians(yaw), kUp));
}

void NavAgent::Step(float deltaTime) {
  assert(speed >= 0.0f && "NavAgent.speed must be >= 0 (units per second)");
  assert(acceleration > 0.0f && "NavAgent.acceleration must be > 0 or the agent never starts");
  assert(stoppingDistance >= 0.0f && "NavAgent.stoppingDistance must be >= 0");
  if (!isOnMesh_) return;
  if (WasMovedByOthers()) {
    // Someone set the position: carry on from there, on the mesh, toward the same target.
    const bool hadPath = isPathing_;
    Place();
    if (hadPath && isOnMesh_) Replan(target_);
  }
  if (!isPathing_ || isStopped) {
    velocity_ = Vec3{0.0f};
    currentSpeed_ = 0.0f;
    return;
  }

  const float accel = std::max(acceleration, 1e-3f);
  float cap = std::max(speed, 0.0f);
  // Braking and the walk both start from the way to the next corner: its square root once.
  const bool hasCorner = nextCorner_ < cornerCount_;
  const float toCorner = hasCorner ? glm::length(corners_[nextCorner_] - position_) : 0.0f;
  float toStop = 0.0f;
  if (!isTruncated_) {
    // remainingDistance(), with the length above.
    toStop = (hasCorner ? toCorner + tails_[nextCorner_] : 0.0f) - stoppingDistance;
    if (toStop <= kArriveEpsilon) {
      Arrive();
      return;
    }
    // Fastest speed from which braking at `acceleration` still stops in time.
    cap = std::min(cap, std::sqrt(2.0f * accel * toStop));
  }
  currentSpeed_ = std::min(currentSpeed_ + accel * deltaTime, cap);
  float step = currentSpeed_ * deltaTime;
  if (!isTruncated_) step = std::min(step, toStop);

  const Vec3 before = position_;
  Advance(step, toCorner);
  velocity_ = (position_ - before) / deltaTime;
  bool isArrived = false;
  if (isTruncated_) {
    if (nextCorner_ >= cornerCount_ && !Replan(target_)) isArrived = true;
  } else {
    isArrived = toStop - step <= kArriveEpsilon;
  }
  const Vec3 ahead = nextCorner_ < cornerCount_ ? corners_[nextCorner_] - position_ : velocity_;
  Face(ahead, deltaTime);
  WriteTransform();
  if (isArrived) Arrive();
}

void NavAgent::Describe(Inspector& out) const {
  out.Field("speed", speed);
  out.Field("acceleration", acceleration);
  out.Field("angularSpeed", angularSpeed);
  out.Field("stoppingDistance", stoppingDistance);
  out.Field("radius", radius);
  out.Field("isStopped", isStopped);
  out.Field("hasPath", hasPath());
  out.Field("destination", destination_);
  out.Field("remainingDistance", remainingDistance());
  out.Field("velocity", velocity_);
}

}  // namespace engine
