// The HUD model as scripts and front ends use it: clicks by name and by pixel, panels and groups,
// layout, sliders, the camera's projection, the floating stick and the tween helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Builds small HUD and camera scenes in code, changes their state and reads back clicks,
// rectangles, projections and tweened values. Buttons from MakeButton append their name to one
// shared click list, so a test compares that list to see which listeners ran and in what order.
// Tests that need a running scene create their objects first, call Begin() and then query the UI
// system or tick; the slider, label and stick tests drive their components without Begin(). The
// camera fixture adds a tilted camera and starts the scene in SetUp. Expected pixel values rest on
// a default screen of 1920 x 1080.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class UiTest : public ::testing::Test {
 protected:
  UiButton& MakeButton(const std::string& name, GameObject* parent = nullptr) {
    UiButton& button = scene.CreateObject(name, parent).AddComponent<UiButton>();
    // The name is captured by value because the parameter may refer to a temporary that is gone
    // when the click comes. This listener is added before any a test adds, so the name comes first
    // in the list.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame: 0.3 / 0.02 + 0.5 is about 15.5, cut to 15.
    // Without it a quotient just under 15 would lose a frame.
    for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) scene.Tick(0.02f);
  }

  // As a base class member the scene is built before the members of CameraTest, whose initialisers
  // create objects in it.
  Scene scene;
  std::vector<std::string> clicks;
};

TEST_F(UiTest, ClickByNameReachesOnlyAShownInteractableButton) {
  MakeButton("Close");
  MakeButton("Buy").interactable = false;
  MakeButton("Settings").SetEnabled(false);
  scene.Begin();

  EXPECT_TRUE(scene.ui().Click("Close"));
  EXPECT_FALSE(scene.ui().Click("Buy"));
  EXPECT_FALSE(scene.ui().Click("Settings"));
  EXPECT_FALSE(scene.ui().Click("Missing"));
  // Refused clicks must leave no entry, so a listener that ran in spite of a false result would
  // show here.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
}

TEST_F(UiTest, HiddenPanelsButtonIsNotClickedAndTheLatestShownOfANameWins) {
  GameObject& shop = scene.CreateObject("ShopPanel");
  GameObject& tasks = scene.CreateObject("TasksPanel");
  // Both buttons share one name, so the second listener records which panel's button was hit.
  MakeButton("Ok", &shop).onClick.AddListener([this] { clicks.push_back("shop"); });
  MakeButton("Ok", &tasks).onClick.AddListener([this] { clicks.push_back("tasks"); });
  shop.SetActive(false);
  tasks.SetActive(false);
  scene.Begin();
  EXPECT_FALSE(scene.ui().Click("Ok"));

  // The panels are shown in the reverse of their creation order. The shop must win because it was
  // shown last, which a lookup by creation order would get wrong.
  tasks.SetActive(true);
  shop.SetActive(true);
  EXPECT_TRUE(scene.ui().Click("Ok"));
  // With the shop hidden, the tasks button is the only shown one left with this name.
  shop.SetActive(false);
  EXPECT_TRUE(scene.ui().Click("Ok"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "shop", "Ok", "tasks"}));
}

TEST_F(UiTest, CanvasGroupAboveTheButtonBlocksClicks) {
  GameObject& panel = scene.CreateObject("Panel");
  UiCanvasGroup& group = panel.AddComponent<UiCanvasGroup>();
  // The button is a grandchild of the panel, so the group has to act through the row between them
  // and not just on direct children.
  UiButton& button = MakeButton("Upgrade", &scene.CreateObject("Row", &panel));
  scene.Begin();
  struct Case {
    const char* what;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool isClickable;
  };
  // Every row sets all three fields, so nothing carries over from the row before. Alpha blocks
  // clicks only at zero: the half faded group still lets them through.
  for (const Case& c :
       {Case{"open", 1.0f, true, true, true}, Case{"not interactable", 1.0f, false, true, false},
        Case{"transparent", 0.0f, true, true, false}, Case{"half faded", 0.5f, true, true, true},
        Case{"raycasts pass", 1.0f, true, false, false}}) {
    SCOPED_TRACE(c.what);
    group.alpha = c.alpha;
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    EXPECT_EQ(button.IsClickable(), c.isClickable);
    EXPECT_EQ(scene.ui().Click("Upgrade"), c.isClickable);
  }
  // The group is first left in a blocking state, so the click below can pass only because the
  // component is disabled.
  group.interactable = false;
  group.SetEnabled(false);  // a switched-off group no longer applies
  EXPECT_TRUE(scene.ui().Click("Upgrade"));
}

