// An object that walks the navigation mesh toward a destination.
#pragma once

#include <cassert>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

// Walks its object along a path on the scene's navigation mesh: speeds up, slows down to arrive,
// turns to face where it goes. Writes the object's world x/z and sets y to the floor height of
// the mesh under it. Agents do not avoid one another. Switching the agent off or hiding its
// object leaves it exactly where it is and drops its path; switching it on again puts it on the
// nearest mesh point. Setting the object's position from a script does the same and then plans
// again toward the destination it had.
class NavAgent : public Component {
 public:
  static constexpr int kMaxCorners = 64;  // longer paths are walked in several legs

  float speed = 3.5f;             // top speed, units/s  [Limit: >= 0]
  float acceleration = 8.0f;      // speeding up and braking, units/s^2  [Limit: > 0]
  float angularSpeed = 360.0f;    // turn rate toward the way it walks, degrees/s  [Limit: >= 0]
  float stoppingDistance = 0.0f;  // arrives this far before the end of the path  [Limit: >= 0]
  // Agent size for the game's own spacing; the mesh keeps NavBuildInput::agentRadius from walls.
  float radius = 0.4f;  // [Limit: > 0]
  // True holds the agent where it is and keeps its path; false lets it walk on from rest.
  bool isStopped = false;

  NavAgent() = default;
  ~NavAgent() override;

  // Plans from where the agent stands. A destination inside an obstacle or on a part of the mesh
  // it cannot reach gives a path to the reachable point nearest to it. False (path unchanged)
  // when the agent is off, off the mesh, the mesh is not built, or `target` is off the mesh.
  bool SetDestination(Vec3 target);
  // Drops the path; the agent stands still.
  void ResetPath();
  // Moves the agent to the mesh point nearest `position` at once, without a path. False (nothing
  // changes) when the agent is off or `position` is off the mesh.
  bool Warp(Vec3 position);

  bool hasPath() const { return isPathing_; }
  bool pathPending() const { return false; }
  bool isOnNavMesh() const { return isOnMesh_; }
  // Distance left along the path to its end; 0 without a path.
  float remainingDistance() const;
  // Motion of the last frame, units/s; zero while held, without a path, or switched off.
  Vec3 velocity() const { return velocity_; }
  // End of the current (or last) path: the requested point, or the nearest reachable one.
  Vec3 destination() const { return destination_; }
  int cornerCount() const { return isPathing_ ? cornerCount_ : 0; }
  Vec3 corner(int index) const {
    assert(index >= 0 && index < cornerCount() && "NavAgent::corner: index past cornerCount()");
    return corners_[index];
  }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Inspector& out) const override;

 private:
  friend class NavWorld;

  void Step(float deltaTime);
  // Puts the agent on the mesh point nearest its object; no path afterwards.
  void Place();
  bool Replan(Vec3 target);
  void Arrive();
  // `firstLength`: the distance to the next corner, known to the caller.
  void Advance(float distance, float firstLength);
  void Face(Vec3 direction, float deltaTime);
  // Face's slow parts: the yaw of a rotation not seen before, and a turn toward `direction`.
  void LearnFacing(const Quat& rotation);
  void Turn(Vec3 direction, float deltaTime);
  void WriteTransform();
  bool WasMovedByOthers() const;

  NavWorld* world_ = nullptr;  // set while registered
  int worldIndex_ = -1;
  Vec3 corners_[kMaxCorners] = {};
  float tails_[kMaxCorners] = {};  // path length from each corner to the last
  int cornerCount_ = 0;
  int nextCorner_ = 0;
  Vec3 position_{0.0f};
  Vec3 velocity_{0.0f};
  Vec3 destination_{0.0f};
  Vec3 target_{0.0f};  // what was asked for, kept to plan the next leg of a long path
  float currentSpeed_ = 0.0f;
  // The rotation Face last read and its yaw: most agents walk straight for many steps.
  Quat facedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float facedYaw_ = 0.0f;
  Vec2 facedFloor_{0.0f, 1.0f};  // its forward's x and z
  bool isFacedKnown_ = false;
  Vec3 written_{0.0f};  // object position right after the agent last set it
  unsigned writtenVersion_ = 0;
  bool isPathing_ = false;
  bool isTruncated_ = false;
  bool isOnMesh_ = false;
};

}  // namespace engine
