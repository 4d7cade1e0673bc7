// Runs the real game for a number of simulated seconds as fast as the CPU allows, without a
// window, and reports what happened.
#pragma once

#include "app/Options.h"

namespace app {

// Returns the process exit code: 0 on success, 2 for bad arguments or input files, 1 when the
// game could not start (scene file or saved progress unusable).
int RunHeadless(const Options& options);

}  // namespace app
