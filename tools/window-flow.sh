#!/usr/bin/env bash
# Plays the whole endless flow in a real window under Xvfb with mouse clicks and keys, as a new player
# would: privacy notice -> login screen -> a typed nickname -> age gate -> home -> mode menu -> endless
# game -> a drowning -> game over -> restart -> a drowning -> game over -> home -> leaderboard (rows with
# portraits from a loopback game server started here) -> home -> achievement page -> home. A screenshot
# of every step is kept in OUT (default build/window-flow).
#   tools/window-flow.sh BINARY [OUT] [SERVER_BINARY]
set -uo pipefail
bin=$1
out=${2:-build/window-flow}
serverBin=${3:-$(dirname "$bin")/floatmere-server}
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

# The game's own server on the loopback interface (update check, the player's account, the board with
# the other players and their portraits), its store in this run's folder. No score cap or rate limit:
# the flow plays faster than real time.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port/"
"$serverBin" --port "$port" --store "sqlite:$data/server.sqlite3" --score-burst 2147483647 --rate 0 \
  --log-level warn >"$data/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do curl -s -o /dev/null "${base}health" && break; sleep 0.1; done
curl -s -o /dev/null "${base}health" || fail "the game server did not start"
# The other players: an account each, a nickname, a portrait and a best score.
rival() {
  local n=$1 nickname=$2 value=$3 token
  token=$(curl -s -D - -o /dev/null -X POST -H 'Content-Type: application/json' -d '{}' "${base}accounts" |
          tr -d '\r' | awk -F': ' 'tolower($1) == "x-account-token" {print $2}')
  [ -n "$token" ] || fail "no account for $nickname"
  python3 "$(dirname "$0")/window-flow-server.py" --png "$n" "$data/p$n.png"
  curl -s -o /dev/null -X PUT -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    -d "{\"nickname\": \"$nickname\"}" "${base}me/nickname"
  curl -s -o /dev/null -X PUT -H "Authorization: Bearer $token" -H 'Content-Type: image/png' \
    --data-binary "@$data/p$n.png" "${base}me/portrait"
  curl -s -o /dev/null -X POST -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    -d "{\"value\": $value}" "${base}leaderboard/FloatmereRanking"
}
rival 1 阿黄 2400; rival 2 豆豆 1500; rival 3 米粒 600; rival 4 胖虎 120; rival 5 老船长 40

# The game clock runs eight times faster so that the drownings come quickly; menus are unaffected.
"$bin" --data-dir "$data" --seed 2 --game-speed 8 --server "$base" >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init"
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 1.5
shot privacy
click 270 693 0.2
wait_log "platform screen: login"; sleep 0.5; shot login
# The suggested nickname goes; the player's own is typed.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 "小鸭Duck"
sleep 0.8; shot nickname
click 270 590 0.2
wait_log "platform screen: age gate"; sleep 0.5; shot age-gate
click 270 620 0.2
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
