// Which kinematic bodies Box2D may skip in a step because they cannot touch anything.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace engine {

// Kinematic bodies touch only dynamic ones, and a still kinematic body with no contact is an
// island of its own whose solve changes nothing. Sleeping such a body skips that solve (and
// Box2D's timers around it) without changing any result, as long as every body that may touch
// a dynamic one this step is awake. Box2D's own sleeping stays off: it would also stop slow
// dynamic bodies, which changes results.
//
// Box2D pairs shapes whose enlarged ("fat") boxes overlap: kept pairs are in a body's contact
// list; new ones come from shapes moved since the last step. Right after a move (SetTransform,
// a new fixture, switching on) a shape's fat box lies within kMoveMargin of its own box, so a
// query that wide around it finds every shape it may pair with.
class KinematicSleep {
 public:
  explicit KinematicSleep(b2World& world) : world_(world) { reached_.reserve(64); }

  // Everything stays awake in the next step: for changes whose fat boxes are not known
  // (filtering, type changes).
  void WakeAll() { isWakingAll_ = true; }

  // Before b2World::Step, once every body and shape is placed. `isMoved` lists whether
  // the body's shapes moved or appeared since the last step; called for every enabled
  // body, dynamic ones first.
  void NoteDynamic(b2Body& body, bool isMoved) {
    if (!isWakingAll_ && isMoved) NoteMovedDynamic(body);
  }
  void SettleKinematic(b2Body& body, bool isMoved) {
    // Most kinematic bodies stand still, touching nothing: only a moved dynamic body may wake
    // them, and that needs no search.
    if (isWakingAll_ || isMoved || !IsStillAndAlone(body)) {
      Settle(body, isMoved);
      return;
    }
    const bool isNeeded = IsReached(body);
    if (isNeeded != body.IsAwake()) body.SetAwake(isNeeded);
  }
  // After b2World::Step.
  void EndStep();

 private:
  class Finder;

  static bool IsStillAndAlone(const b2Body& body) {
    return body.GetLinearVelocity() == b2Vec2_zero && body.GetAngularVelocity() == 0.0f &&
           body.GetContactList() == nullptr;
  }
  bool IsReached(b2Body& body) const {
    return std::find(reached_.begin(), reached_.end(), &body) != reached_.end();
  }
  void NoteMovedDynamic(b2Body& body);
  void Settle(b2Body& body, bool isMoved);
  // Whether a query around the body's shapes finds a shape of a dynamic body.
  bool IsNearDynamic(b2Body& body) const;

  b2World& world_;
  std::vector<b2Body*> reached_;  // kinematic bodies near a dynamic body that moved
  bool isWakingAll_ = true;
};

}  // namespace engine
