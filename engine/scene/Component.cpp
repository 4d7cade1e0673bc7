// Component lifecycle helpers, delayed calls and routines.
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Forwards activation, delayed calls and routines to the services of the owner's scene. Everything
// here except TypeName goes through owner_, so it must be set before those calls.
Scene& Component::scene() const {
  return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

// The flag drops after Deactivate but rises before Activate, so the component counts as enabled
// during both calls. Under an inactive object only the flag changes.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (!enabled) {
    if (owner_->activeInHierarchy()) scene().Deactivate(*this);
    enabled_ = false;
  } else {
    enabled_ = true;
    if (owner_->activeInHierarchy()) scene().Activate(*this);
  }
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  const auto colon = name.rfind("::");
  // Keeps what follows the last "::", so engine::AudioSource becomes AudioSource.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Invoke passes a period of -1, InvokeRepeating the caller's own.
void Component::ScheduleCall(const MethodKey& key, float delay, float period) {
  scene().invoker().Schedule(this, key, scene().time(), delay, period);
}

void Component::CancelCall(const MethodKey& key) {
  scene().invoker().Cancel(this, key);
}

bool Component::IsCallPending(const MethodKey& key) const {
  return scene().invoker().IsInvoking(this, key);
}

void Component::CancelInvoke() {
  scene().invoker().CancelAll(this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  // A hidden object cannot run routines, as on the engines players know.
  if (!owner_->activeInHierarchy()) return 0;
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  // Only the id is passed on, not this component, unlike in StopAllCoroutines.
  scene().routines().Stop(id);
}

void Component::StopAllCoroutines() {
  scene().routines().StopAll(this);
}

}  // namespace engine
