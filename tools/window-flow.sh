#!/usr/bin/env bash
# Plays the whole endless flow in a real window under Xvfb with mouse clicks and keys, as a new player
# would: privacy notice -> login screen -> a typed nickname -> age gate -> home -> mode menu -> endless
# game -> a drowning -> game over -> restart -> a drowning -> game over -> home -> leaderboard (rows with
# portraits from a loopback game server started here) -> home -> achievement page -> home. A screenshot
# of every step is kept in OUT (default build/window-flow).
#   tools/window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
data=$(mktemp -d)
display=":$((90 + RANDOM % 50))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
server=""
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$data"; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "window flow: $*"; echo "--- log ---"; tail -30 "$data/floatmere.log"; exit 1; }

# Waits until the log holds `text` at least `count` times.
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
  kill -USR1 "$game"
  for _ in $(seq 50); do [ -f "$data/shot-$shots.png" ] && break; sleep 0.1; done
  [ -f "$data/shot-$shots.png" ] || fail "no screenshot for $1"
  sleep 0.2
  cp "$data/shot-$shots.png" "$out/$(printf '%02d' $shots)-$1.png"
}

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "${3:-1.2}"
}

# The game server of this run (update check, portraits) on the loopback interface, and the other
# players of the local board, each with a portrait there.
python3 "$(dirname "$0")/window-flow-server.py" "$data/server-port" &
server=$!
for _ in $(seq 50); do [ -s "$data/server-port" ] && break; sleep 0.1; done
[ -s "$data/server-port" ] || fail "the game server did not start"
base="http://127.0.0.1:$(cat "$data/server-port")/"
cat > "$data/standins.json" <<JSON
{"platform": {"playerAvatar": "${base}p/6.png", "rivals": [
  {"nickname": "阿黄", "avatar": "${base}p/1.png", "value": 2400},
  {"nickname": "豆豆", "avatar": "${base}p/2.png", "value": 1500},
  {"nickname": "米粒", "avatar": "${base}p/3.png", "value": 600},
  {"nickname": "胖虎", "avatar": "${base}p/4.png", "value": 120},
  {"nickname": "老船长", "avatar": "${base}p/5.png", "value": 40}]}}
JSON

# The game clock runs four times faster so that the drownings come quickly; menus are unaffected.
"$bin" --data-dir "$data" --seed 2 --game-speed 4 --server "$base" >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init"
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 1.5
shot privacy
click 270 693
wait_log "platform screen: login"; sleep 0.5; shot login
# The suggested nickname goes; the player's own is typed.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 "小鸭Duck"
sleep 0.8; shot nickname
click 270 590
wait_log "platform screen: age gate"; sleep 0.5; shot age-gate
click 270 620
wait_log "成就sdk初始化成功"; sleep 1; shot home
click 270 610; shot mode
click 270 315; shot endless
# The new player's game is the tutorial: close its first three cards, then its first duck drowns.
close_tutorial_cards() { for _ in 1 2 3; do click 270 715; done; wait_log "tutorial step 3" "$1" 10; }
close_tutorial_cards 1
wait_log "game over: score" 1 150
sleep 1.5; shot game-over
click 385 875; shot restart
close_tutorial_cards 2  # a lost tutorial starts over
wait_log "game over: score" 2 150
sleep 1.5; shot game-over-again
click 155 875; shot home-again
# The leaderboard: the other players and the player, with portraits from the game server.
click 97 745 0.2
wait_log "InitListComplete"; sleep 2; shot leaderboard
grep -q 'portrait "http' "$data/floatmere.log" && fail "a portrait could not be had"
click 55 75; shot home-from-leaderboard
click 327 745 0.2
wait_log "platform screen: achievements"; sleep 0.8; shot achievements
click 55 75; shot home-last
kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"

# Every step must have changed the picture.
prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "window flow: $shots screenshots in $out, every step changed the screen"
