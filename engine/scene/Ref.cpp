// Messages for references used after their object went away.
#include "engine/scene/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void RefUsedAfterDestroy(const Scene& scene, std::uint32_t index, const char* holder) {
  std::fprintf(stderr,
               "engine: '%s' was destroyed but %s still uses it; check the reference first\n",
               scene.DeadNameOf(index).c_str(), holder ? holder : "a script");
  // Must not return: Ref::Checked would run on into RefUsedEmpty and report the wrong cause.
  std::abort();
}

// Ref::Checked comes here when ptr_ is null, as it also is after Reset(), so only the holder can
// be named.
void RefUsedEmpty(const char* holder) {
  std::fprintf(stderr, "engine: %s uses a reference that was never set; check the scene wiring\n",
               holder ? holder : "a script");
  std::abort();
}

}  // namespace engine
