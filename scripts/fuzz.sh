#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and fuzzes the readers of outside data: the
# scene loader, the inputs script reader and the saved-progress store.
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]
# Targets run in parallel, each on its seed corpus (fuzz/corpus/<name>, plus the shipped scene for
# the scene loader); new inputs go to build/fuzz/corpus/<name> (kept between long runs; a short
# run of under a minute starts from the seeds alone), findings to build/fuzz/findings/.
# Exits non-zero when a target finds a crash; turn each one into a case of a regular test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(scene inputs store); fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target $(printf '%s_fuzz ' "${targets[@]}")

mkdir -p build/fuzz/findings
pids=()
for t in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$t"
  if [ "$seconds" -lt 60 ]; then
    corpus="build/fuzz/short/$t"
    rm -rf "$corpus"
  fi
  mkdir -p "$corpus"
  seeds=("fuzz/corpus/$t")
  if [ "$t" = scene ]; then
    mkdir -p build/fuzz/seeds-scene
    cp assets/restaurant.json build/fuzz/seeds-scene/
    seeds+=(build/fuzz/seeds-scene)
  fi
  # The store target opens files on each input: keep it to one file of a few pages.
  extra=()
  if [ "$t" = store ]; then extra=(-max_len=16384); fi
  ./build/fuzz/fuzz/"${t}_fuzz" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" \
    "${extra[@]}" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "== ${targets[$i]}: FINDING (see build/fuzz/${targets[$i]}.log and build/fuzz/findings/)"
    status=1
  fi
  t="${targets[$i]}"
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || true)
  cov=$(grep -ao 'cov: [0-9]*' "build/fuzz/$t.log" | tail -1 || true)
  echo "== $t: ${runs:-?} runs in ${seconds} s, ${cov:-cov: ?}"
done
exit $status
