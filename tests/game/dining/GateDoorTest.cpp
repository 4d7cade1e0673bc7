// The entrance gate and the office doors on the shipped scene: swing timings from zone events,
// who opens them, and that they never block anyone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/dining/DoorTrigger.h"
#include "game/dining/GateView.h"
#include "game/frame/SaveKeys.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Angle between two rotations in degrees.
float AngleBetween(engine::Quat a, engine::Quat b) {
  // The dot of two unit quaternions is the cosine of half the angle between them. The absolute
  // value is needed because q and -q are the same rotation, and the cap at 1 keeps a rounding
  // excess from turning acos into NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  // A dot of 0.7071 gives a half angle of 45 degrees and so a result of 90. The result has no sign
  // and stays within 0 to 180.
  return glm::degrees(2.0f * std::acos(d));
}

// Supplies the colliders that the tests pass straight to OnTriggerEnter and OnTriggerExit, which
// fixes the moment of an entry without anyone having to walk there.
class GateDoorTest : public testing::RealScene {
 protected:
  engine::Collider& Cook() {
    return *PLayerView::instance->gameObject().GetComponent<engine::Collider>();
  }
  // A walker of the given tag with a zone-touching shape, as customers carry.
  engine::Collider& Walker(const char* tag) {
    engine::GameObject& o = scene->CreateObject(std::string("Test") + tag);
    o.tag = tag;
    o.SetPosition({0.0f, -1.1344f, -40.0f});
    engine::Collider& c = o.AddComponent<engine::Collider>();
    c.SetCircle(0.3f);
    return c;
  }
};

enum class Wings { Open, Closed, Between };

TEST_F(GateDoorTest, GateOpensOnEveryEntryAndShutsFiveSecondsAfterEach) {
  Load();
  engine::GameObject& gateObject = Object("Entrance/Gate");
  gateObject.SetActive(true);
  scene->Tick(0.02f);
  GateView& gate = *gateObject.GetComponent<GateView>();
  engine::GameObject& first = *gate.firstPart;
  engine::GameObject& second = *gate.secondPart;
  // The second wing rests turned by 180 degrees, so each wing is measured against its own rest
  // rotation.
  const engine::Quat firstRest = engine::EulerDegrees({0.0f, 0.0f, 0.0f});
  const engine::Quat secondRest = engine::EulerDegrees({0.0f, 180.0f, 0.0f});
  ASSERT_LT(AngleBetween(first.localRotation(), firstRest), 0.01f);
  ASSERT_LT(AngleBetween(second.localRotation(), secondRest), 0.01f);
  // Both wings swing the same way, about 171 degrees.
  EXPECT_NEAR(AngleBetween(firstRest, engine::EulerDegrees(GateView::kFirstOpen)), 171.2f, 0.01f);
  EXPECT_NEAR(AngleBetween(secondRest, engine::EulerDegrees(GateView::kSecondOpen)), 171.0f, 0.01f);

  engine::Collider& customer = Walker("Customer");
  engine::Collider& stranger = Walker("Untagged");
  struct Entry {
    float at;
    engine::Collider* who;
  };
  // The cook's entry at 0 s shuts the gate at 5 s; the customer at 3 s neither postpones that nor
  // reopens anything when its own close falls due at 8 s. The stranger at 6 s is ignored, and the
  // customer at 9 s opens the gate until 14 s.
  const std::vector<Entry> entries = {
      {0.0f, &Cook()}, {3.0f, &customer}, {6.0f, &stranger}, {9.0f, &customer}};
  struct Check {
    float at;
    Wings wings;
  };
  const std::vector<Check> checks = {{0.1f, Wings::Between}, {0.32f, Wings::Open},
                                     {4.98f, Wings::Open},   {5.16f, Wings::Between},
                                     {5.32f, Wings::Closed}, {6.5f, Wings::Closed},  // stranger: no
                                     {8.0f, Wings::Closed},  {8.2f, Wings::Closed},
                                     {8.4f, Wings::Closed},  // 2nd close: no change
                                     {9.32f, Wings::Open},   {13.96f, Wings::Open},
                                     {14.34f, Wings::Closed}};
  // Load and the tick above have already advanced the scene clock, so entries and checks are timed
  // from here.
  const float start = scene->time();
  std::size_t nextEntry = 0, nextCheck = 0;
  while (nextCheck < checks.size()) {
    const float t = scene->time() - start;
    // The 1e-3 margin absorbs rounding in the summed 0.02 s ticks, which could otherwise delay an
    // entry by a frame. Entries are fired before the tick, checks are made after it.
    if (nextEntry < entries.size() && t + 1e-3f >= entries[nextEntry].at) {
      gate.OnTriggerEnter(*entries[nextEntry++].who);
    }
    scene->Tick(0.02f);
    const float now = scene->time() - start;
    // At most one check is made per tick, so the list must stay in ascending order with its times
    // at least a frame apart.
    if (now + 1e-3f < checks[nextCheck].at) continue;
    const Check& c = checks[nextCheck++];
    SCOPED_TRACE(::testing::Message() << "t = " << c.at);
    const float firstOpen =
        AngleBetween(first.localRotation(), engine::EulerDegrees(GateView::kFirstOpen));
    const float firstShut = AngleBetween(first.localRotation(), firstRest);
    const float secondOpen =
        AngleBetween(second.localRotation(), engine::EulerDegrees(GateView::kSecondOpen));
    const float secondShut = AngleBetween(second.localRotation(), secondRest);
    switch (c.wings) {
      case Wings::Open:
        EXPECT_LT(firstOpen, 0.5f);
        EXPECT_LT(secondOpen, 0.5f);
        break;
      case Wings::Closed:
        EXPECT_LT(firstShut, 0.5f);
        EXPECT_LT(secondShut, 0.5f);
        break;
      // Being more than 5 degrees from both end positions shows that the wing is really in motion,
      // not just settling at one end.
      case Wings::Between:
        EXPECT_GT(firstOpen, 5.0f);
        EXPECT_GT(firstShut, 5.0f);
        EXPECT_GT(secondOpen, 5.0f);
        EXPECT_GT(secondShut, 5.0f);
        break;
    }
  }
}

