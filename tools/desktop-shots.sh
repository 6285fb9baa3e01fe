#!/usr/bin/env bash
# The desktop conventions in a real window under Xvfb (1920 x 1080): a windowed autoplayed game recorded
# and played back headless to the same end; the game paused by losing focus (another window takes it);
# Esc going back to the game; F11 fullscreen, letterboxed; F12 saving a screenshot. Pictures go to OUT.
#   tools/desktop-shots.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/desktop-shots}
mkdir -p "$out"
rm -f "$out"/*.png
kit_screen=1920x1080x24
source "$(dirname "$0")/window-kit.sh"
# Fullscreen is the window manager's to grant, as on a desktop.
openbox >/dev/null 2>&1 &
helpers+=($!)
sleep 1  # a window mapped while the manager starts may be handed focus and lose it again

# 1. A windowed game, stepped at the fixed 1/60 s, replays headless to the same end...
"$bin" --data-dir "$data" --seed 5 --endless --autoplay --frames 1500 --game-speed 8 >/dev/null 2>&1 || fail "windowed game failed"
replay=$(ls "$data"/replays/*.replay | tail -1)
"$bin" --headless --replay "$replay" --data-dir "$data/playback" > "$out/replay.log" 2>&1 || fail "replay: $(tail -3 "$out/replay.log")"
grep -q "replay ends the same as the recording" "$out/replay.log" || fail "replay did not end the same"
echo "windowed recording replayed headless: $(grep -o "replay played.*" "$out/replay.log"); events: $(grep -c "^e " "$replay")"

# ... and played back in a window (faster, as --game-speed only makes more steps due) to the same end.
"$bin" --replay "$replay" --game-speed 8 --data-dir "$data/playback" > "$out/replay-window.log" 2>&1 ||
  fail "windowed replay: $(tail -3 "$out/replay-window.log")"
grep -q "replay ends the same as the recording" "$out/replay-window.log" || fail "windowed replay did not end the same"
echo "and replayed in a window: $(grep -o "replay played.*" "$out/replay-window.log")"

# 2. Focus lost during a game: paused under the settings menu.
"$bin" --data-dir "$data" --seed 5 --endless --autoplay >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init" 2
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
# Three seconds of play with the focus: the first ducks are in the pond when another window takes it.
sleep 3
"$bin" --gallery --data-dir "$data/other" >/dev/null 2>&1 &
other=$!
helpers+=($other)
for _ in $(seq 50); do [ "$(xdotool search --name '^Floatmere$' | wc -l)" -ge 2 ] && break; sleep 0.1; done
second=$(xdotool search --name '^Floatmere$' | grep -v "^$window$" | head -1)
xdotool windowfocus --sync "$second"
wait_log "the player went away: the game pauses under the settings"
shot paused-after-focus-loss
kill "$other"

# 3. Back, Esc resumes; F11 fullscreen letterboxed; F12 screenshot with its alert line.
xdotool windowfocus --sync "$window"
before=$(log_count "menu hidden: SettingsMenu")
xdotool key Escape
wait_log "menu hidden: SettingsMenu" $((before + 1))
xdotool key F11
# The window manager grants the whole screen; the next frames are drawn at that size.
for _ in $(seq 100); do
  case "$(xdotool getwindowgeometry "$window")" in *"Geometry: 1920x1080"*) break ;; esac
  sleep 0.05
done
case "$(xdotool getwindowgeometry "$window")" in *"Geometry: 1920x1080"*) ;; *) fail "F11 did not make the window fullscreen" ;; esac
sleep 0.5
import -window root "$out/02-fullscreen-1920x1080.png"
# A click lands where it is seen: the settings button at the top right of the centred portrait screen
# (1080 x 1920 canvas at 1079/1920 scale, starting at x 656).
# The scripted player's finger shares the one pointer: a click while it is down is not a click on the
# button, and is tried again (a click that opened the settings has said so within the second).
before=$(log_count "menu shown: SettingsMenu")
for _ in 1 2 3 4 5; do
  xdotool mousemove 1216 53 click 1
  for _ in $(seq 20); do [ "$(log_count "menu shown: SettingsMenu")" -gt "$before" ] && break 2; sleep 0.05; done
done
wait_log "menu shown: SettingsMenu" $((before + 1)) 1
sleep 0.3  # the frame with it reaches the screen
import -window root "$out/04-fullscreen-settings-by-click.png"
before=$(log_count "menu hidden: SettingsMenu")
xdotool key Escape
wait_log "menu hidden: SettingsMenu" $((before + 1))
xdotool key F12
wait_log "alert: 截图已保存"
sleep 0.3  # the frame with the alert line reaches the screen
import -window root "$out/05-fullscreen-after-f12.png"
ls "$data"/screenshots/*.png >/dev/null 2>&1 || fail "F12 saved no screenshot"
cp "$(ls "$data"/screenshots/*.png | head -1)" "$out/03-f12-screenshot.png"

# 4. The window's place and size come back at the next start.
kill "$game"; wait "$game" 2>/dev/null; game=""
"$bin" --data-dir "$data" --seed 5 >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init" 3
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
xdotool windowsize --sync "$window" 450 800
xdotool windowmove --sync "$window" 100 50
# The game keeps the window's size in its save (asked twice a second).
kept_size() { sqlite3 "$data/prefs.sqlite3" "SELECT group_concat(value, 'x') FROM (SELECT value FROM prefs
  WHERE key IN ('windowWidth', 'windowHeight') ORDER BY key DESC)" 2>/dev/null; }
for _ in $(seq 100); do [ "$(kept_size)" = 450x800 ] && break; sleep 0.05; done
[ "$(kept_size)" = 450x800 ] || fail "the window's size was not saved: $(kept_size)"
kill "$game"; wait "$game" 2>/dev/null
"$bin" --data-dir "$data" --seed 5 >/dev/null 2>&1 &
game=$!
wait_log "start: GameControl.Init" 4
window=$(xdotool search --sync --name '^Floatmere$' | head -1)
# The size comes back with the first frame.
for _ in $(seq 100); do
  case "$(xdotool getwindowgeometry "$window")" in *"Geometry: 450x800"*) break ;; esac
  sleep 0.05
done
geometry=$(xdotool getwindowgeometry "$window" | tr -d '\n')
echo "window after a restart: $geometry"
case "$geometry" in *"Geometry: 450x800"*) ;; *) fail "the window's size was not kept: $geometry" ;; esac
echo "screenshots in $out"
