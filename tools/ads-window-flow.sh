#!/usr/bin/env bash
# The reward offers clicked through in a real window under Xvfb, as a player would, with the local
# advertising stand-in and the desktop share sheet, in one of two parts that CTest runs side by side, each
# from its own fresh save:
#   video (AdsWindowFlow): an endless game played by the scripted player (seed 55 at eight times the
#          speed loses with 104 points in about 20 s) -> 复活继续 -> the offer (video) -> the advertisement
#          watched to the end -> closed -> the game goes on -> home through the settings;
#   share (AdsWindowFlowShare): run 1, a save whose video was watched a moment ago -> energy + -> the offer
#          (share, the video is in its interval) -> the share dialog -> 完成 after 3 s -> "分享成功";
#          run 2, the same save with its videos and today's shares used up -> energy + -> only the
#          used-up note.
# The media key and the client token are set (through the environment; the share part's run 2 through
# deploy.json) and must appear in no log of any run. Screenshots land in OUT (default
# build/ads-window-flow, and build/ads-window-flow-share for the share part).
#   tools/ads-window-flow.sh BINARY [OUT] [video|share]
set -uo pipefail
bin=$1
part=${3:-video}
case "$part" in
  video) out=${2:-build/ads-window-flow} ;;
  share) out=${2:-build/ads-window-flow-share} ;;
  *) echo "ads window flow: no part \"$part\" (video or share)"; exit 2 ;;
esac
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
  window=$(xdotool search --sync --onlyvisible --name '^Floatmere$' | head -1)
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

if [ "$part" = video ]; then
  save "('showVideoCount', 0, 0), ('todayShareCount', 0, 0)"
  export FLOATMERE_MEDIA_KEY=$media_key FLOATMERE_CLIENT_TOKEN=$client_token
  start --seed 55 --endless --autoplay
  unset FLOATMERE_MEDIA_KEY FLOATMERE_CLIENT_TOKEN
  # A game over at 100 points or below offers no revive: 再来一局 then.
  for try in 1 2 3; do
    wait_log "game over: score" "$try" 90
    wait_log "menu faded in: GameOverMenu" "$try"
    score=$(grep "game over: score" "$data/floatmere.log" | tail -1 | sed 's/.*score \([0-9]*\),.*/\1/')
    [ "$score" -gt 100 ] && break
    click 385 875 "menu hidden: GameOverMenu"  # 再来一局
  done
  [ "$score" -gt 100 ] || fail "no game above 100 points in $try games"
  # A game over can bring the fish card over the result: take the fish first, as a player would.
  if grep -q "fish reward: .* offered" "$data/floatmere.log"; then
    shot fish-card
    click 270 665 "menu hidden: FishRewardMenu"  # 领取
  fi
  shot game-over
  click 365 740 "menu shown: AdvPopupMenu"; shot offer-revive-video
  click 270 590 "menu shown: AdPhaseMenu"; shot ad-phase
  wait_log "reward: Revive" 1 10
  shot ad-phase-watched
  [ "$(games_over)" -eq "$try" ] || fail "the game ended behind the advertisement"
  # Every duck has its full life again (19 s and more): at eight times the speed a second is 8 s of play.
  click 495 75 "menu hidden: AdPhaseMenu"; shot revived
  sleep 1; shot revived-later
  [ "$(games_over)" -eq "$try" ] || fail "the game did not go on after the revive"
  # Home through the settings. Esc stands for the settings button: the scripted player's finger, down
  # most of the time at this speed, would take a click on the button itself.
  xdotool key --window "$window" Escape
  wait_log "menu shown: SettingsMenu"
  click 270 655 "menu shown: HomeMenu"; shot home
  stop
else
  # ---- run 1: a video watched just now, so the offer is the share
  save "('showVideoCount', 0, 1), ('showVideoTime', 2, '$(date +%s)'), ('todayShareCount', 0, 0)"
  export FLOATMERE_MEDIA_KEY=$media_key FLOATMERE_CLIENT_TOKEN=$client_token
  # The scripted player has nothing to do at home; with it the platform's screens answer themselves.
  start --seed 4 --autoplay
  unset FLOATMERE_MEDIA_KEY FLOATMERE_CLIENT_TOKEN
  click 102 60 "menu shown: AdvPopupMenu"; shot offer-ring-share
  click 270 590 "menu shown: ShareDialogMenu"; shot share-dialog
  # A share counts when the player was away at least 3 s (the real clock, not the game's).
  sleep 3
  click 415 745 "reward: Ring" 5; shot share-counted  # at once: the alert stays 2 s of game time, a quarter second here
  grep -q "alert: 分享成功" "$data/floatmere.log" || fail "the share did not count"
  stop

  # ---- run 2: everything used up; the secrets come from deploy.json this time
  save "('showVideoCount', 0, 10), ('todayShareCount', 0, 3)"
  (umask 077 && printf '{"mediaKey": "%s", "clientToken": "%s"}\n' "$media_key" "$client_token" >"$data/deploy.json")
  game_restarted
  start --seed 4 --autoplay
  click 102 60 "menu shown: AdvPopupMenu"; shot offer-exhausted
  click 475 310 "menu hidden: AdvPopupMenu"; shot exhausted-closed
  stop
fi

for log in "$data"/*.log "$data"/*.out; do
  ! grep -q -e "$media_key" -e "$client_token" "$log" || fail "a secret is in $(basename "$log")"
done
prev=""
for f in "$out"/*.png; do
  sum=$(md5sum < "$f")
  [ "$sum" != "$prev" ] || fail "$(basename "$f") looks like the step before it"
  prev=$sum
done
echo "ads window flow ($part): $shots screenshots in $out in ${SECONDS} s, every step changed the screen, no secret in the logs"
