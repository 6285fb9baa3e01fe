#!/usr/bin/env bash
# The reward offers clicked through in a real window under Xvfb, as a player would, with the local
# advertising stand-in and the desktop share sheet:
#   run 1: an endless game played by the scripted player (seed 4 at eight times the speed loses above
#          100 points in about 25 s) -> 复活继续 -> the offer (video) -> the advertisement watched to the
#          end -> closed -> the game goes on; then home through the settings -> energy + -> the offer
#          (share, the video is in its interval) -> the share dialog -> 完成 after 3 s -> "分享成功";
#   run 2: the same save with its videos and today's shares used up -> energy + -> only the used-up note.
# The media key and the client token are set (run 1 through the environment, run 2 through deploy.json)
# and must appear in no log of either run. Screenshots land in OUT (default build/ads-window-flow).
#   tools/ads-window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/ads-window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

media_key="mk$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
client_token="ct$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
speed=8

# The save's values for the next run (a short headless run makes the save first).
save() {
  if [ ! -f "$data/prefs.sqlite3" ]; then
    "$bin" --headless --frames 5 --data-dir "$data" >"$data/prepare.out" 2>&1
    mv "$data/floatmere.log" "$data/prepare.log"
  fi
  local today; today=$(date +%Y-%-m-%-d)
  sqlite3 "$data/prefs.sqlite3" "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES
    ('isAgreePrivacy', 0, 1), ('isGuide', 0, 1), ('energy', 0, 3), ('todayTime', 2, '$today'), $1;" ||
    fail "the save could not be prepared"
}

# Starts run N with the given flags, and waits for its window and the advertising start.
runs=0
start() {
  runs=$((runs + 1))
  "$bin" --data-dir "$data" --game-speed "$speed" "$@" >"$data/run-$runs.out" 2>&1 &
  game=$!
  wait_log "start: GameControl.Init"
  window=$(xdotool search --sync --name '^Floatmere$' | head -1)
  [ -n "$window" ] || fail "no window"
  wait_log "广告SDK初始化完成"
  grep -q "media key set" "$data/floatmere.log" || fail "the media key did not reach the advertising start"
}

# Ends the run; its log is kept beside the others for the search for secrets.
stop() {
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; game=""
  mv "$data/floatmere.log" "$data/run-$runs.log"
}

games_over() { grep -c "game over: score" "$data/floatmere.log"; }

# ---- run 1
save "('showVideoCount', 0, 0), ('todayShareCount', 0, 0)"
export FLOATMERE_MEDIA_KEY=$media_key FLOATMERE_CLIENT_TOKEN=$client_token
start --seed 4 --endless --autoplay
unset FLOATMERE_MEDIA_KEY FLOATMERE_CLIENT_TOKEN
# A game over at 100 points or below offers no revive: 再来一局 then.
for try in 1 2 3; do
  wait_log "game over: score" "$try" 90
  score=$(grep "game over: score" "$data/floatmere.log" | tail -1 | sed 's/.*score \([0-9]*\),.*/\1/')
  sleep 1.5
  [ "$score" -gt 100 ] && break
  click 385 875  # 再来一局
done
[ "$score" -gt 100 ] || fail "no game above 100 points in $try games"
# A game over can bring the fish card over the result: take the fish first, as a player would.
if grep -q "fish reward: .* offered" "$data/floatmere.log"; then
  shot fish-card
  click 270 665 0.6  # 领取
fi
shot game-over
click 365 740; shot offer-revive-video
click 270 590 0.6; shot ad-phase
wait_log "reward: Revive" 1 10
sleep 0.3; shot ad-phase-watched
[ "$(games_over)" -eq "$try" ] || fail "the game ended behind the advertisement"
# Every duck has its full life again (19 s and more): at eight times the speed a second is 8 s of play.
click 495 75 0.5; shot revived
sleep 1; shot revived-later
[ "$(games_over)" -eq "$try" ] || fail "the game did not go on after the revive"
# Home through the settings, then the rings refilled through a share (the video is in its interval).
# Esc stands for the settings button: the scripted player's finger, down most of the time at this
# speed, would take a click on the button itself.
xdotool key --window "$window" Escape; sleep 0.8
click 270 655; shot home
click 102 60; shot offer-ring-share
click 270 590 1.5; shot share-dialog
sleep 3
click 415 745 0.05; shot share-counted  # at once: the alert stays 2 s of game time, a quarter second here
wait_log "reward: Ring" 1 5
grep -q "alert: 分享成功" "$data/floatmere.log" || fail "the share did not count"
stop

# ---- run 2: everything used up; the secrets come from deploy.json this time
save "('showVideoCount', 0, 10), ('todayShareCount', 0, 3)"
(umask 077 && printf '{"mediaKey": "%s", "clientToken": "%s"}\n' "$media_key" "$client_token" >"$data/deploy.json")
game_restarted
# The scripted player has nothing to do at home; with it the platform's screens answer themselves.
start --seed 4 --autoplay
click 102 60; shot offer-exhausted
click 475 310; shot exhausted-closed
stop

for log in "$data"/*.log "$data"/*.out; do
  ! grep -q -e "$media_key" -e "$client_token" "$log" || fail "a secret is in $(basename "$log")"
done
prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "ads window flow: $shots screenshots in $out in ${SECONDS} s, every step changed the screen, no secret in the logs"
