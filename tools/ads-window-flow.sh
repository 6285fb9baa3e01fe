#!/usr/bin/env bash
# The reward offers clicked through in a real window under Xvfb, as a player would, with the local
# advertising stand-in and the desktop share sheet:
#   run 1: an endless game played by the scripted player until a duck drowns above 100 points ->
#          复活继续 -> the offer (video) -> the advertisement watched to the end -> closed -> the game goes
#          on; then home through the settings -> energy + -> the offer (share, the video is in its
#          interval) -> the share dialog -> 完成 after 3 s -> the rings are refilled;
#   run 2: a save whose videos and today's shares are used up -> energy + -> only the used-up note.
# The media key and the client token come from the environment and must not appear in either log.
# Screenshots land in OUT (default build/ads-window-flow).
#   tools/ads-window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/ads-window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
data=""
display=":$((140 + RANDOM % 50))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
folders=()
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; for f in "${folders[@]}"; do rm -rf "$f"; done; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export FLOATMERE_MEDIA_KEY="mk$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
export FLOATMERE_CLIENT_TOKEN="ct$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"

fail() { echo "ads window flow: $*"; echo "--- log ---"; tail -30 "$data/floatmere.log"; exit 1; }

wait_log() {
  local text=$1 count=${2:-1} seconds=${3:-20}
  for _ in $(seq $((seconds * 10))); do
    local seen; seen=$(grep -c -- "$text" "$data/floatmere.log" 2>/dev/null); [ "${seen:-0}" -ge "$count" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for \"$text\""
    sleep 0.1
  done
  fail "no \"$text\" within $seconds s"
}

shots=0
shot() {
  shots=$((shots + 1))
  local n; n=$(ls "$data"/shot-*.png 2>/dev/null | wc -l); n=$((n + 1))
  kill -USR1 "$game"
  for _ in $(seq 50); do [ -f "$data/shot-$n.png" ] && break; sleep 0.1; done
  [ -f "$data/shot-$n.png" ] || fail "no screenshot for $1"
  sleep 0.2
  cp "$data/shot-$n.png" "$out/$(printf '%02d' $shots)-$1.png"
}

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "${3:-1.2}"
}

# A save made by a short headless run, then given the values the run starts from.
prepare() {
  data=$(mktemp -d)
  folders+=("$data")
  "$bin" --headless --frames 5 --data-dir "$data" >/dev/null 2>&1
  local today; today=$(date +%Y-%-m-%-d)
  sqlite3 "$data/prefs.sqlite3" "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES
    ('isAgreePrivacy', 0, 1), ('isGuide', 0, 1), ('energy', 0, 3), ('todayTime', 2, '$today'), $1;" ||
    fail "the save could not be prepared"
}

start() {
  "$bin" --data-dir "$data" --seed "$1" --game-speed "$speed" ${2:-} >/dev/null 2>&1 &
  game=$!
  wait_log "start: GameControl.Init"
  window=$(xdotool search --sync --name '^Floatmere$' | head -1)
  [ -n "$window" ] || fail "no window"
  wait_log "广告SDK初始化完成" 1 20
  sleep 1
}

stop() {
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; game=""
  grep -q -e "$FLOATMERE_MEDIA_KEY" -e "$FLOATMERE_CLIENT_TOKEN" "$data/floatmere.log" && fail "a secret is in the log"
  grep -q "media key set" "$data/floatmere.log" || fail "the media key did not reach the advertising start"
}

# ---- run 1
# The scripted player plays at the pace of a person: at the normal speed it hardly ever loses, at twice
# the speed it loses below 100 points; in between its games end above 100 points.
speed=${ADS_FLOW_SPEED:-1.7}
prepare "('showVideoCount', 0, 0), ('todayShareCount', 0, 0)"
start 3 --autoplay
shot home
click 270 610; click 270 315
# The scripted player plays; a game over above 100 points offers the revive, a lower one is played again.
for try in $(seq 4); do
  wait_log "game over: score" "$try" 420
  score=$(grep "game over: score" "$data/floatmere.log" | tail -1 | sed 's/.*score \([0-9]*\),.*/\1/')
  sleep 1.5
  [ "$score" -gt 100 ] && break
  click 385 875  # 再来一局
done
[ "$score" -gt 100 ] || fail "no game above 100 points in $try tries"
shot game-over
click 365 740; shot offer-revive-video
click 270 590 0.6; shot ad-phase
wait_log "reward: Revive" 1 30
sleep 0.3; shot ad-phase-watched
click 495 75 1.5; shot revived
[ "$(grep -c "game over: score" "$data/floatmere.log")" -eq "$try" ] || fail "the game did not go on after the revive"
# The revived game goes on; the player leaves it through the settings, then refills the rings at home,
# now through a share (the video is in its interval).
sleep 4; shot revived-later
[ "$(grep -c "game over: score" "$data/floatmere.log")" -eq "$try" ] || fail "the revived game did not go on"
click 500 47; click 270 655; shot home-again
click 102 60; shot offer-ring-share
click 270 590 1.5; shot share-dialog
sleep 3
click 415 745 0.5; shot share-counted  # soon: the alert stays 2 s of game time
wait_log "reward: Ring" 1 5
grep -q "alert: 分享成功" "$data/floatmere.log" || fail "the share did not count"
stop

# ---- run 2: everything used up
speed=4
prepare "('showVideoCount', 0, 10), ('todayShareCount', 0, 3)"
start 4
click 102 60; shot offer-exhausted
click 475 310; shot exhausted-closed
stop

prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "ads window flow: $shots screenshots in $out, every step changed the screen, no secret in the logs"
