#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: a window where a display exists, the
# headless demo otherwise. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target restaurant
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/restaurant "$@"
else
  echo "No display found: running the headless demo (the autoplay player plays)."
  exec ./build/release/restaurant --headless --autoplay --seconds 300 "$@"
fi
