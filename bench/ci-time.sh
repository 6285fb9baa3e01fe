#!/usr/bin/env bash
# The whole CI run (what `bash .ci/run` does: `make test CI=true`) from a fresh clone, pinned to two
# cores as the smallest CI machine has them, with the time of each phase. By default the run is that of
# a fresh machine: an empty compiler cache and no browser libraries built before. KEPT=1 measures a
# machine that keeps both from earlier runs (CI's machine here): ~/.cache's, or CCACHE_DIR and WEB_LIBS.
#   [KEPT=1] bench/ci-time.sh [REVISION] [CORES]
# REVISION defaults to HEAD, CORES to "0,1" (taskset's list). The clone is made in a temporary folder
# and removed afterwards; its logs are kept in ci-time-<revision>/ beside this repository's build.
set -euo pipefail
cd "$(dirname "$0")/.."
rev=$(git rev-parse --verify "${1:-HEAD}^{commit}")
cores=${2:-0,1}
jobs=$(awk -F, '{print NF}' <<<"$cores")
logs="$PWD/build/ci-time-${rev:0:10}"
mkdir -p "$logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${KEPT:-}" ]; then export CCACHE_DIR="$work/ccache" WEB_LIBS="$work/web-libs"; fi
git clone -q --no-local "$PWD" "$work/repo"
git -C "$work/repo" checkout -q "$rev"
cd "$work/repo"

total=0
total_cpu=0
# Runs one phase on the pinned cores, its output into the log folder; prints its wall-clock seconds and
# the CPU seconds (user + system) of everything it ran. The machine may be shared: other work on the same
# cores stretches the wall-clock time, while the CPU seconds move much less.
phase() {
  local name=$1 t0 t1 status=0
  shift
  t0=$(date +%s%N)
  taskset -c "$cores" /usr/bin/time -f '%U %S' -o "$logs/$name.cpu" env JOBS="$jobs" "$@" >"$logs/$name.log" 2>&1 ||
    status=$?
  t1=$(date +%s%N)
  local seconds=$(( (t1 - t0) / 1000000000 )) cpu
  cpu=$(awk 'END {printf "%d", $1 + $2}' "$logs/$name.cpu")  # the last line: a failed command's status comes first
  total=$((total + seconds))
  total_cpu=$((total_cpu + cpu))
  printf '%-26s %6d s  %6d CPU s%s\n' "$name" "$seconds" "$cpu" \
    "$([ $status -eq 0 ] || echo "  FAILED (see $logs/$name.log)")"
  [ $status -eq 0 ] || failed=1  # the later phases are still timed
}
failed=0

echo "CI of ${rev:0:10} on cores $cores ($jobs jobs), $([ -n "${KEPT:-}" ] && echo "kept caches" || echo "fresh caches"), logs in $logs; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
# The phases of `make test CI=true`, one make target or command each, in its order.
phase "install and configure" make --no-print-directory configure CI=true
phase "release build" cmake --build build -j "$jobs"
# As many tests at once as the Makefile runs (TEST_JOBS there).
phase "release tests" bash -c "cd build && ctest --output-on-failure -j $((jobs + 8)) --timeout 600"
phase "sanitizer configure" make --no-print-directory configure-asan CI=true
phase "sanitizer build" cmake --build build-asan -j "$jobs"
# The sanitizer tests exactly as the Makefile runs them (its environment and exclusions).
phase "sanitizer tests" make --no-print-directory test-asan CI=true JOBS="$jobs"
# The browser build: its libraries from source packages, the page, and its test in headless Chromium.
phase "browser build and test" make --no-print-directory test-web CI=true JOBS="$jobs"
printf '%-26s %6d s  %6d CPU s (%d min; the limit is 90 min, the goal 30; CPU s / %d cores: %d min)\n' "whole run" \
  "$total" "$total_cpu" $(( (total + 59) / 60 )) "$jobs" $(( (total_cpu / jobs + 59) / 60 ))
exit $failed
