// Cubic Bezier paths: building the vertex table and evaluating it by distance.
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

Vec3 Cubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  // The four weights always add up to 1, so t = 0 gives exactly p0 and t = 1 exactly p3. At t =
  // 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// Fine steps per segment: the table is built from a polyline far denser than the spacing, so
// the measured length is exact to well under a spacing.
constexpr float kStepsPerSpacing = 10.0f;
// A floor for short segments: with a spacing of 0.1, a control polygon 0.05 long asks for only 5
// steps and gets 16, so a tight bend is still followed.
constexpr int kMinSteps = 16;
constexpr int kMaxSteps = 200000;

}  // namespace

void BezierPath::SetPoints(const std::vector<Vec3>& points, bool isClosed) {
  assert(points.size() >= 2 && "BezierPath::SetPoints: a path needs at least two points");
  const std::size_t n = points.size();
  std::vector<BezierAnchor> anchors(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = points[i];
    const bool hasPrev = i > 0 || isClosed;
    const bool hasNext = i + 1 < n || isClosed;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 4
    // points, i = 0 reads point 3. On an open path the wrapped neighbour is read but never used.
    const Vec3 prev = points[(i + n - 1) % n];
    const Vec3 next = points[(i + 1) % n];
    Vec3 dir{0.0f};
    if (hasPrev && hasNext) {
      dir = next - prev;
    } else if (hasNext) {
      dir = next - p;
    } else {
      dir = p - prev;
    }
    const float dirLength = glm::length(dir);
    // Neighbours at the same place leave no direction, and both handles then collapse onto the
    // anchor. A closed path of two points does this at both anchors, which makes its segments
    // straight.
    if (dirLength > 1e-6f) dir /= dirLength;
    const float inLength = hasPrev ? glm::length(p - prev) : glm::length(next - p);
    const float outLength = hasNext ? glm::length(next - p) : glm::length(p - prev);
    // Each handle scales with the distance on its own side. For points at x = 0, 10 and 30, the
    // middle anchor gets handles at x = 7 and x = 16.
    anchors[i] = BezierAnchor{p, p - dir * inLength * kAutoHandleScale,
                              p + dir * outLength * kAutoHandleScale};
  }
  SetAnchors(anchors, isClosed);
}

void BezierPath::SetAnchors(const std::vector<BezierAnchor>& anchors, bool isClosed) {
  assert(anchors.size() >= 2 && "BezierPath::SetAnchors: a path needs at least two anchors");
  anchors_ = anchors;
  isClosed_ = isClosed;
  // The table must be rebuilt before the notice goes out, because listeners may query the path
  // from inside their callback.
  Rebuild();
  Notify();
}

void BezierPath::SetSpacing(float spacing) {
  assert(spacing > 0.0f && "BezierPath::SetSpacing: spacing must be positive");
  // Written as a negation so that NaN is turned away too. The old table stays and nobody is
  // notified.
  if (!(spacing > 0.0f)) return;
  spacing_ = spacing;
  Rebuild();
  Notify();
}

int BezierPath::segmentCount() const {
  const int n = static_cast<int>(anchors_.size());
  if (n < 2) return 0;
  return isClosed_ ? n : n - 1;
}

Vec3 BezierPath::SegmentPoint(int segment, float t) const {
  const std::size_t n = anchors_.size();
  const BezierAnchor& a = anchors_[static_cast<std::size_t>(segment)];
  const BezierAnchor& b = anchors_[(static_cast<std::size_t>(segment) + 1) % n];
  return Cubic(a.position, a.controlOut, b.controlIn, b.position, t);
}

