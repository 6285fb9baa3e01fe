#!/usr/bin/env bash
# Runs the micro-benchmarks and the whole-process timings of the headless game.
set -euo pipefail
build=${1:-build}
bin="$build/bin/floatmere"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$build/bin/floatmere_bench" --benchmark_min_time=0.2 

# Milliseconds of a whole headless run, median of several.
median_ms() {
  local frames=$1 runs=15 times=()
  for _ in $(seq $runs); do
    local t0=$(date +%s%N)
    "$bin" --headless --frames "$frames" --data-dir "$data" >/dev/null 2>&1
    local t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

echo
echo "headless run, 1 frame (the start sequence runs in frame 1), whole process: $(median_ms 1) ms (median of 15)"
echo "headless run, 120 frames, whole process:                              $(median_ms 120) ms (median of 15)"

# An autoplayed endless game: frames per CPU second and peak memory.
frames=36000
stats=$(/usr/bin/time -f '%U %S %M' "$bin" --headless --endless --autoplay --seed 4 --frames $frames \
        --data-dir "$data/autoplay" 2>&1 >/dev/null | tail -1)
read -r user sys rss <<<"$stats"
awk -v f=$frames -v u="$user" -v s="$sys" -v r="$rss" 'BEGIN {
  printf "autoplayed endless game, %d frames (10 min of game time): %.0f frames per CPU second, peak RSS %.1f MB\n",
         f, f / (u + s), r / 1024 }'
start=$("$bin" --headless --frames 1 --data-dir "$data" --log-stdout 2>/dev/null | grep -o 'finished [0-9.]* ms' | grep -o '[0-9.]*')
echo "start sequence finished ${start} ms after the app was made (one run)"
