// Customers on the real scene: the walk from the spawn point to every seat, the orders drawn
// from what is unlocked, a group's arrival, and the exit zone.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Camera.h"
#include "tests/game/dining/DiningScene.h"

namespace game {
namespace {

// Exercises customers in the loaded dining scene in two ways. The seating and group cases save
// unlock keys before loading, then tick the scene while tables book and fill themselves. The
// order, bubble and exit cases take single customers straight from the "Customer" pool at a chosen
// spot, so no table or walk is involved. Both ways read the state the customer, table and pool
// objects expose.
class CustomerTest : public testing::DiningScene {
 protected:
  CustomerView& SpawnCustomer(engine::Vec3 at) {
    engine::GameObject* body = scene->pools().Spawn("Customer", at, engine::kIdentity);
    EXPECT_NE(body, nullptr);
    return *body->GetComponent<CustomerView>();
  }
};

TEST_F(CustomerTest, EverySeatOfEveryTableIsReachedFromTheSpawnPoint) {
  Unlock({"BurgerUnlocked", "Table1Unlocked", "Table2Unlocked", "Table3Unlocked", "Table4Unlocked",
          "Table5Unlocked", "Table6Unlocked", "Table7Unlocked"});
  Load();
  // A table with a customerCount of 1 passes as soon as it is booked; any other table must also
  // have four customers counted in.
  const auto allSeated = [&] {
    for (int n = 1; n <= 7; ++n) {
      const TableView& t = Table(n);
      if (!t.isTableBooked) return false;
      if (t.customerCount != 1 && t.customersInTable < 4) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil(allSeated, 40.0f));
  for (int n = 1; n <= 7; ++n) {
    TableView& t = Table(n);
    const bool isGroup = t.customerCount != 1;
    EXPECT_EQ(isGroup, n == 3 || n == 4 || n == 7) << n;
    CustomerView* group[] = {t.Customer1Ontable, t.Customer2Ontable, t.Customer3Ontable,
                             t.Customer4Ontable};
    engine::GameObject* seats[] = {t.customerSitPos, t.customerSitPos2, t.customerSitPos3,
                                   t.customerSitPos4};
    // Seats are matched by position, not by index, because the order of arrival decides who sits
    // where. Two customers on one seat insert the same pointer, so a group of four would give a
    // size of 3 and fail.
    std::set<engine::GameObject*> taken;
    for (int i = 0; i < (isGroup ? 4 : 1); ++i) {
      ASSERT_TRUE(IsSeated(group[i])) << n << " " << i;
      EXPECT_TRUE(group[i]->isComming);
      EXPECT_TRUE(group[i]->customerAnimator->GetBool("Sit"));
      for (engine::GameObject* seat : seats) {
        if (seat != nullptr &&
            glm::distance(seat->position(), group[i]->gameObject().position()) < 1e-3f) {
          taken.insert(seat);
        }
      }
    }
    EXPECT_EQ(taken.size(), isGroup ? 4u : 1u) << n;  // one customer on each seat
  }
}

struct OrderCase {
  std::vector<std::string_view> foods;
  std::set<int> orders;
};

class CustomerOrderTest : public CustomerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CustomerOrderTest, OrdersComeOnlyFromUnlockedKinds) {
  for (std::string_view food : GetParam().foods) Unlock({food});
  Load();
  std::set<int> seen;
  // The order is read with no tick after the spawn, so it must be drawn during the spawn itself.
  // Thirty draws make it very unlikely that an unlocked kind is missed by chance, which matters
  // because the sets must match exactly, not just avoid locked kinds.
  for (int i = 0; i < 30; ++i) {
    CustomerView& c = SpawnCustomer(Object("Entrance/CustomerSpawnPos").position());
    seen.insert(c.orderNumber);
    scene->pools().Return(c.gameObject());
  }
  EXPECT_EQ(seen, GetParam().orders);
}

INSTANTIATE_TEST_SUITE_P(
    CustomerUnlocks, CustomerOrderTest,
    ::testing::Values(OrderCase{{"BurgerUnlocked"}, {0}},
                      OrderCase{{"BurgerUnlocked", "FriesUnlocked"}, {0, 1}},
                      OrderCase{{"BurgerUnlocked", "FriesUnlocked", "CokeUnlocked"}, {0, 1, 2}}));

TEST_F(CustomerTest, GroupComesHalfASecondApartAndSharesTheFirstArrivalsSeatOrder) {
  Unlock({"BurgerUnlocked", "FriesUnlocked", "CokeUnlocked", "Table3Unlocked"});
  Load();
  TableView& t = Table(3);
  engine::Ref<CustomerView>* slots[] = {&t.Customer1Ontable, &t.Customer2Ontable,
                                        &t.Customer3Ontable, &t.Customer4Ontable};
  std::vector<float> assigned;
  CustomerView* firstSeated = nullptr;
  for (float time = 0.0f; time < 40.0f && t.customersInTable < 4; time += 0.02f) {
    // The size of `assigned` doubles as the index of the next slot to watch, so each slot's time
    // is noted once, in slot order.
    if (assigned.size() < 4 && *slots[assigned.size()] != nullptr) {
      assigned.push_back(scene->time());
    }
    scene->Tick(0.02f);
    // The first arrival can only be told apart while exactly one customer sits; once a second is
    // down, the seated state no longer shows who came first.
    if (firstSeated == nullptr && t.customersInTable == 1) {
      for (engine::Ref<CustomerView>* s : slots) {
        if (IsSeated(*s)) firstSeated = *s;
      }
    }
  }
  ASSERT_EQ(t.customersInTable, 4);
  ASSERT_EQ(assigned.size(), 4u);
  for (std::size_t i = 1; i < assigned.size(); ++i) {
    // Times move in steps of 0.02 s, so the tolerance is about half a frame: for an interval of
    // 0.5 s, 0.50 passes while 0.48 and 0.52 fail.
    EXPECT_NEAR(assigned[i] - assigned[i - 1], CustomersController::kGroupInterval, 0.011f);
  }
  ASSERT_NE(firstSeated, nullptr);
  EXPECT_LT(glm::distance(firstSeated->gameObject().position(), t.customerSitPos->position()),
            1e-3f);
  const int lead = t.Customer1Ontable->orderNumber;
  for (engine::Ref<CustomerView>* s : slots) {
    CustomerView& c = **s;
    engine::GameObject* bubbles[] = {c.food1Image, c.food2Image, c.food3Image};
    // The first to arrive keeps its own order, every later arrival takes the lead's.
    if (&c != firstSeated) {
      EXPECT_EQ(c.orderNumber, lead);
    }
    // The order number is the bubble's index: order 1 shows food2Image and hides the other two.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bubbles[k]->activeSelf(), k == c.orderNumber);
  }
}

TEST_F(CustomerTest, OrderBubblesFaceTheCameraWhenTheCustomerOrTheCameraTurns) {
  Load();
  CustomerView& c = SpawnCustomer(Object("Entrance/CustomerSpawnPos").position());
  engine::GameObject& camera = scene->mainCamera()->gameObject();
  engine::GameObject* bubbles[] = {c.food1Image, c.food2Image, c.food3Image};
  const auto expectFacing = [&](const char* step) {
    SCOPED_TRACE(step);
    // Read afresh on each call, so a turned camera is compared with its new direction. Bubbles
    // must share the camera's forward, not point at its position; a dot product of 0.9999 allows
    // about 0.8 degrees.
    const engine::Vec3 eye = camera.forward();
    for (engine::GameObject* bubble : bubbles) {
      ASSERT_NE(bubble, nullptr);
      EXPECT_GT(glm::dot(bubble->forward(), eye), 0.9999f);
    }
  };
  Run(0.1f);
  expectFacing("spawned");
  c.gameObject().SetRotation(engine::EulerDegrees({0.0f, 70.0f, 0.0f}));
  // A single frame is all the bubbles get to correct themselves after each change.
  Run(0.02f);
  expectFacing("customer turned");
  c.gameObject().SetPosition(c.gameObject().position() + engine::Vec3{0.5f, 0.0f, 0.0f});
  Run(0.02f);
  expectFacing("customer moved");
  camera.SetRotation(camera.rotation() * engine::EulerDegrees({0.0f, 30.0f, 0.0f}));
  Run(0.02f);
  expectFacing("camera turned");
  // Nothing above the bubble moved: only its own rotation tells it was turned away.
  bubbles[1]->SetLocalRotation(engine::EulerDegrees({0.0f, 90.0f, 0.0f}));
  Run(0.02f);
  expectFacing("bubble turned away");
}

struct ExitCase {
  const char* zone;
  bool isComming;
  bool isRemoved;
};

class CustomerExitTest : public CustomerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CustomerExitTest, ExitRemovesOnlyLeavingCustomers) {
  Load();
  CustomerView& c = SpawnCustomer(Object(GetParam().zone).position());
  // Set after the spawn, which already put the customer inside the zone, but before the first
  // tick, so the frames that follow run with the case's value.
  c.isComming = GetParam().isComming;
  Run(0.1f);
  EXPECT_EQ(scene->pools().IsInUse(c.gameObject()), !GetParam().isRemoved);
}

// The first two cases differ only in isComming, which decides the outcome at DestroyPos; the third
// shows that ExitBody removes a customer even with the flag set.
INSTANTIATE_TEST_SUITE_P(CustomerZones, CustomerExitTest,
                         ::testing::Values(ExitCase{"Entrance/DestroyPos", true, false},
                                           ExitCase{"Entrance/DestroyPos", false, true},
                                           ExitCase{"Entrance/ExitBody", true, true}));

}  // namespace
}  // namespace game
