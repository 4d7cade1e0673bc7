// Animation parameters by name.
#include "engine/scene/Animator.h"

#include <cassert>

namespace engine {

// Keeps named parameters in one vector and finds them by linear scan with exact name comparison.
// Setters go through Get, which creates a missing parameter; getters go through Read, which never
// creates one and lets them fall back to 0 or false. A trigger is a bool value under its own type,
// raised by SetTrigger and cleared by ResetTrigger or ConsumeTrigger.
const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Use the returned reference at once, as the setters do: adding another parameter may move the
// vector's storage.
AnimatorParameter& Animator::Get(std::string_view name, AnimatorParameterType type) {
  for (AnimatorParameter& p : parameters_) {
    if (p.name != name) continue;
    assert(p.type == type &&
           "Animator: parameter set with another type than its first set (e.g. SetBool on an "
           "int parameter)");
    // With asserts compiled out the latest set decides the type: after SetInteger("n", 3) and
    // SetBool("n", true), intValue is still 3 but GetInteger("n") returns 0.
    p.type = type;
    return p;
  }
  parameters_.push_back(AnimatorParameter{std::string(name), type});
  return parameters_.back();
}

const AnimatorParameter* Animator::Read(std::string_view name, AnimatorParameterType type) const {
  const AnimatorParameter* p = Find(name);
  if (p == nullptr) return nullptr;
  assert(p->type == type && "Animator: parameter read with another type than it was set with");
  return p->type == type ? p : nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
  Get(name, AnimatorParameterType::Int).intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Read(name, AnimatorParameterType::Int);
  return p ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  Get(name, AnimatorParameterType::Float).floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Read(name, AnimatorParameterType::Float);
  return p ? p->floatValue : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  Get(name, AnimatorParameterType::Bool).boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Read(name, AnimatorParameterType::Bool);
  return p ? p->boolValue : false;
}

void Animator::SetTrigger(std::string_view name) {
  Get(name, AnimatorParameterType::Trigger).boolValue = true;
}

// Resetting an unknown name creates the parameter, cleared.
void Animator::ResetTrigger(std::string_view name) {
  Get(name, AnimatorParameterType::Trigger).boolValue = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const AnimatorParameter* p = Read(name, AnimatorParameterType::Trigger);
  return p ? p->boolValue : false;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  // Checking first keeps an unknown name from being created by ResetTrigger.
  if (!IsTriggerSet(name)) return false;
  ResetTrigger(name);
  return true;
}

void Animator::Describe(Inspector& out) const {
  for (const AnimatorParameter& p : parameters_) {
    switch (p.type) {
      case AnimatorParameterType::Int:
        out.Field(p.name, p.intValue);
        break;
      case AnimatorParameterType::Float:
        out.Field(p.name, p.floatValue);
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        out.Field(p.name, p.boolValue);
        break;
    }
  }
}

}  // namespace engine
