#!/usr/bin/env bash
# The floor under bench/window-idle.sh: CPU of a program that opens the game's kind of window under a
# virtual display and presents the idle home menu's regions FPS times a second without drawing them
# (bench/floor/present_floor.cpp). Prints the share of one core over SECONDS, e.g. "0.70".
#   bench/window-floor.sh PRESENT_FLOOR_BINARY [FPS] [SECONDS]
set -uo pipefail
bin=$1
fps=${2:-30}
seconds=${3:-20}
out=$(mktemp -d)
source "$(dirname "$0")/../tools/window-kit.sh"
trap 'cleanup; rm -rf "$out"' EXIT

"$bin" "$fps" $((seconds + 5)) &
game=$!
sleep 3                            # the window is up and its first frames are out
cpu_share "$seconds"
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null  # before the display goes
game=""