TEST_F(UiTest, SceneTickDeliversQueuedInputClicksToTheirButtons) {
  MakeButton("Play");
  scene.Begin();
  scene.input().Click("Play");
  // Input only queues the click; no listener runs before the tick.
  EXPECT_TRUE(clicks.empty());
  scene.Tick(0.02f);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  scene.Tick(0.02f);  // a click is delivered in one frame only
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiTest, ButtonAtHitsTheTopmostRectScaledToTheWindow) {
  auto place = [](UiButton& b, Vec2 position) {
    UiRect& r = b.gameObject().AddComponent<UiRect>();
    // With anchor and pivot both in the corner, anchoredPosition is the distance from the screen's
    // bottom-left corner to the rectangle's own.
    r.anchor = r.pivot = Vec2{0.0f};  // bottom-left corner of the screen
    r.anchoredPosition = position;
    r.size = {100.0f, 50.0f};
  };
  UiButton& lower = MakeButton("Lower");
  UiButton& upper = MakeButton("Upper");
  place(lower, {10.0f, 20.0f});
  place(upper, {60.0f, 20.0f});
  scene.Begin();

  UiSystem& ui = scene.ui();
  const UiScreenRect r = ui.ScreenRect(lower.gameObject());
  // The bottom edge is 1080 - 20 = 1060 and the top edge lies 50 higher, at 1010.
  ExpectNear(Vec3{r.min, 0.0f}, Vec3{10.0f, 1010.0f, 0.0f}, 1e-3f);  // y grows downward
  ExpectNear(Vec3{r.max, 0.0f}, Vec3{110.0f, 1060.0f, 0.0f}, 1e-3f);
  // The lower button spans x 10 to 110 and the upper one 60 to 160, so x 30 meets only the lower
  // and x 80 meets both.
  EXPECT_EQ(ui.ButtonAt({30.0f, 1040.0f}), &lower);
  EXPECT_EQ(ui.ButtonAt({80.0f, 1040.0f}), &upper);  // overlap: the later one is on top
  EXPECT_EQ(ui.ButtonAt({30.0f, 900.0f}), nullptr);

  // Half the window size halves each rectangle: the lower button now covers x 5 to 55 and y 505 to
  // 530, the upper one starts at x 30. So x 15 meets one button and x 40 both.
  ui.screenSize = {960.0f, 540.0f};
  EXPECT_FLOAT_EQ(ui.ScaleFactor(), 0.5f);
  EXPECT_EQ(ui.ButtonAt({15.0f, 520.0f}), &lower);
  EXPECT_EQ(ui.ButtonAt({40.0f, 520.0f}), &upper);
  // Zero scale leaves the upper rectangle without area, so the same point falls through to the
  // button beneath.
  upper.gameObject().SetLocalScale(Vec3{0.0f});  // a closed pop-up catches nothing
  EXPECT_EQ(ui.ButtonAt({40.0f, 520.0f}), &lower);
}

TEST_F(UiTest, ForEachVisibleListsShownElementsInTheOrderTheyAppeared) {
  GameObject& panel = scene.CreateObject("Panel");
  panel.AddComponent<UiImage>();
  scene.CreateObject("Money").AddComponent<UiLabel>();
  GameObject& faded = scene.CreateObject("Faded");
  faded.AddComponent<UiImage>();
  // Zero alpha keeps this element out of the list although its object is active.
  faded.AddComponent<UiCanvasGroup>().alpha = 0.0f;
  scene.Begin();
  // Hiding and showing the panel again moves it behind the label, although it was created first.
  panel.SetActive(false);
  panel.SetActive(true);

  std::vector<std::string> drawn;
  scene.ui().ForEachVisible([&](UiElement& e) { drawn.push_back(e.gameObject().name()); });
  EXPECT_EQ(drawn, (std::vector<std::string>{"Money", "Panel"}));
}

TEST_F(UiTest, WorldSpaceLabelSitsWhereTheCameraSeesItsObject) {
  GameObject& eye = scene.CreateObject("Camera");
  eye.SetPosition({0.0f, 0.0f, -10.0f});
  eye.AddComponent<Camera>();
  GameObject& popUp = scene.CreateObject("MoneyPopUp");
  popUp.SetPosition({0.0f, 25.0f, 0.0f});  // top edge of the view
  UiRect& rect = popUp.AddComponent<UiRect>();
  rect.isWorldSpace = true;
  // Negative y moves the label down. The object projects to the top edge, screen y 0, so the
  // centre lands at y 40 in the middle column, x 960.
  rect.anchoredPosition = {0.0f, -40.0f};
  popUp.AddComponent<UiLabel>().SetText("+5");
  scene.Begin();
  const Vec2 center = scene.ui().ScreenRect(popUp).center();
  EXPECT_NEAR(center.x, 960.0f, 1e-2f);
  EXPECT_NEAR(center.y, 40.0f, 1e-2f);
}

