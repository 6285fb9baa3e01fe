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
# the other players and their portraits), its store in this run's folder.
start_game_server "$serverBin"
rival 1 阿黄 2400; rival 2 豆豆 1500; rival 3 米粒 600; rival 4 胖虎 120; rival 5 老船长 40

# The game clock runs eight times faster so that the drownings come quickly; menus are unaffected.
"$bin" --data-dir "$data" --seed 2 --game-speed 8 --server "$base" >/dev/null 2>&1 &
game=$!
wait_log "menu shown: PrivacyMenu"
window=$(xdotool search --sync --onlyvisible --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
shot privacy
click 270 693 "menu shown: PlatformLoginMenu"; shot login
# The suggested nickname goes; the player's own is typed. The game reads keys once a frame: a few frames
# later they are in.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace
type_text "小鸭Duck"
sleep 0.3; shot nickname
click 270 590 "menu shown: AgeGateMenu"; shot age-gate
click 270 620 "menu shown: HomeMenu"; shot home
click 270 610 "menu shown: GameModeMenu"; shot mode
click 270 315 "tutorial step 0"; shot endless
# The new player's game is the tutorial: close its first three cards, then its first duck drowns.
close_tutorial_cards() { for step in 1 2 3; do click 270 715 "tutorial step $step"; done; }
close_tutorial_cards
wait_log "game over: score" 1 150
wait_log "menu faded in: GameOverMenu" 1; shot game-over
click 385 875 "tutorial step 0"; shot restart
close_tutorial_cards  # a lost tutorial starts over
wait_log "game over: score" 2 150
wait_log "menu faded in: GameOverMenu" 2; shot game-over-again
click 155 875 "menu shown: HomeMenu"; shot home-again
# The leaderboard: the other players and the player. Each other player's row shows its portrait from the
# game server as soon as the picture is kept in the data folder.
portraits() { ls "$data"/portraits/*.png 2>/dev/null | wc -l; }
click 97 745 "InitListComplete"
for _ in $(seq 200); do [ "$(portraits)" -ge 5 ] && break; sleep 0.05; done
[ "$(portraits)" -ge 5 ] || fail "$(portraits) of the five other players' portraits came"
shot leaderboard
grep -q 'portrait "http' "$data/floatmere.log" && fail "a portrait could not be had"
click 55 75 "menu shown: HomeMenu"; shot home-from-leaderboard
click 327 745 "menu shown: AchievementPageMenu"; shot achievements
click 55 75 "menu hidden: AchievementPageMenu"; shot home-last
kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"

# Every step must have changed the picture.
prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "window flow: $shots screenshots in $out in $SECONDS s, every step changed the screen"
