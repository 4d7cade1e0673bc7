#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, checks
# the formatting and runs every test; fuzzes each reader of outside data for a few seconds; then
# builds the optimised game and runs its benchmarks once briefly so they keep working.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

echo "== formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"

echo "== debug build (ASan + UBSan) and tests"
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug

echo "== fuzz targets (clang, ASan + UBSan), a few seconds each"
./scripts/fuzz.sh 5

echo "== release build and benchmark smoke run"
cmake --preset release >/dev/null
cmake --build --preset release
./build/release/bench/engine_bench --benchmark_min_time=0.05
./build/release/bench/restaurant_step_bench --seconds 20
./build/release/bench/scaling_bench --seconds 10
echo "All tests passed."