// Walks the fine polyline of all segments and drops a vertex each time the travelled length passes
// a multiple of the spacing. Afterwards the table is either empty (fewer than two anchors) or
// holds at least two vertices, which Locate and PointAt rely on.
void BezierPath::Rebuild() {
  vertices_.clear();
  distances_.clear();
  edges_.clear();
  length_ = 0.0f;
  const int segments = segmentCount();
  if (segments == 0) return;

  vertices_.push_back(anchors_.front().position);
  distances_.push_back(0.0f);
  // Summed in double, since many thousands of tiny steps added in float would drift away from the
  // exact multiples of the spacing.
  double travelled = 0.0;
  // Runs on across segments, so vertices stay evenly spaced past an anchor and need not fall on
  // one.
  int nextIndex = 1;
  for (int s = 0; s < segments; ++s) {
    const std::size_t n = anchors_.size();
    const BezierAnchor& a = anchors_[static_cast<std::size_t>(s)];
    const BezierAnchor& b = anchors_[(static_cast<std::size_t>(s) + 1) % n];
    // The control polygon is never shorter than the curve, so it bounds the steps needed.
    const float net = glm::length(a.controlOut - a.position) +
                      glm::length(b.controlIn - a.controlOut) +
                      glm::length(b.position - b.controlIn);
    const int steps = std::clamp(static_cast<int>(std::ceil(net / spacing_ * kStepsPerSpacing)),
                                 kMinSteps, kMaxSteps);
    Vec3 prev = a.position;
    for (int k = 1; k <= steps; ++k) {
      const Vec3 cur = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(steps));
      const double step = glm::length(cur - prev);
      // Vertex distances are index * spacing exactly, so Locate can find them by division.
      while (step > 0.0 && travelled + step >= static_cast<double>(nextIndex) * spacing_) {
        // With spacing 0.1, 0.25 travelled and a step of 0.08, vertex 3 is due at 0.3, so it lies
        // 0.05 / 0.08 = 0.625 of the way along the step.
        const double at = static_cast<double>(nextIndex) * spacing_;
        const float frac = static_cast<float>((at - travelled) / step);
        vertices_.push_back(prev + (cur - prev) * frac);
        distances_.push_back(static_cast<float>(nextIndex) * spacing_);
        ++nextIndex;
      }
      travelled += step;
      prev = cur;
    }
  }
  length_ = static_cast<float>(travelled);
  const Vec3 end = isClosed_ ? anchors_.front().position : anchors_.back().position;
  // A remainder worth keeping gets its own shorter last edge: length 1.05 at spacing 0.1 ends with
  // vertices at 1.0 and 1.05. A tinier one moves the last vertex onto the end instead, which
  // avoids an edge too short to give a reliable direction.
  if (length_ - distances_.back() > spacing_ * 1e-3f) {
    vertices_.push_back(end);
    distances_.push_back(length_);
  } else if (vertices_.size() > 1) {
    vertices_.back() = end;
    distances_.back() = length_;
  } else {
    // A path of zero length: two vertices at the same point keep the lookups uniform.
    vertices_.push_back(end);
    distances_.push_back(length_);
  }
  // Followers ask for the heading every frame; the edges it blends only change here.
  edges_.reserve(vertices_.size() - 1);
  for (std::size_t k = 0; k + 1 < vertices_.size(); ++k) {
    const Vec3 e = vertices_[k + 1] - vertices_[k];
    const float len = glm::length(e);
    edges_.push_back(len > 1e-9f ? e / len : Vec3{0.0f});
  }
}

float BezierPath::ResolveDistance(float d, EndOfPathInstruction end) const {
  if (!(length_ > 0.0f)) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      float m = std::fmod(d, length_);
      // fmod keeps the sign of d: on a path of length 10, -3 stays -3 and becomes 7 here. A
      // distance of exactly 10 maps to 0, the start.
      if (m < 0.0f) m += length_;
      return m;
    }
    case EndOfPathInstruction::Reverse: {
      const float period = 2.0f * length_;
      float m = std::fmod(d, period);
      if (m < 0.0f) m += period;
      // The second half of the period is the way back: with length 10, d = 13 gives 7, and d = -3
      // becomes 17 and then 3.
      return m > length_ ? period - m : m;
    }
    case EndOfPathInstruction::Stop:
      return std::clamp(d, 0.0f, length_);
  }
  return 0.0f;
}

BezierPath::Sample BezierPath::Locate(float d) const {
  const int last = static_cast<int>(vertices_.size()) - 2;
  // The clamp matters at the far end, where d equals the length and the division may name the last
  // vertex, from which no edge starts.
  int i = std::clamp(static_cast<int>(d / spacing_), 0, last);
  // Division can land one vertex off at the boundaries.
  while (i > 0 && d < distances_[static_cast<std::size_t>(i)]) --i;
  while (i < last && d > distances_[static_cast<std::size_t>(i) + 1]) ++i;
  const float d0 = distances_[static_cast<std::size_t>(i)];
  const float d1 = distances_[static_cast<std::size_t>(i) + 1];
  const float t = d1 > d0 ? Clamp01((d - d0) / (d1 - d0)) : 0.0f;
  return Sample{i, t};
}

Vec3 BezierPath::GetPointAtDistance(float d, EndOfPathInstruction end) const {
  if (vertices_.empty()) return Vec3{0.0f};
  return PointAt(Locate(ResolveDistance(d, end)));
}

Vec3 BezierPath::PointAt(Sample s) const {
  const auto i = static_cast<std::size_t>(s.segment);
  return vertices_[i] + (vertices_[i + 1] - vertices_[i]) * s.t;
}

Vec3 BezierPath::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
  if (vertices_.size() < 2) return kForward;
  return DirectionAt(Locate(ResolveDistance(d, end)));
}

