// Navigation: the walkable mesh built from floors and obstacles, path queries on it, and the
// per-frame walk of every agent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class NavAgent;

// A walkable floor rectangle on the x/z plane at height `y`. Rectangles may touch or overlap.
struct NavFloor {
  float minX = 0.0f;
  float minZ = 0.0f;
  float maxX = 0.0f;  // [Limit: > minX]
  float maxZ = 0.0f;  // [Limit: > minZ]
  float y = 0.0f;
};

// A solid box standing on the floor (table, counter, wall piece), as tall as any agent.
struct NavBox {
  float x = 0.0f;
  float z = 0.0f;
  float halfX = 0.0f;       // [Limit: >= 0]
  float halfZ = 0.0f;       // [Limit: >= 0]
  float yawDegrees = 0.0f;  // turn about +y, same sense as GameObject euler angles
};

// A solid upright cylinder standing on the floor (plant pot, pillar, round table).
struct NavCircle {
  float x = 0.0f;
  float z = 0.0f;
  float radius = 0.0f;  // [Limit: >= 0]
};

struct NavBuildInput {
  std::vector<NavFloor> floors;  // [Limit: at least one]
  std::vector<NavBox> boxes;
  std::vector<NavCircle> circles;
  float agentRadius = 0.4f;  // walkable area keeps this far from walls and edges  [Limit: >= 0]
  float agentHeight = 2.0f;  // [Limit: > 0]
  float maxClimb = 0.4f;     // step an agent walks up or down between floors  [Limit: >= 0]
  float cellSize = 0.15f;    // x/z voxel size; smaller is finer and slower  [Limit: 0.02 .. 2]
  float cellHeight = 0.1f;   // [Limit: 0.01 .. 1]
};

// Owns the navigation mesh and moves the scene's NavAgents once per frame, right after the
// scripts' Update. Paths are computed at once (synchronously) and are the same for the same input.
class NavWorld {
 public:
  // Points farther than this (on each axis) from the mesh count as off the mesh for agents,
  // destinations and FindPath.
  static constexpr float kReach = 3.0f;

  explicit NavWorld(Scene& scene);
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;
  ~NavWorld();

  // Builds the mesh as one tile. On failure returns false, writes why to `error` and keeps the
  // previous mesh. On success every live agent is put back on the new mesh without a path.
  bool Build(const NavBuildInput& input, std::string* error = nullptr);
  bool IsBuilt() const;
  int polygonCount() const;

  // Corners from `from` to `to`, both taken to the nearest mesh point. An unreachable `to`
  // gives the path to the reachable point nearest to it (`isComplete` then false). False, with
  // `corners` empty, when the mesh is missing or either end is off the mesh.
  bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* isComplete = nullptr) const;
  // The mesh point nearest to `point` if it lies within `maxDistance` (straight-line, y
  // included). Mesh points carry the floor height.
  bool SamplePosition(Vec3 point, float maxDistance, Vec3& out) const;

  // Moves every enabled agent on a shown object along its path.
  void Update(float deltaTime);
  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  friend class NavAgent;

  struct Plan {
    int count = 0;
    bool isComplete = false;
    bool isTruncated = false;  // more corners than fitted in the buffer
  };

  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  bool Snap(Vec3 point, Vec3& out) const;
  bool PlanPath(Vec3 from, Vec3 to, Vec3* corners, int maxCorners, Plan& plan) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<NavAgent*> agents_;
};

}  // namespace engine
