#!/usr/bin/env bash
# CPU of the home menu in a window under a virtual display, its balls bouncing and nothing touched: a new
# player's data folder is clicked through the privacy notice, the login and the age gate, then the
# game's user and system time is read from /proc over SECONDS. Prints the share of one core and the peak
# memory in MiB since launch (through the login to the standing home menu), e.g. "0.42 61".
#   bench/window-idle.sh BINARY [SECONDS] [ASSETS] [SHOT]
# SHOT, when given, receives a screenshot of the home menu taken after the measurement.
set -uo pipefail
bin=$1
seconds=${2:-20}
assets=${3:-}
shotFile=${4:-}
out=$(mktemp -d)
source "$(dirname "$0")/../tools/window-kit.sh"
trap 'cleanup; rm -rf "$out"' EXIT

"$bin" --data-dir "$data" ${assets:+--assets "$assets"} >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init"
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 1.5
click 270 693 "platform screen: login"; sleep 0.5     # agree to the privacy notice
click 270 590 "platform screen: age gate"; sleep 0.5  # log in with the suggested nickname
click 270 620 "成就sdk初始化成功"                        # the age gate
xdotool mousemove 1070 1910        # the pointer off the window: no hover, no events
sleep 3                            # the menu settles; the balls have met the walls

share=$(cpu_share "$seconds")
echo "$share $(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$game/status")"
if [ -n "$shotFile" ]; then
  shot home >/dev/null  # it prints when it was taken
  cp "$out/01-home.png" "$shotFile"
fi
