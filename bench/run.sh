#!/usr/bin/env bash
# Runs the micro-benchmarks and the whole-process timings of the headless game, each beside the same
# measurement of a base revision built from a clean copy, so that both sides share the machine's load.
#   bench/run.sh [BUILD] [BASE_REVISION]
# The base defaults to where this branch left main (git merge-base HEAD main). Its copy and build live
# in BUILD/bench-base/<commit> and are reused by later runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin="$build/bin/floatmere"
jobs=${BENCH_JOBS:-$(nproc)}
seeds=${BENCH_SEEDS:-5}
frames=${BENCH_FRAMES:-36000}
rounds=${BENCH_ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

baseRev=${2:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD~1)}
baseSha=$(git rev-parse --verify "$baseRev^{commit}")
baseDir="$build/bench-base/$baseSha"
baseBin="$baseDir/build/bin/floatmere"
# Each side plays with its own assets (the base's copy holds the sound clips that revision made there).
thisAssets=(--assets "$PWD/assets")
baseAssets=(--assets "$baseDir/src/assets")
if [ ! -x "$baseBin" ] || [ ! -x "$baseDir/build/bin/floatmere_bench" ]; then
  echo "building the base ${baseSha:0:10} in $baseDir"
  rm -rf "$baseDir"
  mkdir -p "$baseDir/src"
  git archive "$baseSha" | tar -x -C "$baseDir/src"
  cmake -S "$baseDir/src" -B "$baseDir/build" -G Ninja >"$baseDir/configure.log"
  cmake --build "$baseDir/build" -j "$jobs" --target floatmere floatmere_bench >"$baseDir/build.log" \
    || { tail -30 "$baseDir/build.log"; exit 1; }
fi

# The engine micro-benchmarks that both revisions have, side by side.
micro='BM_EmptySceneFrame|BM_PoolPopPushRoundTrip|BM_GetData|BM_PondFrame'
echo "== micro-benchmarks, this build then the base ${baseSha:0:10}"
"$build/bin/floatmere_bench" --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_filter="$micro" 2>/dev/null | grep -E '_median' | sed 's/^/this  /'
"$baseDir/build/bin/floatmere_bench" --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_filter="$micro" 2>/dev/null | grep -E '_median' | sed 's/^/base  /'
echo "== every micro-benchmark of this build"
"$build/bin/floatmere_bench" --benchmark_min_time=0.2

# The pond at 400 bodies against a raw Box2D step of the same 400 circles, each build in one process;
# CPU times, which a loaded machine moves less than wall times.
pond_ratio() {
  "$1" --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='BM_PondFrame/400$|BM_Box2DOnlyStep/400$' 2>/dev/null |
    awk '/_median/ {v = $4; if ($5 == "ms") v *= 1000; if ($1 ~ /PondFrame/) p = v; else r = v}
         END {printf "pond %.0f us, raw step %.0f us, ratio %.2f", p, r, p / r}'
}
echo
echo "== the pond at 400 bodies beside a raw Box2D step of as many circles (medians of 5; goal: ratio 1.3 at most)"
echo "this: $(pond_ratio "$build/bin/floatmere_bench")"
echo "base: $(pond_ratio "$baseDir/build/bin/floatmere_bench")"

# CPU seconds (user + system) of one autoplayed endless game; the final frame goes to a screenshot.
cpu_of() {
  local binary=$1 seed=$2 shot=$3 data
  shift 3
  data=$(mktemp -d "$work/data.XXXXXX")
  /usr/bin/time -f '%U %S' -o "$work/time" "$binary" "$@" --headless --endless --autoplay --seed "$seed" --frames "$frames" \
    --data-dir "$data" --screenshot "$shot" --log-stdout >"$shot.log" 2>&1
  awk '{printf "%.2f", $1 + $2}' "$work/time"
}

echo
echo "== autoplayed endless games: $seeds seeds x $frames frames, median CPU of $rounds rounds, base and this build interleaved"
totalThis=0 totalBase=0 same=0
for seed in $(seq 1 "$seeds"); do
  this=() base=()
  for _ in $(seq "$rounds"); do
    base+=("$(cpu_of "$baseBin" "$seed" "$work/base-$seed.png" "${baseAssets[@]}")")
    this+=("$(cpu_of "$bin" "$seed" "$work/this-$seed.png" "${thisAssets[@]}")")
  done
  mb=$(printf '%s\n' "${base[@]}" | sort -n | sed -n "$(( (rounds + 1) / 2 ))p")
  mt=$(printf '%s\n' "${this[@]}" | sort -n | sed -n "$(( (rounds + 1) / 2 ))p")
  # The same seed must play the same game: equal drownings and scores, the same last frame.
  verdict="final frame differs"
  if cmp -s "$work/base-$seed.png" "$work/this-$seed.png" &&
     diff -q <(grep -o 'game over: score.*' "$work/base-$seed.png.log") \
             <(grep -o 'game over: score.*' "$work/this-$seed.png.log") >/dev/null; then
    verdict="same final frame and scores"
    same=$((same + 1))
  fi
  printf 'seed %s  base %6.2f s  this %6.2f s  (%s)\n' "$seed" "$mb" "$mt" "$verdict"
  totalBase=$(awk -v a="$totalBase" -v b="$mb" 'BEGIN {print a + b}')
  totalThis=$(awk -v a="$totalThis" -v b="$mt" 'BEGIN {print a + b}')
