// Cubic Bezier paths that objects follow by distance (the counter line, the drive-thru road).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// What a distance past either end of a path means.
enum class EndOfPathInstruction {
  Loop,     // wraps around: distance modulo the length
  Reverse,  // ping-pongs between the two ends
  Stop,     // clamps to the nearest end
};

// One anchor of a path with its two control handles, all absolute positions in world space.
struct BezierAnchor {
  Vec3 position{0.0f};
  Vec3 controlIn{0.0f};   // handle of the segment arriving at this anchor
  Vec3 controlOut{0.0f};  // handle of the segment leaving this anchor
};

// A path of cubic Bezier segments through anchors, open or closed, evaluated by distance along it.
// Points are in world space: the path ignores its own object's transform, so moving the object
// that holds the path does not move the path.
//
// Every change rebuilds an evenly spaced vertex table once; queries then cost O(1) (point and
// rotation) or O(vertices) (closest distance) and never allocate.
//
// Change notice: SetPoints and SetAnchors bump version() and call every subscriber. A subscriber
// that is a component must Unsubscribe in its OnDestroy; a subscriber that may outlive the path
// keeps the path's ObjectRef and unsubscribes only when that still resolves. When the path's own
// object is destroyed it drops all subscriptions, so it never calls into a dead subscriber.
class BezierPath : public Component {
 public:
  using Listener = std::function<void()>;
  using SubscriptionId = std::uint32_t;

  // Room for the followers of a busy path (a pool of cars, a line of customers), so a spare one
  // that starts late in a game does not grow the list.
  static constexpr std::size_t kReservedSubscribers = 64;
  static constexpr float kDefaultSpacing = 0.1f;

  BezierPath() { subscribers_.reserve(kReservedSubscribers); }
  // Length of the automatic handles as a fraction of the distance to the neighbouring anchor.
  static constexpr float kAutoHandleScale = 0.3f;

  // Builds the path through `points` with smooth automatic handles (the tangent at an anchor
  // runs from its previous to its next neighbour, as in a Catmull-Rom spline).
  void SetPoints(const std::vector<Vec3>& points, bool isClosed);
  // Builds the path from anchors with explicit handles.
  void SetAnchors(const std::vector<BezierAnchor>& anchors, bool isClosed);
  // Distance between neighbouring vertices of the table; rebuilds the table and notifies.
  void SetSpacing(float spacing);  // [Limit: > 0]

  const std::vector<BezierAnchor>& anchors() const { return anchors_; }
  bool isClosed() const { return isClosed_; }
  float spacing() const { return spacing_; }
  unsigned version() const { return version_; }
  // Arc length of the whole path (0 for an empty path).
  float length() const { return length_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // The point at distance `d` from the start. An empty path answers the origin.
  Vec3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Direction of travel (increasing distance) at `d`, unit length.
  Vec3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Rotation whose forward (+z) looks along the direction of travel, with world up as up.
  Quat GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Both of the above at once, finding the place on the path only once.
  void GetPoseAtDistance(float d, EndOfPathInstruction end, Vec3& point, Quat& rotation) const;
  // Distance along the path of the point on it nearest to `p`.
  float GetClosestDistanceAlongPath(Vec3 p) const;
  // Maps any distance into [0, length()] under the rule.
  float ResolveDistance(float d, EndOfPathInstruction end) const;

  SubscriptionId Subscribe(Listener listener);
  void Unsubscribe(SubscriptionId id);
  int subscriberCount() const;

  void OnDestroy() override;
  void Describe(Inspector& out) const override;

 private:
  struct Subscriber {
    SubscriptionId id;  // 0 once unsubscribed
    Listener listener;
  };
  struct Sample {
    int segment;  // vertex index where the sampled distance starts
    float t;      // 0..1 toward the next vertex
  };

  void Rebuild();
  void Notify();
  Sample Locate(float d) const;
  Vec3 PointAt(Sample s) const;
  Vec3 DirectionAt(Sample s) const;
  int segmentCount() const;
  Vec3 SegmentPoint(int segment, float t) const;

  std::vector<BezierAnchor> anchors_;
  bool isClosed_ = false;
  float spacing_ = kDefaultSpacing;
  unsigned version_ = 0;
  float length_ = 0.0f;
  // Vertex i sits at distance i * spacing_, except the last one, which sits at length_.
  std::vector<Vec3> vertices_;
  std::vector<float> distances_;
  // Unit chord direction of each table edge (vertex i to i + 1), zero for an edge of no length.
  std::vector<Vec3> edges_;
  std::vector<Subscriber> subscribers_;
  SubscriptionId nextId_ = 1;
  bool isNotifying_ = false;
};

}  // namespace engine
