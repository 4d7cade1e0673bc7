// Timed input scripts.
#include "app/headless/InputScript.h"

#include <cmath>
#include <map>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/PLayerView.h"

namespace app {

using nlohmann::json;

namespace {
// Turns a JSON list of player actions into input for the scene. Load and LoadText read the source
// and hand it to Parse, which validates each step before it replaces the caller's script;
// CheckTargets then looks up the walk targets in a built scene. Apply is called once before each
// frame: it first lets a running hold, wait or walk come to its end, then starts further steps
// until one takes time. The place in the list and the end time of the running step are kept
// between calls.
constexpr float kWalkWithin = 0.5f;    // metres from the object that count as there
constexpr double kWalkTimeout = 30.0;  // seconds before a walk gives up
// A table or a machine stops the cook short of its centre: pressed against it this close for
// this long without coming nearer, the cook is there.
constexpr float kAgainstWithin = 2.5f;
constexpr double kAgainstSeconds = 1.0;

// Height is left out, so a target whose origin lies above or below the cook's is no farther away
// for it.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  engine::JsonInput::Result read = engine::JsonInput::ReadFile(path, "inputs file");
  if (!read.ok) {
    error = read.error;
    return false;
  }
  return Parse(read.document, path, out, error);
}

bool InputScript::LoadText(std::string_view text, const std::string& sourceName, InputScript& out,
                           std::string& error) {
  engine::JsonInput::Result read = engine::JsonInput::Parse(text);
  if (!read.ok) {
    // The text parser is not told the source, so its name is put in front here; ReadFile gets the
    // path itself and its message is passed on as it is.
    error = sourceName + ": " + read.error;
    return false;
  }
  return Parse(read.document, sourceName, out, error);
}

// The name as given wins and the Dining path is the fallback, with null when neither exists.
// CheckTargets and Apply both look up through here, so a name accepted before the run is resolved
// the same way during it.
engine::GameObject* InputScript::FindTarget(engine::Scene& scene, const std::string& name) {
  engine::GameObject* target = scene.Find(name);
  if (target == nullptr) target = scene.Find("Dining/" + name);
  return target;
}

bool InputScript::CheckTargets(engine::Scene& scene, const std::string& sourceName,
                               std::string& error) const {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Step& s = steps_[i];
    // Only walkTo steps are checked; a click on a button name that does not exist passes here.
    if (s.kind != Step::Kind::WalkTo || FindTarget(scene, s.name) != nullptr) continue;
    error = sourceName + ": $.steps[" + std::to_string(i) + "].walkTo: no object '" + s.name +
            "' in the scene to walk to";
    return false;
  }
  return true;
}

bool InputScript::Parse(const json& document, const std::string& sourceName, InputScript& out,
                        std::string& error) {
  static const std::map<std::string, engine::Key> keys = {
      {"X", engine::Key::X},       {"Space", engine::Key::Space}, {"Escape", engine::Key::Escape},
      {"F2", engine::Key::F2},     {"W", engine::Key::W},         {"A", engine::Key::A},
      {"S", engine::Key::S},       {"D", engine::Key::D},         {"Up", engine::Key::Up},
      {"Down", engine::Key::Down}, {"Left", engine::Key::Left},   {"Right", engine::Key::Right}};
  auto fail = [&](const std::string& where, const std::string& what) {
    error = sourceName + ": " + where + ": " + what;
    return false;
  };
  if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array()) {
    return fail("$", "expected {\"steps\": [...]}");
  }
  // Filled locally and moved to out at the very end, so a malformed document leaves the caller's
  // script as it was.
  InputScript script;
  const json& steps = document["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string where = "$.steps[" + std::to_string(i) + "]";
    const json& s = steps[i];
    if (!s.is_object()) return fail(where, "expected an object");
    Step step{};
    // Accepts 0 to 1e7 inclusive. The test is written as not (value >= 0) because NaN fails every
    // comparison and is refused this way too.
    auto seconds = [&](const json& v, float& out) {
      if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 1e7) return false;
      out = static_cast<float>(v.get<double>());
      return true;
    };
    // The first key found in this order decides the kind: a step with both hold and wait is read
    // as a hold, and keys that do not belong to it are ignored.
    if (s.contains("hold")) {
      const json& h = s["hold"];
      if (!h.is_array() || h.size() != 2 || !h[0].is_number() || !h[1].is_number() ||
          !(std::abs(h[0].get<double>()) <= 1) || !(std::abs(h[1].get<double>()) <= 1)) {
        return fail(where + ".hold", "expected [h, v] with each in [-1, 1]");
      }
      if (!s.contains("seconds") || !seconds(s["seconds"], step.seconds)) {
        return fail(where + ".seconds", "a hold needs a number of seconds (0 or more)");
      }
      step.kind = Step::Kind::Hold;
      step.h = static_cast<float>(h[0].get<double>());
      step.v = static_cast<float>(h[1].get<double>());
    } else if (s.contains("wait")) {
      if (!seconds(s["wait"], step.seconds)) return fail(where + ".wait", "expected seconds");
      step.kind = Step::Kind::Wait;
    } else if (s.contains("click")) {
      if (!s["click"].is_string() || s["click"].get<std::string>().empty()) {
        return fail(where + ".click", "expected a button name");
      }
      step.kind = Step::Kind::Click;
      step.name = s["click"].get<std::string>();
    } else if (s.contains("key")) {
      // This check keeps keys.at below from throwing. The message lists the names by hand, so a
      // key added to the map has to be added there as well.
      if (!s["key"].is_string() || !keys.contains(s["key"].get<std::string>())) {
        return fail(where + ".key",
                    "expected one of X, Space, Escape, F2, W, A, S, D, Up, Down, "
                    "Left, Right");
      }
      step.kind = Step::Kind::Key;
      step.key = keys.at(s["key"].get<std::string>());
    } else if (s.contains("pause")) {
      if (!s["pause"].is_boolean()) return fail(where + ".pause", "expected true or false");
      step.kind = Step::Kind::Pause;
      step.paused = s["pause"].get<bool>();
    } else if (s.contains("walkTo")) {
      if (!s["walkTo"].is_string() || s["walkTo"].get<std::string>().empty()) {
        return fail(where + ".walkTo", "expected an object name or path");
      }
      step.kind = Step::Kind::WalkTo;
      step.name = s["walkTo"].get<std::string>();
    } else {
      return fail(where, "expected one of hold, wait, click, key, pause, walkTo");
    }
    script.steps_.push_back(std::move(step));
  }
  out = std::move(script);
  return true;
}

