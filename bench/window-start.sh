#!/usr/bin/env bash
# A new player's windowed start under a virtual display: how long after the process was launched the
# start sequence finished (its log line's time stamp against the launch), and the peak memory once the
# home menu stands, and how long after the launch its first log line was written (the libraries loaded
# and linked before main, and the log opened). Prints "MILLISECONDS MEGABYTES BEFORE_MAIN_MILLISECONDS",
# medians of RUNS fresh data folders.
#   bench/window-start.sh BINARY [RUNS] [ASSETS]
# With FLOOR=1, BINARY is bench/floor/start_floor.cpp's program instead, timed from launch to the frame it
# presented (the floor under the game's figure); its peak memory is printed likewise, "-" for the last.
set -uo pipefail
bin=$1
runs=${2:-5}
assets=${3:-}
out=$(mktemp -d)
source "$(dirname "$0")/../tools/window-kit.sh"
trap 'cleanup; rm -rf "$out"' EXIT

times=() peaks=() mains=()
for run in $(seq "$runs"); do
  folder="$data/run-$run"
  mkdir -p "$folder"
  launched=$(date +%s%N)
  if [ -n "${FLOOR:-}" ]; then
    "$bin" >"$folder/floor.out" 2>/dev/null &
    game=$!
    for _ in $(seq 100); do grep -q "presented" "$folder/floor.out" 2>/dev/null && break; sleep 0.05; done
    finished=$(awk '/presented/ {print $2}' "$folder/floor.out")
    [ -n "$finished" ] || fail "the floor presented nothing in run $run"
    sleep 1
  else
    "$bin" --data-dir "$folder" ${assets:+--assets "$assets"} >/dev/null 2>&1 &
    game=$!
    for _ in $(seq 100); do grep -q "start sequence finished" "$folder/floatmere.log" 2>/dev/null && break; sleep 0.05; done
    stamp=$(grep -m1 "start sequence finished" "$folder/floatmere.log" | grep -o '^\[[0-9:.]*\]' | tr -d '[]')
    [ -n "$stamp" ] || fail "no start sequence in run $run"
    finished=$(date -d "$(date +%F) $stamp" +%s%N)
    first=$(head -1 "$folder/floatmere.log" | grep -o '^\[[0-9:.]*\]' | tr -d '[]')
    mains+=($(( ($(date -d "$(date +%F) $first" +%s%N) - launched) / 1000000 )))
    sleep 3  # the privacy notice over the home menu, drawn
  fi
  peaks+=("$(awk '/VmHWM/ {print $2}' "/proc/$game/status")")
  kill "$game"; wait "$game" 2>/dev/null
  game=""
  times+=($(( (finished - launched) / 1000000 )))
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "$(median "${times[@]}") $(awk -v k="$(median "${peaks[@]}")" 'BEGIN {printf "%.0f", k / 1024}') \
$([ ${#mains[@]} -gt 0 ] && median "${mains[@]}" || echo -)"