TEST_F(UiTest, SliderValueStaysInItsRange) {
  UiSlider& slider = scene.CreateObject("Stars").AddComponent<UiSlider>();
  slider.minValue = 0.0f;
  slider.maxValue = 10.0f;
  for (auto [set, read] : {std::pair{4.0f, 4.0f}, {-3.0f, 0.0f}, {12.5f, 10.0f}}) {
    slider.SetValue(set);
    EXPECT_FLOAT_EQ(slider.value(), read);
  }
  // The slider still holds 10 from the last SetValue. Lowering the limit alone must bring the
  // value read back to 5, which is then the full range, 1.0.
  slider.maxValue = 5.0f;
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST_F(UiTest, LabelSetTextKeepsEqualTextAndWritesNumbers) {
  UiLabel& label = scene.CreateObject("Money").AddComponent<UiLabel>();
  label.SetText("1250");
  const char* storage = label.text.data();
  label.SetText("1250");
  // The same buffer address shows that setting equal text did not move the string to new storage.
  EXPECT_EQ(label.text.data(), storage);
  label.SetNumber(-30);
  EXPECT_EQ(label.text, "-30");
}

class CameraTest : public UiTest {
 protected:
  void SetUp() override {
    eye.SetPosition({3.0f, 40.0f, -20.0f});
    // Pitch and yaw turn the view axes away from the world axes, so code that mixed up the two
    // would fail the checks below.
    eye.SetEulerAngles({50.0f, 30.0f, 0.0f});  // looking down at the floor
    scene.Begin();
  }
  // Must stay above the camera member, whose initialiser uses it. Both exist before SetUp runs, so
  // Begin() already finds the camera.
  GameObject& eye = scene.CreateObject("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
};

TEST_F(CameraTest, LookAtPointIsTheViewportCentreAndSizeReachesTheTopEdge) {
  const Vec3 forward = eye.forward();
  const Vec3 up = eye.rotation() * kUp;
  const Vec3 right = eye.rotation() * Vec3{1.0f, 0.0f, 0.0f};
  const Vec3 lookAt = eye.position() + forward * 40.0f;
  // The third viewport component is the distance along the view direction, here the 40 units
  // stepped forward.
  ExpectNear(camera.WorldToViewportPoint(lookAt), Vec3{0.5f, 0.5f, 40.0f}, 1e-4f);
  // The orthographic size is half the view's height, so one step of it goes from the centre, 0.5,
  // to the top edge, 1.0. Half the width is that size times the aspect.
  ExpectNear(camera.WorldToViewportPoint(lookAt + up * camera.orthographicSize),
             Vec3{0.5f, 1.0f, 40.0f}, 1e-4f);
  ExpectNear(camera.WorldToViewportPoint(lookAt - right * camera.orthographicSize * camera.aspect),
             Vec3{0.0f, 0.5f, 40.0f}, 1e-4f);
  // The GL matrices agree: the centre of the view lands at the centre of clip space.
  const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4{lookAt, 1.0f};
  EXPECT_NEAR(clip.x, 0.0f, 1e-4f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-4f);
}

TEST_F(CameraTest, ZoomAndReferenceAspectKeepTheShownArea) {
  const Vec3 lookAt = eye.position() + eye.forward() * 40.0f;
  const Vec3 up = eye.rotation() * kUp;
  const Vec3 right = eye.rotation() * Vec3{1.0f, 0.0f, 0.0f};
  camera.orthographicSize = 25.0f;
  // The zoom scales the size to 25 x 0.4 = 10, half the height shown at the reference aspect.
  camera.zoom = 0.4f;
  camera.referenceAspect = 16.0f / 9.0f;
  // The area stays at 20 x 20 x 16/9, about 711. At 9:16 that makes the view 20 wide and about
  // 35.6 high, where 16:9 shows about 35.6 by 20.
  for (const float aspect : {16.0f / 9.0f, 9.0f / 16.0f, 4.0f / 3.0f}) {
    camera.aspect = aspect;
    // The share of the view that 10 world units take up; dividing 10 by it gives the full visible
    // height.
    const float top = camera.WorldToViewportPoint(lookAt + up * 10.0f).y - 0.5f;
    const float side = camera.WorldToViewportPoint(lookAt + right * 10.0f).x - 0.5f;
    // Visible height times width stays that of the reference: (2 x 10 x 16/9) x (2 x 10).
    const float height = 10.0f / top, width = 10.0f / side;
    EXPECT_NEAR(height * width, 20.0f * 20.0f * 16.0f / 9.0f, 0.5f) << aspect;
    EXPECT_NEAR(width / height, aspect, 1e-3f);
    const Vec4 clip =
        camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4{lookAt + up * 10.0f, 1.0f};
    // Clip space runs from -1 to 1 where the viewport runs from 0 to 1, so the same offset from
    // the centre is twice as large.
    EXPECT_NEAR(clip.y, 2.0f * top, 1e-4f) << "the GL matrices agree with the viewport";
  }
}

TEST_F(CameraTest, WorldToScreenRoundTrip) {
  const Vec2 screen{1280.0f, 720.0f};
  for (Vec3 p : {Vec3{0.0f, -1.134f, 0.0f}, Vec3{12.0f, 0.0f, 30.0f}, Vec3{-20.0f, 5.0f, 8.0f}}) {
    SCOPED_TRACE(p.x);
    // In an orthographic view a pixel matches a whole line of world points, so the point comes
    // back only if the conversion carries the depth as well.
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p, screen), screen), p, 1e-3f);
  }
  const Vec3 lookAt = eye.position() + eye.forward() * 40.0f;
  const Vec3 above = lookAt + eye.rotation() * kUp * 10.0f;
  EXPECT_NEAR(camera.WorldToScreenPoint(lookAt, screen).y, 360.0f, 1e-2f);
  EXPECT_LT(camera.WorldToScreenPoint(above, screen).y, 360.0f);  // screen y grows downward
}

