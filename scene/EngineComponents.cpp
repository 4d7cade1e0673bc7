// The engine components the scene file may name, with the fields it may set.
#include "engine/nav/NavAgent.h"
#include "engine/path/BezierPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "scene/ComponentRegistry.h"
#include "scene/JsonValue.h"

namespace scene {
namespace {

// Fields every collider shape shares.
void ReadColliderPlacement(engine::Collider& c, FieldReader& f) {
  // The placement goes through setters, so it is read into locals first. They start at the values
  // the setters receive if Read changes nothing: no offset, and a solid collider.
  engine::Vec3 center{0.0f};
  f.Read("center", center);
  c.SetCenter(center);
  bool isTrigger = false;
  f.Read("isTrigger", isTrigger);
  c.SetTrigger(isTrigger);
}

}  // namespace

// Ties each type name to a reader that runs just after the component has been added to its object.
// Fields read straight into the component keep its own defaults unless Read changes them; those
// with a setter pass through a local. Range checks come after the reads, so they cover the
// defaults too.
void RegisterEngineComponents(ComponentRegistry& r) {
  using namespace engine;

  r.Add<Shape>("Shape", [](Shape& c, FieldReader& f) {
    f.Read("mesh", c.mesh);
    f.Read("size", c.size);
    f.Read("color", c.color);
    f.Read("offset", c.offset);
  });

  // BoxCollider and CircleCollider both add the same Collider type; the name in the scene file
  // decides which shape is set on it.
  r.Add<Collider>("BoxCollider", [](Collider& c, FieldReader& f) {
    Vec3 size{1.0f};
    f.Read("size", size);
    // Only x and z are checked, so a box with a height of 0 is accepted.
    if (size.x <= 0.0f || size.z <= 0.0f) f.Fail("size", "x and z must be above 0");
    c.SetBox(size);
    ReadColliderPlacement(c, f);
  });
  r.Add<Collider>("CircleCollider", [](Collider& c, FieldReader& f) {
    float radius = 0.5f;
    f.Read("radius", radius);
    if (radius <= 0.0f) f.Fail("radius", "must be above 0");
    c.SetCircle(radius);
    ReadColliderPlacement(c, f);
  });
  r.Add<Rigidbody>("Rigidbody", [](Rigidbody& c, FieldReader& f) {
    bool isKinematic = false;
    f.Read("isKinematic", isKinematic);
    c.SetKinematic(isKinematic);
  });

  r.Add<NavAgent>("NavAgent", [](NavAgent& c, FieldReader& f) {
    f.Read("speed", c.speed);
    f.Read("acceleration", c.acceleration);
    f.Read("angularSpeed", c.angularSpeed);
    f.Read("stoppingDistance", c.stoppingDistance);
    f.Read("radius", c.radius);
    // A speed of 0 is allowed, while acceleration and radius must be strictly positive.
    if (c.speed < 0.0f) f.Fail("speed", "must be 0 or above");
    if (c.acceleration <= 0.0f) f.Fail("acceleration", "must be above 0");
    if (c.radius <= 0.0f) f.Fail("radius", "must be above 0");
  });
  r.Add<BezierPath>("BezierPath", [](BezierPath& c, FieldReader& f) {
    bool closed = false;
    f.Read("closed", closed);
    std::vector<Vec3> points;
    // Raw hands over the unparsed JSON, so the shape of the list is checked here by hand; a null
    // result means there are no points, which is an error for a path.
    if (const nlohmann::json* list = f.Raw("points")) {
      if (!list->is_array() || list->size() < 2) f.Fail("points", "expected at least 2 points");
      for (const nlohmann::json& p : *list) {
        // The array and length tests come first, so the three elements are looked at only when
        // they exist: [1, 2] fails on its length before p[2] is reached.
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number()) {
          f.Fail("points", "expected a list of [x, y, z] points");
        }
        const std::string at = f.PathOf("points");
        points.push_back(
            {JsonValue::Float(p[0], at), JsonValue::Float(p[1], at), JsonValue::Float(p[2], at)});
      }
    } else {
      f.Fail("points", "a path needs its points");
    }
    // Set once, after the whole list has been read, together with the closed flag.
    c.SetPoints(points, closed);
  });

  // Registered with an empty reader, so the scene file can add the component but sets no fields on
  // it.
  r.Add<Animator>("Animator", [](Animator&, FieldReader&) {});
  r.Add<AudioSource>("AudioSource", [](AudioSource& c, FieldReader& f) {
    f.Read("clip", c.clip);
    f.Read("loop", c.loop);
    f.Read("mute", c.mute);
    f.Read("volume", c.volume);
    f.Read("playOnAwake", c.playOnAwake);
    f.Read("clipLength", c.clipLength);
  });

  r.Add<Camera>("Camera", [](Camera& c, FieldReader& f) {
    f.Read("orthographicSize", c.orthographicSize);
    f.Read("aspect", c.aspect);
    f.Read("nearClip", c.nearClip);
    f.Read("farClip", c.farClip);
    // The size must be above 0; aspect and the clip distances are taken as read.
    if (c.orthographicSize <= 0.0f) f.Fail("orthographicSize", "must be above 0");
  });
  r.Add<Joystick>("Joystick", [](Joystick&, FieldReader&) {});

  r.Add<UiRect>("UiRect", [](UiRect& c, FieldReader& f) {
    f.Read("anchor", c.anchor);
    f.Read("anchoredPosition", c.anchoredPosition);
    f.Read("size", c.size);
    f.Read("pivot", c.pivot);
    f.Read("isWorldSpace", c.isWorldSpace);
  });
  r.Add<UiLabel>("UiLabel", [](UiLabel& c, FieldReader& f) {
    f.Read("text", c.text);
    f.Read("color", c.color);
    f.Read("fontSize", c.fontSize);
  });
  r.Add<UiImage>("UiImage", [](UiImage& c, FieldReader& f) {
    f.Read("color", c.color);
    f.Read("icon", c.icon);
    f.Read("fillAmount", c.fillAmount);
    // Starting from "None" makes that the method when Read changes nothing. The match is exact, so
    // "horizontal" in lower case ends in the failure branch.
    std::string method = "None";
    f.Read("fillMethod", method);
    if (method == "None") {
      c.fillMethod = UiFillMethod::None;
    } else if (method == "Horizontal") {
      c.fillMethod = UiFillMethod::Horizontal;
    } else if (method == "Radial360") {
      c.fillMethod = UiFillMethod::Radial360;
    } else {
      f.Fail("fillMethod", "expected None, Horizontal or Radial360");
    }
  });
  r.Add<UiButton>("UiButton",
                  [](UiButton& c, FieldReader& f) { f.Read("interactable", c.interactable); });
  r.Add<UiSlider>("UiSlider", [](UiSlider& c, FieldReader& f) {
    f.Read("minValue", c.minValue);
    f.Read("maxValue", c.maxValue);
    // Read after the limits, so the starting value follows the slider's own minimum: with a
    // minValue of 10 and no value read, SetValue gets 10.
    float value = c.minValue;
    f.Read("value", value);
    // Called when both limits are already in place, so the value is never set against the old
    // ones.
    c.SetValue(value);
  });
  r.Add<UiCanvasGroup>("UiCanvasGroup", [](UiCanvasGroup& c, FieldReader& f) {
    f.Read("alpha", c.alpha);
    f.Read("interactable", c.interactable);
    f.Read("blocksRaycasts", c.blocksRaycasts);
  });
}

}  // namespace scene
