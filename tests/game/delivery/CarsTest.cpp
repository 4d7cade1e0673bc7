// The drive-thru queue on the real scene: orders by vehicle, the first fill, refills with the
// special car, the refill limit, the queue moving up and every queued car reaching the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Pool.h"
#include "game/frame/PathFollowMod.h"
#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

// Drives the car queue on the loaded restaurant and checks when cars appear, what they order and
// how they move up. Tests set the controller's counters or the window's box stock directly, then
// run frames until a car stands at the window or a time has passed. The waiting count and the list
// of waiting cars are separate, so a test may overwrite the count while the list keeps growing.
// Delays are measured in scene time, with small tolerances for the 0.02 s frame.
class CarsTest : public testing::DeliveryScene {
 protected:
  // The component is dereferenced unchecked, so the object must carry a CarView.
  CarView& Car(const engine::Ref<engine::GameObject>& car) { return *car->GetComponent<CarView>(); }
};

struct OrderCase {
  const char* carTemplate;
  int order;
};

class CarOrderTest : public CarsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CarOrderTest, CarAtTheWindowShowsItsOrder) {
  const OrderCase c = GetParam();
  // All five template slots name the same vehicle, so whichever slot is picked, the car at the
  // window is the one under test.
  LoadStore(12, 0, std::vector<std::string>(5, c.carTemplate));
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  CarView& car = *AtWindow();
  EXPECT_EQ(car.totalOrder, c.order);
  EXPECT_EQ(car.oredrText->text, std::to_string(c.order));
  EXPECT_TRUE(car.backSide->activeSelf());
  // Gives the order bubble time to grow to full size.
  Run(0.4f);
  EXPECT_FLOAT_EQ(car.orderImage->localScale().x, 1.0f);
  // A queued car keeps its bubble down until it reaches the window.
  for (const engine::Ref<engine::GameObject>& queued : cars().carsWaiting) {
    if (queued.get() == &car.gameObject()) continue;
    EXPECT_FLOAT_EQ(Car(queued).orderImage->localScale().x, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarOrderTest,
                         ::testing::Values(OrderCase{"CarRed", 2}, OrderCase{"CarGreen", 2},
                                           OrderCase{"DeliveryBike", 1},
                                           OrderCase{"SpecialCar", 5}));

TEST_F(CarsTest, FirstFillMakesOneCarEveryTwoSecondsUpToCapacity) {
  LoadStore();
  EXPECT_EQ(cars().waitingCarCount, 1);
  // One car is there from the start; the extra 0.1 s makes sure the 2 s interval has passed.
  Run(2.1f);
  EXPECT_EQ(cars().waitingCarCount, 2);
  // Time enough for ten more cars at one per 2 s, so the capacity is what stops the filling.
  Run(20.0f);
  EXPECT_EQ(cars().waitingCarCount, cars().maxCarCapacity);
  EXPECT_EQ(static_cast<int>(cars().carsWaiting.size()), cars().maxCarCapacity);
  // The first fill never picks the special car.
  for (const engine::Ref<engine::GameObject>& car : cars().carsWaiting) {
    EXPECT_FALSE(Car(car).isSpecialCar);
  }
}

TEST_F(CarsTest, SpecialCarAfterSixRefillsThenEveryFive) {
  LoadStore();
  std::vector<int> specials;
  for (int refill = 1; refill <= 13; ++refill) {
    // Resetting the count keeps the waiting limit from refusing a refill. Refills 1 to 6 are
    // ordinary, 7 is special, 8 to 12 are ordinary and 13 is special again.
    cars().waitingCarCount = 0;
    cars().InstantiateOneCar();
    if (Car(cars().carsWaiting.back()).isSpecialCar) specials.push_back(refill);
  }
  EXPECT_EQ(specials, (std::vector<int>{7, 13}));
}

TEST_F(CarsTest, NoRefillWhileSixWait) {
  LoadStore();
  struct Case {
    int waiting;
    bool isRefilled;
  };
  for (const Case c : {Case{6, false}, Case{5, true}, Case{0, true}}) {
    cars().waitingCarCount = c.waiting;
    // The list size shows whether a car was made, since the count has just been overwritten.
    const std::size_t before = cars().carsWaiting.size();
    cars().InstantiateOneCar();
    EXPECT_EQ(cars().carsWaiting.size() > before, c.isRefilled) << c.waiting;
  }
}

TEST_F(CarsTest, OneBoxOfTwoThenTheHintThenTheCooksDeliveryServesAndTheQueueMovesUp) {
  LoadStore();
  // One box against an order of two: the car takes it 2 s after arriving and the hint shows at 4
  // s, when no second box is there.
  CounterBoxes(1);
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  CarView& front = *AtWindow();
  const float arrived = scene->time();
  ASSERT_TRUE(RunUntil([&] { return front.boxCollected == 1; }, 3.0f));
  EXPECT_NEAR(scene->time() - arrived, 2.0f, 0.05f);
  EXPECT_TRUE(window().workerAnim->GetBool("Pack"));
  ASSERT_TRUE(RunUntil([&] { return window().canvus->activeSelf(); }, 3.0f));
  EXPECT_NEAR(scene->time() - arrived, 4.0f, 0.05f);
  EXPECT_FALSE(window().workerAnim->GetBool("Pack"));
  EXPECT_FALSE(cars().isBoxCollecting);
  Run(8.0f);  // the whole first fill stands in line
  EXPECT_EQ(AtWindow(), &front);
  EXPECT_FLOAT_EQ(front.orderImage->localScale().x, 1.0f);
  // Copies the cars behind the front one, so the indices keep their meaning when the queue itself
  // changes.
  std::vector<engine::Ref<engine::GameObject>> queued(cars().carsWaiting.begin() + 1,
                                                      cars().carsWaiting.end());
  ASSERT_EQ(queued.size(), 3u);
  for (const auto& car : queued) {
    EXPECT_FLOAT_EQ(Car(car).follower()->speed, 0.0f);
    EXPECT_FALSE(Car(car).bodyCollider()->enabled());
  }

  GiveBoxes(1);
  ASSERT_TRUE(Go("DriveThru/DriveThrowZone"));
  ASSERT_TRUE(RunUntil([&] { return window().boxStored == 1; }, 1.0f));
  EXPECT_FALSE(window().canvus->activeSelf());
  const float delivered = scene->time();
  // -1 marks a car that has not moved yet, so only the first moment of movement is recorded.
  std::vector<float> resumedAt(queued.size(), -1.0f);
  RunUntil(
      [&] {
        for (std::size_t i = 0; i < queued.size(); ++i) {
          if (resumedAt[i] < 0.0f && Car(queued[i]).follower()->speed > 0.0f) {
            resumedAt[i] = scene->time() - delivered;
            EXPECT_TRUE(Car(queued[i]).bodyCollider()->enabled());
          }
        }
        // The last car resumes last, so its time ends the wait for all three.
        return resumedAt.back() >= 0.0f;
      },
      10.0f);
  // The box 2 s after the delivery, then 1 s before the queue moves, front first.
  EXPECT_EQ(front.boxCollected, 2);
  EXPECT_GT(resumedAt[0], 2.5f);  // the box landed while the cook walked on to the zone's middle
  EXPECT_LT(resumedAt[0], 3.05f);
  // Each car sets off half a second after the one ahead of it.
  EXPECT_NEAR(resumedAt[1] - resumedAt[0], 0.5f, 0.03f);
  EXPECT_NEAR(resumedAt[2] - resumedAt[1], 0.5f, 0.03f);
}

TEST_F(CarsTest, SixQueuedCarsEachReachTheWindowInTurn) {
  LoadStore();
  cars().maxCarCapacity = 6;
  CounterBoxes(7);
  Run(20.0f);
  ASSERT_EQ(cars().waitingCarCount, 6);
  std::vector<engine::GameObject*> order;
  for (const auto& car : cars().carsWaiting) order.push_back(car.get());
  std::vector<engine::GameObject*> served;
  engine::GameObject* last = nullptr;
  // The window's worker is kept in boxes; each car in turn stops there and is served.
  RunUntil(
      [&] {
        // Tops up the stock so that no car waits for a delivery.
        if (window().boxStored < 3) CounterBoxes(7);
        engine::GameObject* now = AtWindow() ? &AtWindow()->gameObject() : nullptr;
        if (now != nullptr && now != last) served.push_back(now);
        // Also cleared while the window is empty, so each stop is recorded once and not on every
        // frame.
        last = now;
        return served.size() == 7;
      },
      90.0f);
  // The run aims for seven cars, but six are enough; a seventh is a refill and is cut off before
  // the orders are compared.
  ASSERT_GE(served.size(), 6u);
  served.resize(6);
  EXPECT_EQ(served, order);
  EXPECT_LE(cars().waitingCarCount, 6);
}

}  // namespace
}  // namespace game