TEST_F(CameraTest, FirstCameraToWakeIsTheMainCameraUntilDestroyed) {
  EXPECT_EQ(scene.mainCamera(), &camera);
  scene.CreateObject("Second").AddComponent<Camera>();
  EXPECT_EQ(scene.mainCamera(), &camera);
  scene.Destroy(eye);
  scene.Tick(0.02f);
  // The second camera still exists but is not promoted, so callers must expect a null main camera.
  EXPECT_EQ(scene.mainCamera(), nullptr);
}

TEST_F(UiTest, FloatingStickAndKeyboardGiveTheSameAxes) {
  Joystick& stick = scene.CreateObject("Joystick").AddComponent<Joystick>();
  Input& input = scene.input();
  const float r = input.stickRadius;
  struct Case {
    const char* what;
    Vec2 pointer;
    Vec2 axes;
  };
  // Axes are the offset from the press point divided by the radius, limited to length 1: three
  // radii give 1, half a radius to the left gives -0.5. Screen y grows downward, so a smaller y
  // means up. An offset of 0.02 radii reads as zero.
  for (const Case& c : {Case{"right", {100.0f + r, 100.0f}, {1.0f, 0.0f}},
                        Case{"far right clamps", {100.0f + 3.0f * r, 100.0f}, {1.0f, 0.0f}},
                        Case{"up on screen", {100.0f, 100.0f - r}, {0.0f, 1.0f}},
                        Case{"half left", {100.0f - 0.5f * r, 100.0f}, {-0.5f, 0.0f}},
                        Case{"dead zone", {100.0f + 0.02f * r, 100.0f}, {0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.what);
    input.PointerDown({100.0f, 100.0f});
    input.PointerMove(c.pointer);
    EXPECT_NEAR(stick.Horizontal(), c.axes.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), c.axes.y, 1e-5f);
    // Releasing ends the gesture, so the next case starts from a fresh press point.
    input.PointerUp();
  }
  EXPECT_EQ(stick.Direction(), Vec2{0.0f});

  for (auto [key, axes] : {std::pair{Key::D, Vec2{1.0f, 0.0f}},
                           {Key::W, Vec2{0.0f, 1.0f}},
                           {Key::A, Vec2{-1.0f, 0.0f}},
                           {Key::S, Vec2{0.0f, -1.0f}}}) {
    input.KeyDown(key);
    EXPECT_EQ(stick.Direction(), axes);
    // Each key is released before the next, or two directions would combine.
    input.KeyUp(key);
  }
}

TEST_F(UiTest, TweenHelpersFadeFillAndZoom) {
  UiImage& bar = scene.CreateObject("Bar").AddComponent<UiImage>();
  bar.fillAmount = 0.0f;
  UiCanvasGroup& popUp = scene.CreateObject("PopUp").AddComponent<UiCanvasGroup>();
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  scene.Begin();
  bar.DoFade(0.0f, 0.5f);
  bar.DoFillAmount(1.0f, 0.5f);
  popUp.DoFade(0.0f, 0.5f);
  camera.DoOrthoSize(13.7f, 1.0f);
  // 0.3 s falls inside the 0.5 s tweens, so the fill must be strictly between its ends, whatever
  // the easing.
  Run(0.3f);
  EXPECT_GT(bar.fillAmount, 0.0f);
  EXPECT_LT(bar.fillAmount, 1.0f);
  // The total is now 1.1 s, past the longest tween of 1 s, so the targets must be reached.
  Run(0.8f);
  EXPECT_FLOAT_EQ(bar.color.w, 0.0f);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(popUp.alpha, 0.0f);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 13.7f);
}

}  // namespace
}  // namespace engine