TEST_F(GateDoorTest, CookWalksThroughTheSwingingGateUnblocked) {
  store.SetInt(SaveKeys::kTutorialState, 2);  // past the gate's purchase: the gate stands
  Load();
  engine::GameObject& gateObject = Object("Entrance/Gate");
  ASSERT_TRUE(gateObject.activeInHierarchy());
  GateView& gate = *gateObject.GetComponent<GateView>();
  const engine::Vec3 inside = gateObject.position() + engine::Vec3{0.0f, 0.0f, 4.0f};
  const engine::Vec3 outside = gateObject.position() + engine::Vec3{0.0f, 0.0f, -4.0f};
  ASSERT_TRUE(WalkTo(inside, 0.3f));
  bool opened = false;
  // The callback latches the sighting, since the wings shut again later. Identity is the first
  // wing's rest, so 90 degrees means it has passed the middle of its swing of about 171.
  ASSERT_TRUE(WalkTo(outside, 0.3f, [&] {
    opened = opened || AngleBetween(gate.firstPart->localRotation(), engine::Quat{1, 0, 0, 0}) > 90;
  }));
  EXPECT_TRUE(opened);
  ASSERT_TRUE(WalkTo(inside, 0.3f));  // and back in while it still swings
}

TEST_F(GateDoorTest, GateShownAroundSomeoneAlreadyInItsZoneOpens) {
  Load();
  engine::GameObject& gateObject = Object("Entrance/Gate");
  Run(0.1f);  // the tutorial has placed the cook
  // The cook is put in place while the gate is still inactive, so no one crosses into the zone
  // after it appears; the gate has to notice someone already standing there.
  PLayerView::instance->gameObject().SetPosition(gateObject.position());
  Run(0.1f);
  gateObject.SetActive(true);
  // Long enough for the swing, which the timing test expects to be finished by 0.32 s, and far
  // short of the close at 5 s.
  Run(0.4f);
  GateView& gate = *gateObject.GetComponent<GateView>();
  EXPECT_LT(
      AngleBetween(gate.firstPart->localRotation(), engine::EulerDegrees(GateView::kFirstOpen)),
      0.5f);
}

TEST_F(GateDoorTest, OfficeDoorFollowsTheCookAloneAndTurnsBackFromMidway) {
  Load();
  for (const char* office : {"Offices/ManagerOffice", "Offices/UpgradeOffice"}) {
    SCOPED_TRACE(office);
    engine::GameObject& room = Object(office);
    room.SetActive(true);
    scene->Tick(0.02f);
    DoorTrigger& door = *room.FindChild("DoorZone")->GetComponent<DoorTrigger>();
    ASSERT_NE(door.door.get(), nullptr);
    EXPECT_EQ(door.door->GetComponent<engine::Collider>(), nullptr);  // never blocks
    // Measures the unsigned angle from identity in world space, so it tells how far the door has
    // turned but not to which side.
    const auto yaw = [&] { return AngleBetween(door.door->rotation(), engine::Quat{1, 0, 0, 0}); };

    door.OnTriggerEnter(Walker("Customer"));
    Run(1.0f);
    EXPECT_LT(yaw(), 0.01f) << "customers do not open it";

    struct Step {
      float after;  // seconds since the cook entered
      float minYaw, maxYaw;
    };
    door.OnTriggerEnter(Cook());
    Run(0.5f);
    const float midway = yaw();
    // Between 30 and 85 degrees the door is still turning, so the exit below interrupts an
    // unfinished opening.
    EXPECT_GT(midway, 30.0f);
    EXPECT_LT(midway, 85.0f);
    door.OnTriggerExit(Cook());  // left before the opening ended
    // At 0.6 s the door must be neither shut nor past the angle where it turned, which rules out a
    // snap or a continued opening. It is shut one second and a frame after the exit at 0.5 s, and
    // the check at 3 s shows that the abandoned opening does not resume.
    const std::vector<Step> back = {{0.6f, 0.1f, midway},
                                    {1.0f, 0.1f, midway * 0.5f},
                                    {1.52f, 0.0f, 0.05f},
                                    {3.0f, 0.0f, 0.05f}};
    // Half a second has already run, so the first step runs only 0.6 - 0.5 = 0.1 s, and the later
    // ones 0.4, 0.52 and 1.48 s.
    float t = 0.5f;
    for (const Step& s : back) {
      Run(s.after - t);
      t = s.after;
      EXPECT_GE(yaw(), s.minYaw) << "t = " << s.after;
      EXPECT_LE(yaw(), s.maxYaw) << "t = " << s.after;
    }
    // Entering again from the shut position shows that the interrupted swing left nothing behind:
    // a full opening still reaches 90 degrees within a second and a frame.
    door.OnTriggerEnter(Cook());
    Run(1.02f);
    EXPECT_NEAR(yaw(), 90.0f, 0.05f);
  }
}

}  // namespace
}  // namespace game