done
awk -v b="$totalBase" -v t="$totalThis" -v n=$((seeds * frames)) 'BEGIN {
  printf "CPU per frame: base %.2f us, this %.2f us, ratio %.2f\n", b / n * 1e6, t / n * 1e6, t / b }'
echo "$same of $seeds seeds end on the same frame as the base"

# Milliseconds of a whole headless run, median of several.
median_ms() {
  local binary=$1 frames=$2 runs=15 times=() data
  shift 2
  data=$(mktemp -d "$work/data.XXXXXX")
  for _ in $(seq $runs); do
    local t0 t1
    t0=$(date +%s%N)
    "$binary" "$@" --headless --frames "$frames" --data-dir "$data" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

echo
echo "== whole process (median of 15): this build, base"
echo "headless run, 1 frame (the start sequence runs in frame 1): $(median_ms "$bin" 1 "${thisAssets[@]}") ms," \
     "$(median_ms "$baseBin" 1 "${baseAssets[@]}") ms"
echo "headless run, 120 frames:                                  $(median_ms "$bin" 120 "${thisAssets[@]}") ms," \
     "$(median_ms "$baseBin" 120 "${baseAssets[@]}") ms"
stats=$(/usr/bin/time -f '%M' "$bin" --headless --endless --autoplay --seed 4 --frames "$frames" \
        --data-dir "$work/rss" 2>&1 >/dev/null | tail -1)
echo "peak RSS of an autoplayed endless game (seed 4): $(awk -v r="$stats" 'BEGIN {printf "%.1f", r / 1024}') MB"
start=$("$bin" --headless --frames 1 --data-dir "$work/start" --log-stdout 2>/dev/null | grep -o 'finished [0-9.]* ms' | grep -o '[0-9.]*')
echo "start sequence finished ${start} ms after the app was made (one run)"

# CPU milliseconds (user + system) of a headless one-frame run, the mean of 20 in one timed loop.
start_cpu() {
  local binary=$1 data
  shift
  data=$(mktemp -d "$work/data.XXXXXX")
  /usr/bin/time -f '%U %S' -o "$work/start-time" bash -c \
    'for _ in $(seq 20); do "$@" --headless --frames 1 >/dev/null 2>&1; done' _ "$binary" --data-dir "$data" "$@"
  awk '{printf "%.1f", ($1 + $2) / 20 * 1000}' "$work/start-time"
}
# The reference for the start's CPU: the revision before the content of the menus and records grew.
startRef=${BENCH_START_REF:-d36f913}
startRefSha=$(git rev-parse --verify "$startRef^{commit}")
startRefDir="$build/bench-base/$startRefSha"
if [ ! -x "$startRefDir/build/bin/floatmere" ]; then
  echo "building the start reference ${startRefSha:0:10} in $startRefDir"
  rm -rf "$startRefDir"
  mkdir -p "$startRefDir/src"
  git archive "$startRefSha" | tar -x -C "$startRefDir/src"
  cmake -S "$startRefDir/src" -B "$startRefDir/build" -G Ninja >"$startRefDir/configure.log"
  cmake --build "$startRefDir/build" -j "$jobs" --target floatmere >"$startRefDir/build.log" \
    || { tail -30 "$startRefDir/build.log"; exit 1; }
fi
startThis=() startBase=() startOld=()
for _ in $(seq "$rounds"); do
  startOld+=("$(start_cpu "$startRefDir/build/bin/floatmere" --assets "$startRefDir/src/assets")")
  startBase+=("$(start_cpu "$baseBin" "${baseAssets[@]}")")
  startThis+=("$(start_cpu "$bin" "${thisAssets[@]}")")
done
mid() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "start-up CPU of a headless one-frame run (mean of 20, median of $rounds rounds): this $(mid "${startThis[@]}") ms," \
     "base $(mid "${startBase[@]}") ms, ${startRef} $(mid "${startOld[@]}") ms (goal: no more than ${startRef}'s)"

# A standing menu: the game-over menu of seed 1 (over at about frame 22000) from frame 30000 to 90000;
# the CPU per frame is the difference of the two runs' CPU over those frames.
standing_us() {
  local binary=$1 short long
  shift
  short=$(frames=30000 cpu_of "$binary" 1 "$work/stand-short.png" "$@")
  long=$(frames=90000 cpu_of "$binary" 1 "$work/stand-long.png" "$@")
  awk -v s="$short" -v l="$long" 'BEGIN {printf "%.2f", (l - s) / 60000 * 1e6}'
}
standThis=() standBase=()
for _ in $(seq "$rounds"); do
  standBase+=("$(standing_us "$baseBin" "${baseAssets[@]}")")
  standThis+=("$(standing_us "$bin" "${thisAssets[@]}")")
done
echo "a standing game-over menu, headless (median of $rounds rounds): this $(mid "${standThis[@]}") us a frame," \
     "base $(mid "${standBase[@]}") us (goal: 1 us at most)"

# Peak memory of an autoplayed endless game on each seed 1-20, the highest of them.
peak_of_seeds() {
  local binary=$1 most=0 mostSeed=0 kb data
  shift
  for seed in $(seq 1 20); do
    data=$(mktemp -d "$work/data.XXXXXX")
    kb=$(/usr/bin/time -f '%M' "$binary" "$@" --headless --endless --autoplay --seed "$seed" --frames "$frames" \
         --data-dir "$data" 2>&1 >/dev/null | tail -1)
    [ "$kb" -gt "$most" ] && most=$kb mostSeed=$seed
  done
  awk -v k="$most" -v s="$mostSeed" 'BEGIN {printf "%.1f MiB (seed %d)", k / 1024, s}'
}
echo "highest peak memory over seeds 1-20 headless: this $(peak_of_seeds "$bin" "${thisAssets[@]}")," \
     "base $(peak_of_seeds "$baseBin" "${baseAssets[@]}") (goal: 30 MiB at most)"
read -r winStart winPeak winMain < <(bash bench/window-start.sh "$bin" 5 "$PWD/assets")
read -r baseWinStart baseWinPeak baseWinMain < <(bash bench/window-start.sh "$baseBin" 5 "$baseDir/src/assets")
read -r floorStart floorPeak _ < <(FLOOR=1 bash bench/window-start.sh "$build/bin/start_floor" 5)
echo "a new player's windowed start under Xvfb (median of 5): start sequence finished ${winStart} ms after launch" \
     "(${winMain} ms of it before main), peak ${winPeak} MB at the privacy notice; base ${baseWinStart} ms" \
     "(${baseWinMain} ms before main), ${baseWinPeak} MB"
awk -v t="$winStart" -v b="$baseWinStart" -v f="$floorStart" -v m="$floorPeak" 'BEGIN {
  printf "its floor (bench/floor/start_floor.cpp: SDL alone, the same window, one frame presented): %d ms, %d MB;", f, m
  printf " this %.2fx the floor, base %.2fx (goal: 1.5x at most)\n", t / f, b / f }'

