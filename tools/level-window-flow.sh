#!/usr/bin/env bash
# Plays a level run to its result in a real window under Xvfb, the menus with mouse clicks and the pond
# with the scripted player: privacy notice -> home -> mode menu -> preparation menu (a skill, a
# difficulty) -> level 10 -> reward menu (an offer bought) -> the boss level -> after a loss the reward
# menu again (its fish taken, the revive through the interstitial) -> ... -> result menu -> home.
# The run starts at its last normal level (--first-level) and the clock runs eight times faster, so the
# flow takes about a minute of the pond at the player's pace instead of a quarter of an hour.
# A screenshot of every step is kept in OUT (default build/level-window-flow).
#   tools/level-window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/level-window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

"$bin" --data-dir "$data" --seed 3 --game-speed 8 --first-level 10 --autoplay >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init"
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 1.5
click 270 693; shot home
click 270 610; shot mode
click 270 450; shot preparation
click 270 311 0.6; shot second-skill     # the second initial skill
click 325 685 0.6; shot difficulty-15
click 205 685 0.6; shot difficulty-10
click 270 792; wait_log "level run: starts at level 10"; sleep 1; shot level-10
wait_log "level 10 " 1 60
grep -q "level 10 won" "$data/floatmere.log" || fail "the scripted player lost level 10"
sleep 1.5; shot reward-won
# The three offers' buy buttons, top to bottom: what the money covers is bought, the rest says so.
for y in 353 455 557; do click 433 $y 0.5; done
grep -q "bought: " "$data/floatmere.log" || fail "nothing was bought after level 10"
shot bought
click 270 862; wait_log "boss: life" 1 30; shot boss

# The boss level until the run is over: a loss with a revive left comes back to the reward menu.
for attempt in 1 2 3; do
  wait_log "level 11 " "$attempt" 120
  grep -q "run over: " "$data/floatmere.log" && break
  sleep 1.5; shot "reward-lost-$attempt"
  # A lost boss level pays fish; their menu lies over the reward menu until they are taken.
  if [ "$(grep -c "fish offered" "$data/floatmere.log")" -ge "$attempt" ]; then click 270 665; shot "fish-taken-$attempt"; fi
  click 155 862; shot "interstitial-$attempt"   # 复活再战
  click 495 75 1.5; wait_log "boss: life" $((attempt + 1)) 30; shot "revived-$attempt"
done
grep -q "run over: " "$data/floatmere.log" || fail "the run did not end"
sleep 2; shot result
if grep -q "fish offered" <(sed -n '/run over: /,$p' "$data/floatmere.log"); then click 270 665; shot result-fish-taken; fi
click 155 810; shot home-again
kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"

prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "level window flow: $shots screenshots in $out, every step changed the screen"
