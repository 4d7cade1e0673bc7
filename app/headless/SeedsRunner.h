// Plays many seeds of the headless autoplay game at once and tabulates them, so a balance change
// can be judged on a hundred runs rather than one.
#pragma once

#include "app/Options.h"

namespace app {

// Runs seeds options.seed .. options.seed + options.seeds - 1, each a process of this program
// with a fresh save in a temporary folder, options.jobs (or one per core) at a time, and writes
// the CSV. Returns 0 when every run succeeded, 1 otherwise (the folder is kept to look into).
int RunSeeds(const Options& options);

}  // namespace app