# CPU of an untouched home menu in a window (its balls bouncing), base and this build interleaved.
idleSeconds=${BENCH_IDLE_SECONDS:-20}
echo
echo "== the home menu in a window under Xvfb: % of one core over ${idleSeconds} s, median of $rounds rounds"
# Below this no drawing can go: the window's events and the presenting of the same regions, 30 a second.
# The floor runs in every round beside both builds, so all three share the machine's load.
idleThis=() idleBase=() peakThis=() peakBase=() floor=()
for _ in $(seq "$rounds"); do
  read -r share peak < <(bash bench/window-idle.sh "$baseBin" "$idleSeconds" "$baseDir/src/assets")
  idleBase+=("$share") peakBase+=("$peak")
  read -r share peak < <(bash bench/window-idle.sh "$bin" "$idleSeconds" "$PWD/assets" "$build/bench-home.png")
  idleThis+=("$share") peakThis+=("$peak")
  floor+=("$(bash bench/window-floor.sh "$build/bin/present_floor" 30 "$idleSeconds")")
done
printf 'this %s %%, base %s %% (rounds: this %s; base %s)\n' "$(mid "${idleThis[@]}")" "$(mid "${idleBase[@]}")" \
  "${idleThis[*]}" "${idleBase[*]}"
echo "the home menu as this build drew it after its last round: $build/bench-home.png"
printf 'the floor under it (bench/floor/present_floor.cpp: the same window and regions, nothing drawn): %s %% (rounds: %s)\n' \
  "$(mid "${floor[@]}")" "${floor[*]}"
awk -v t="$(mid "${idleThis[@]}")" -v b="$(mid "${idleBase[@]}")" -v f="$(mid "${floor[@]}")" 'BEGIN {
  printf "this %.2fx the floor, base %.2fx (goal: 1.3x at most)\n", t / f, b / f }'
echo "peak memory at the standing home menu after the login (median): this $(mid "${peakThis[@]}") MiB," \
     "base $(mid "${peakBase[@]}") MiB (goal: 64 MiB at most)"
[ "$same" -eq "$seeds" ]
