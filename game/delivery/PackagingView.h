// A packaging table: food put on it is packed one item per box by its worker, and the packed
// boxes wait on its stack for the cook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// The script of one packaging table; `instance` is the table that woke last.
class PackagingView : public engine::Component {
 public:
  static inline PackagingView* instance = nullptr;

  // The second table's scene object; it packs into the second open-box template.
  static constexpr std::string_view kSecondTableName = "SecondTable";

  std::vector<engine::Ref<engine::GameObject>> dummyBurgers;  // slots 0 .. count - 1 are shown
  std::vector<engine::Ref<engine::GameObject>> dummyFries;
  std::vector<engine::Ref<engine::GameObject>> dummyCoke;
  std::vector<engine::Ref<engine::GameObject>> dummyBoxes;  // packed-box stack, bottom first
  engine::Ref<engine::Animator> packAnimator;               // the worker; bool "Pack" while packing
  engine::Ref<engine::GameObject> boxInstancePos;  // where the open box grows and is filled
  engine::Ref<engine::GameObject> canvus;          // hint shown when there is no food to pack
  std::string boxPrefab;     // pool template of a packed box as the cook carries it
  std::string boxAnimated;   // pool template of the open box (first table)
  std::string boxAnimated2;  // pool template of the open box (the table named "SecondTable")
  engine::Ref<engine::Animator> boxAnimator;  // the current box's lid; bool "Close"
  int burgrOnTableCount = 0;                  // [Limit: 0 .. dummyBurgers size]
  int friesOnTableCount = 0;                  // [Limit: 0 .. dummyFries size]
  int cokeOnTableCount = 0;                   // [Limit: 0 .. dummyCoke size]
  int boxOnTableCount = 0;                    // [Limit: 0 .. dummyBoxes size]

 private:
  engine::Ref<engine::GameObject> packedBox;  // the box being packed
  engine::Ref<engine::GameObject> foods;      // the item flying into it

 public:
  bool test = false;  // kept with the table's data, never read
  bool isPacking = false;
  bool isCalledBurger = false;  // kept with the table's data, never read
  bool isCalledfries = false;   // kept with the table's data, never read
  bool isCalledCoke = false;    // kept with the table's data, never read

  ~PackagingView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  // Starts a packing cycle without checks: a fresh open box grows, then takes one item.
  void InstantiateBoxUpdate();
  // Starts a packing cycle unless the stack is full, the cook is unloading here or the table
  // is out of food; also the delayed-call target between boxes.
  void InstantiateBox();
  // One item into the open box: a burger if any, else fries, else a coke.
  void CallBurger();
  void CallFries();
  void CallCoke();
  // The packed box onto the stack; a delayed call after the lid closes.
  void MovePackedBox();

  bool HasFood() const;
  // Boxes on the stack plus the one still moving onto it: the next box starts 0.3 s after the
  // lid closes, before the previous box has landed, and must not overfill the stack.
  int BoxesOnStackOrMoving() const { return boxOnTableCount + boxesMovingToStack_; }

 private:
  // Flies the top item of a food stack into the open box, then closes the lid.
  void PackFood(std::vector<engine::Ref<engine::GameObject>>& slots, int& count,
                const std::string& prefab);
  void SetPack(bool isOn);
  void ShowHint();

  int boxesMovingToStack_ = 0;  // [Limit: 0 .. 1]
};

}  // namespace game