Vec3 BezierPath::DirectionAt(Sample s) const {
  const int count = static_cast<int>(vertices_.size());
  // Chord directions of the neighbouring table edges, blended so the heading turns smoothly.
  auto edge = [&](int k) -> Vec3 {
    if (isClosed_) {
      // The last vertex of a closed path repeats the first, so there are count - 1 edges to wrap
      // over. The second modulo handles a negative k: with 4 edges, -1 becomes 3.
      k = ((k % (count - 1)) + (count - 1)) % (count - 1);
    } else {
      k = std::clamp(k, 0, count - 2);
    }
    return edges_[static_cast<std::size_t>(k)];
  };
  const Vec3 here = edge(s.segment);
  const Vec3 other = s.t < 0.5f ? edge(s.segment - 1) : edge(s.segment + 1);
  // The neighbour's share is 0 in the middle of an edge and 0.5 at either vertex. Both edges
  // meeting at a vertex therefore give the same average there, and the heading does not jump.
  const float w = s.t < 0.5f ? 0.5f - s.t : s.t - 0.5f;
  Vec3 dir = here * (1.0f - w) + other * w;
  float len = glm::length(dir);
  // Opposite chords cancel out at a sharp reversal, so the edge's own direction is used. If that
  // edge has no length either, the result is kForward.
  if (len < 1e-6f) {
    dir = here;
    len = glm::length(dir);
  }
  return len > 1e-6f ? dir / len : kForward;
}

Quat BezierPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
  return LookRotation(GetDirectionAtDistance(d, end), kUp);
}

void BezierPath::GetPoseAtDistance(float d, EndOfPathInstruction end, Vec3& point,
                                   Quat& rotation) const {
  if (vertices_.size() < 2) {
    point = GetPointAtDistance(d, end);
    rotation = GetRotationAtDistance(d, end);
    return;
  }
  const Sample s = Locate(ResolveDistance(d, end));
  point = PointAt(s);
  rotation = LookRotation(DirectionAt(s), kUp);
}

float BezierPath::GetClosestDistanceAlongPath(Vec3 p) const {
  if (vertices_.size() < 2) return 0.0f;
  float best = -1.0f;
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
    const Vec3 a = vertices_[i];
    const Vec3 ab = vertices_[i + 1] - a;
    const float abLength2 = glm::dot(ab, ab);
    // Projects p onto the edge and clamps to its ends; an edge of no length counts as its start
    // point.
    const float t = abLength2 > 0.0f ? Clamp01(glm::dot(p - a, ab) / abLength2) : 0.0f;
    const Vec3 q = a + ab * t;
    const float d2 = glm::dot(p - q, p - q);
    // The negative start value accepts the first edge. The strict comparison keeps the earliest
    // place on the path when several are equally near.
    if (best < 0.0f || d2 < best) {
      best = d2;
      bestDistance = distances_[i] + (distances_[i + 1] - distances_[i]) * t;
    }
  }
  return bestDistance;
}

BezierPath::SubscriptionId BezierPath::Subscribe(Listener listener) {
  assert(listener && "BezierPath::Subscribe: pass a callable listener");
  const SubscriptionId id = nextId_++;
  subscribers_.push_back(Subscriber{id, std::move(listener)});
  return id;
}

void BezierPath::Unsubscribe(SubscriptionId id) {
  for (Subscriber& s : subscribers_) {
    // Only marked here, because Notify may be walking the list by index; erasing at once would
    // shift the entries it has yet to visit. Notify removes the marked ones when it finishes.
    if (s.id == id) s.id = 0;
  }
  if (!isNotifying_) std::erase_if(subscribers_, [](const Subscriber& s) { return s.id == 0; });
}

int BezierPath::subscriberCount() const {
  return static_cast<int>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                        [](const Subscriber& s) { return s.id != 0; }));
}

void BezierPath::Notify() {
  // Raised before the listeners run, so they already read the new number.
  ++version_;
  assert(!isNotifying_ && "BezierPath: a change listener must not change the path it listens to");
  if (isNotifying_) return;
  isNotifying_ = true;
  // Listeners subscribed during the notice hear the next change, not this one.
  const std::size_t count = subscribers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (subscribers_[i].id == 0) continue;
    // A copy, because the listener may subscribe others and so move the vector.
    const Listener listener = subscribers_[i].listener;
    listener();
  }
  isNotifying_ = false;
  std::erase_if(subscribers_, [](const Subscriber& s) { return s.id == 0; });
}

void BezierPath::OnDestroy() {
  // Marking comes first so that, if a listener destroys the path's object during a notice, the
  // running loop skips everyone left and erases them at its end.
  for (Subscriber& s : subscribers_) s.id = 0;
  if (!isNotifying_) subscribers_.clear();
}

void BezierPath::Describe(Inspector& out) const {
  out.Field("length", length_);
  out.Field("anchorCount", static_cast<int>(anchors_.size()));
  out.Field("isClosed", isClosed_);
  out.Field("version", static_cast<int>(version_));
}

}  // namespace engine
