#!/usr/bin/env bash
# Plays a level run in a real window under Xvfb, the menus with mouse clicks and the pond with the
# scripted player, in one of two parts that CTest runs side by side, each from its own fresh data folder:
#   normal (LevelWindowFlow): privacy notice -> home -> mode menu -> preparation menu (a skill, a
#          difficulty) -> level 10, the run's last normal level (--first-level 10) -> reward menu (the
#          offers' buy buttons: what the money covers is bought, the rest says so) -> the boss level starts;
#   boss (LevelWindowFlowBoss): privacy notice -> home -> mode menu -> preparation menu -> the boss level
#          at once (--first-level 11) -> after a loss the reward menu (its fish taken, the revive through
#          its video offer) -> the boss again -> ... -> result menu (its fish taken) -> home.
# The clock runs eight times faster, so a level takes some 8 s of the pond at the player's pace instead
# of a minute. A screenshot of every step is kept in OUT (default build/level-window-flow, and
# build/level-window-flow-boss for the boss part).
#   tools/level-window-flow.sh BINARY [OUT] [normal|boss]
set -uo pipefail
bin=$1
part=${3:-normal}
case "$part" in
  normal) first_level=10; out=${2:-build/level-window-flow} ;;
  boss) first_level=11; out=${2:-build/level-window-flow-boss} ;;
  *) echo "level window flow: no part \"$part\" (normal or boss)"; exit 2 ;;
esac
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

"$bin" --data-dir "$data" --seed 8 --game-speed 8 --first-level "$first_level" --autoplay >/dev/null 2>&1 &
game=$!
wait_log "menu shown: PrivacyMenu"
window=$(xdotool search --sync --onlyvisible --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
click 270 693 "menu shown: HomeMenu"; shot home
click 270 610 "menu shown: GameModeMenu"; shot mode
# The loading note goes once the preparation menu's skills are in.
click 270 450 "menu hidden: LoadingMenu"; shot preparation

if [ "$part" = normal ]; then
  click 270 311 "initial skill chosen: "; shot second-skill
  click 325 685 "difficulty chosen: 15 levels"; shot difficulty-15
  click 205 685 "difficulty chosen: 10 levels"; shot difficulty-10
  # A second of the pond at eight times the speed: the level's ducks are in.
  click 270 792 "level run: starts at level 10"; sleep 1; shot level-10
  loading=$(log_count "menu hidden: LoadingMenu")
  wait_log "level 10 " 1 60
  grep -q "level 10 won" "$data/floatmere.log" || fail "the scripted player lost level 10"
  # The reward menu takes clicks once faded in, and its offers are in once the loading note goes.
  wait_log "menu faded in: LevelRewardMenu"; wait_log "menu hidden: LoadingMenu" $((loading + 1)); shot reward-won
  # The three offers' buy buttons, bottom to top (a bought offer leaves the list, and the ones under it
  # move up): each either buys or says what is missing.
  for y in 557 455 353; do click 433 $y $'bought: \nalert: '; done
  grep -q "bought: " "$data/floatmere.log" || fail "nothing was bought after level 10"
  shot bought
  click 270 862 "boss: life" 30; shot boss
  kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"
else
  click 270 792 "boss: life"; shot boss
  # The boss level until the run is over: a loss with a revive left comes back to the reward menu.
  for attempt in 1 2 3; do
    wait_log "level 11 " "$attempt" 120
    grep -q "run over: " "$data/floatmere.log" && break
    wait_log "menu faded in: LevelRewardMenu" "$attempt"; shot "reward-lost-$attempt"
    # A lost boss level pays fish; their menu lies over the reward menu until they are taken.
    if [ "$(log_count "fish offered")" -ge "$attempt" ]; then
      click 270 665 "menu hidden: FishRewardMenu"; shot "fish-taken-$attempt"
    fi
    click 155 862 "menu shown: AdvPopupMenu"; shot "revive-offer-$attempt"   # 复活再战
    click 270 570 "menu shown: AdPhaseMenu"; shot "video-$attempt"           # 看视频领取
    wait_log "reward: LevelMode_Revive" "$attempt" 30
    click 495 75 "boss: life" 30; shot "revived-$attempt"
  done
  grep -q "run over: " "$data/floatmere.log" || fail "the run did not end"
  wait_log "menu faded in: LevelGameOverMenu"; shot result
  if grep -q "fish offered" <(sed -n '/run over: /,$p' "$data/floatmere.log"); then
    click 270 665 "menu hidden: FishRewardMenu"; shot result-fish-taken
  fi
  click 155 810 "menu shown: HomeMenu"; shot home-again
  kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow"
fi

prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "level window flow ($part): $shots screenshots in $out in $SECONDS s, every step changed the screen"