void InputScript::Apply(engine::Scene& scene) {
  engine::Input& input = scene.input();
  // A key pressed last frame is let go; the press itself was seen once.
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    input.KeyUp(static_cast<engine::Key>(k));
  }
  const double now = scene.clock().time;
  // Has to come before the holding_ test: a walk sets holding_ too, and that test would return
  // early, leaving the stick at its first direction until the timeout.
  if (walking_) {
    const engine::Vec3 cook = game::PLayerView::instance->gameObject().position();
    const engine::Vec2 axes = steer_->Axes(cook);
    const float distance = FlatDistance(cook, steer_->target());
    // Only a gain of more than 0.05 counts as coming nearer, so small jitter against a table does
    // not restart the timer. With nearest_ at 2.0, a distance of 1.97 changes nothing, while 1.94
    // becomes the new nearest.
    if (distance < nearest_ - 0.05f) {
      nearest_ = distance;
      nearestSince_ = now;
    }
    // Both parts are needed: a cook held up 4 m away is not against the target and keeps steering
    // until it arrives or the timeout ends the walk.
    const bool isAgainst = nearest_ < kAgainstWithin && now - nearestSince_ >= kAgainstSeconds;
    if (!steer_->arrived() && !isAgainst && now + 1e-6 < stepEnds_) {
      input.SetAxes(axes.x, axes.y);
      return;
    }
    walking_ = false;
    holding_ = false;
    // Centres the stick because the next step may be a click or a key, which would leave the old
    // direction on. Control then falls through to the loop, so that step starts in this same
    // frame.
    input.SetAxes(0.0f, 0.0f);
  }
  if (holding_) {
    // The margin absorbs rounding in the clock: for an end at 1.0, a time of 0.9999999 already
    // counts as reached instead of costing one more frame.
    if (now + 1e-6 < stepEnds_) return;
    holding_ = false;
    input.SetAxes(0.0f, 0.0f);
  }
  // Clicks, keys and pauses take no time, so the loop goes straight on, and two key steps in a row
  // are pressed in the same frame. A hold, wait or walk returns and blocks the rest. next_ moves
  // on when a step starts, which is why finished() also looks at holding_.
  while (next_ < steps_.size()) {
    const Step& s = steps_[next_++];
    switch (s.kind) {
      case Step::Kind::Hold:
        input.SetAxes(s.h, s.v);
        holding_ = true;
        // The end is tested at the next Apply at the earliest, so even a hold of 0 seconds lasts
        // one frame.
        stepEnds_ = now + s.seconds;
        return;
      case Step::Kind::Wait:
        input.SetAxes(0.0f, 0.0f);
        holding_ = true;
        stepEnds_ = now + s.seconds;
        return;
      case Step::Kind::Click:
        input.Click(s.name);
        break;
      case Step::Kind::Key:
        input.KeyDown(s.key);
        break;
      case Step::Kind::Pause:
        scene.NotifyPause(s.paused);
        break;
      case Step::Kind::WalkTo: {
        engine::GameObject* target = FindTarget(scene, s.name);
        if (target == nullptr || game::PLayerView::instance == nullptr) {
          // Checked at load; an object destroyed since is still the script's fault.
          failure_ = "walkTo: no object '" + s.name + "' to walk to";
          engine::Log::Error(failure_);
          // Leaves the switch, not the loop: the later steps still run, and RunHeadless ends with
          // 2 because failure_ is set.
          break;
        }
        if (!steer_) steer_ = std::make_unique<Steering>(scene);
        steer_->SetTarget(target->position(), kWalkWithin);
        walking_ = true;
        holding_ = true;
        stepEnds_ = now + kWalkTimeout;
        const engine::Vec3 cook = game::PLayerView::instance->gameObject().position();
        // Progress is measured afresh for each walk. Values left from an earlier walk, say 1.0
        // reached long ago, would make this one count as against its target on the next frame.
        nearest_ = FlatDistance(cook, target->position());
        nearestSince_ = now;
        const engine::Vec2 axes = steer_->Axes(cook);
        input.SetAxes(axes.x, axes.y);
        return;
      }
    }
  }
}

}  // namespace app
