// Animation parameters of one model: the scripts set them, the renderer reads them to pose it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  bool boolValue = false;  // also a trigger's state: set until the renderer consumes it
};

// Named int, float, bool and trigger parameters of one controller. A parameter is created by its
// first set and keeps its type; setting an existing one never allocates. Unknown names read as 0
// or false.
class Animator : public Component {
 public:
  Animator() { parameters_.reserve(8); }

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A one-shot signal: stays set until ResetTrigger or the renderer consumes it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Reads and clears a trigger; the renderer calls this when it starts the triggered motion.
  bool ConsumeTrigger(std::string_view name);

  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
  int parameterCount() const { return static_cast<int>(parameters_.size()); }
  template <class F>
  void ForEachParameter(F&& f) const {
    for (const AnimatorParameter& p : parameters_) f(p);
  }

  float speed = 1.0f;  // playback speed for the renderer [Limit: >= 0]

  void Describe(Inspector& out) const override;

 private:
  const AnimatorParameter* Find(std::string_view name) const;
  AnimatorParameter& Get(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* Read(std::string_view name, AnimatorParameterType type) const;

  std::vector<AnimatorParameter> parameters_;
};

}  // namespace engine
