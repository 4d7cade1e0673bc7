// Which kinematic bodies Box2D may skip in a step because they cannot touch anything.
#include "engine/physics/KinematicSleep.h"

#include <algorithm>

namespace engine {

namespace {

// A moved shape's fat box is its box grown by b2_aabbExtension, or an older fat box Box2D kept
// because it lies within four more extensions of that; one more absorbs rounding.
constexpr float kMoveMargin = 6.0f * b2_aabbExtension;

b2AABB Grown(const b2AABB& box) {
  b2AABB grown;
  grown.lowerBound = box.lowerBound - b2Vec2(kMoveMargin, kMoveMargin);
  grown.upperBound = box.upperBound + b2Vec2(kMoveMargin, kMoveMargin);
  return grown;
}

}  // namespace

// Collects the bodies of the given type whose fat boxes overlap a query; stops at the first
// when only asked whether there is one.
class KinematicSleep::Finder : public b2QueryCallback {
 public:
  Finder(b2BodyType type, std::vector<b2Body*>* found) : type_(type), found_(found) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() != type_) return true;
    isFound = true;
    if (found_ == nullptr) return false;
    if (std::find(found_->begin(), found_->end(), body) == found_->end()) found_->push_back(body);
    return true;
  }
  bool isFound = false;

 private:
  b2BodyType type_;
  std::vector<b2Body*>* found_;
};

void KinematicSleep::NoteMovedDynamic(b2Body& body) {
  Finder finder(b2_kinematicBody, &reached_);
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    world_.QueryAABB(&finder, Grown(f->GetAABB(0)));
  }
}

bool KinematicSleep::IsNearDynamic(b2Body& body) const {
  Finder finder(b2_dynamicBody, nullptr);
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr && !finder.isFound; f = f->GetNext()) {
    world_.QueryAABB(&finder, Grown(f->GetAABB(0)));
  }
  return finder.isFound;
}

void KinematicSleep::Settle(b2Body& body, bool isMoved) {
  const bool isNeeded = isWakingAll_ || body.GetLinearVelocity() != b2Vec2_zero ||
                        body.GetAngularVelocity() != 0.0f || body.GetContactList() != nullptr ||
                        IsReached(body) || (isMoved && IsNearDynamic(body));
  if (isNeeded != body.IsAwake()) body.SetAwake(isNeeded);
}

void KinematicSleep::EndStep() {
  reached_.clear();
  isWakingAll_ = false;
}

}  // namespace engine
