// A timed script of player inputs for headless runs and tests: joystick axes held for a time,
// waits, HUD button clicks by name, key presses, and application pause and resume.
//
// File format (JSON): {"steps": [ step, ... ]}, run in order, where a step is one of
//   {"hold": [h, v], "seconds": s}   hold the joystick at (h, v) in [-1, 1] for s seconds
//   {"wait": s}                      let go of the stick and wait s seconds
//   {"click": "ButtonName"}          click the shown HUD button of that object name, or of that
//                                    path's end ("HUD/DailyTaskPannel/Wave2/Task2/ClaimButton")
//   {"key": "X"}                     press a key for one frame (X, Space, Escape, F2, W, A, S, D,
//                                    Up, Down, Left, Right)
//   {"pause": true} / {"pause": false}   the application goes to the background / comes back
//   {"walkTo": "Table1"}             steer the cook along the navigation mesh to that object (a
//                                    name or path; "Table1" also finds "Dining/Table1") until it
//                                    is there, or for at most 30 s
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/Steering.h"
#include "engine/core/Input.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class InputScript {
 public:
  struct Step {
    enum class Kind { Hold, Wait, Click, Key, Pause, WalkTo } kind;
    float h = 0.0f, v = 0.0f, seconds = 0.0f;
    std::string name;
    engine::Key key = engine::Key::X;
    bool paused = false;
  };

  // Returns false with a message naming the file and the step when the script is malformed.
  static bool Load(const std::string& path, InputScript& out, std::string& error);
  static bool LoadText(std::string_view text, const std::string& sourceName, InputScript& out,
                       std::string& error);
  static bool Parse(const nlohmann::json& document, const std::string& sourceName, InputScript& out,
                    std::string& error);
  // Once the scene is built: false, naming the step and the object, when a walkTo names an object
  // the scene does not have.
  bool CheckTargets(engine::Scene& scene, const std::string& sourceName, std::string& error) const;
  // Set when a step could not be carried out during the run (its object went away).
  const std::string& failure() const { return failure_; }

  // Applies what is due before the frame that starts at the scene's next time.
  void Apply(engine::Scene& scene);
  bool finished() const { return next_ >= steps_.size() && !holding_; }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool holding_ = false;
  bool walking_ = false;  // a walkTo is steering; holding_ is set with it
  double stepEnds_ = 0.0;
  std::unique_ptr<Steering> steer_;  // made on the first walkTo
  // A walk to a solid object ends against it: the closest the cook came, and since when.
  float nearest_ = 0.0f;
  double nearestSince_ = 0.0;
  std::string failure_;

  static engine::GameObject* FindTarget(engine::Scene& scene, const std::string& name);
};

}  // namespace app
