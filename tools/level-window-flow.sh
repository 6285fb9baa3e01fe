#!/usr/bin/env bash
# Plays the level mode in a real window under Xvfb, the menus with mouse clicks and the pond with the
# scripted player: privacy notice -> home -> mode menu -> preparation menu (a skill, a difficulty) ->
# level 1 -> reward menu (buy an offer) -> level 2 -> reward menu -> its statistics -> settings -> home.
# A screenshot of every step is kept in OUT (default build/level-window-flow).
#   tools/level-window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/level-window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

# The pond runs eight times faster under the scripted player; the menus wait for clicks.
"$bin" --data-dir "$data" --seed 3 --game-speed 8 --autoplay >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init"
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 1.5
click 270 693; shot home
click 270 610; shot mode
click 270 450; shot preparation
click 270 311 0.6; shot second-skill     # the second initial skill
click 270 792; wait_log "level run:"; shot level-1
wait_log "level 1 " 1 120
sleep 1.5; shot reward-1
# The three offers' buy buttons, top to bottom: what the money covers is bought, the rest says so.
for y in 353 455 557; do click 433 $y 0.5; done

click 270 862; wait_log "level 2 " 1 150
sleep 1.5; shot reward-2
for y in 353 455 557; do click 433 $y 0.5; done
grep -q "bought: " "$data/floatmere.log" || fail "nothing was bought after two levels"
click 450 190; shot statistics
click 485 150; shot statistics-closed
click 490 60; shot settings
click 270 655; shot home-again
kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"

prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "level window flow: $shots screenshots in $out, every step changed the screen"
