// Moves its object along a Bezier path at a set speed every frame (the counter line's customers,
// the drive-thru cars). Users stop it by setting `speed` to 0 or switching the script off.
#pragma once

#include "engine/nav/NavAgent.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PathFollowMod : public engine::Component {
 public:
  engine::Ref<engine::BezierPath> pathCreator;  // nothing moves while unset
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  float speed = 5.0f;  // units per second; 0 holds the object still, facing along the path
  float distanceTravelled = 0.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(engine::Inspector& out) const override;

  // Puts the object on the path at `distanceTravelled` now, without waiting for the next frame.
  void Place();

 private:
  void PlaceOn(engine::BezierPath& path);
  void OnPathChanged();
  engine::Ref<engine::BezierPath> subscribedPath_;
  // The object's nav agent, held off while the path moves the object; switched back on with it.
  engine::Ref<engine::NavAgent> heldAgent_;
  engine::BezierPath::SubscriptionId subscription_ = 0;
  // The last pose taken from the path and what it was taken for: a held follower (speed 0)
  // asks for the same distance frame after frame.
  engine::Ref<engine::BezierPath> placedPath_;
  unsigned placedVersion_ = 0;
  float placedDistance_ = 0.0f;
  engine::EndOfPathInstruction placedEnd_ = engine::EndOfPathInstruction::Stop;
  engine::Vec3 placedPoint_{0.0f};
  engine::Quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The object's transform version right after it was last put on that pose: while nothing
  // touched the object or a parent since, putting it there again writes the same bits.
  bool hasPosed_ = false;
  unsigned posedVersion_ = 0;
};

}  // namespace game
