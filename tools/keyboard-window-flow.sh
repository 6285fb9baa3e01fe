#!/usr/bin/env bash
# The menus driven from the keyboard alone in a real window under Xvfb, as a new player would: Tab to
# the privacy notice's agree button, a typed nickname and Enter, the age gate, home -> mode menu ->
# endless game -> Esc (settings) -> home by its back button; Esc closing the shop and the About page; the
# mouse wheel scrolling the story's list. A screenshot of the focus at every step is kept in OUT.
#   tools/keyboard-window-flow.sh BINARY [OUT]
set -uo pipefail
bin=$1
out=${2:-build/keyboard-window-flow}
mkdir -p "$out"
rm -f "$out"/*.png
source "$(dirname "$0")/window-kit.sh"

# The game stops by itself after 40 s of play (the flow takes a quarter of that), so that its recording
# ends and can be played back.
frames=2400
"$bin" --data-dir "$data" --seed 3 --frames $frames >/dev/null 2>&1 &
game=$!
wait_log "menu shown: PrivacyMenu"
window=$(xdotool search --sync --onlyvisible --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus "$window" 2>/dev/null

# Presses a key and waits for the log line it brings.
key() { local before; before=$(log_count "$2"); xdotool key "$1"; wait_log "$2" $((before + 1)); }
# Tabs (or presses the given key) until the focus is on the named widget. A page just opened hands the
# focus to its first widget at its first frame: that is waited for before the first key.
focus_on() {
  local name=$1 step=${2:-Tab}
  sleep 0.2
  for _ in $(seq 30); do
    grep -F "keyboard focus:" "$data/floatmere.log" | tail -1 | grep -q "keyboard focus: $name\$" && return 0
    local before; before=$(log_count "keyboard focus:")
    xdotool key "$step"
    for _ in $(seq 40); do [ "$(log_count "keyboard focus:")" -gt "$before" ] && break; sleep 0.05; done
  done
  fail "Tab never reached $name"
}

focus_on AgreeBtn; sleep 0.2; shot privacy-focus
key Return "menu shown: PlatformLoginMenu"
xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace
type_text "Kbd"
key Return "menu shown: AgeGateMenu"
focus_on EnterBtn; sleep 0.2; shot age-gate-focus
key Return "menu shown: HomeMenu"
focus_on StartGameBtn; sleep 0.2; shot home-focus
key Return "menu shown: GameModeMenu"
focus_on EndlessModeBtn; sleep 0.2; shot mode-focus
key Return "tutorial step 0"
sleep 0.5; shot endless
key Escape "menu shown: SettingsMenu"
sleep 0.2; shot settings-focus
focus_on BackBtn; sleep 0.2; shot settings-back-focus
key Return "menu shown: HomeMenu"
sleep 0.3; shot home-again

# Esc closes what a page's close button closes: the shop, the story, the About page over the settings.
focus_on ShowShopBtn; key Return "menu shown: ShopMenu"; sleep 0.3; shot shop-focus
key Escape "menu hidden: ShopMenu"
# The wheel over the story's list of chapters moves it.
focus_on StoryBtn; key Return "menu shown: StoryMenu"; sleep 0.3; shot story-focus
xdotool mousemove --window "$window" 270 600
before=$(md5sum < "$(ls "$out"/*.png | tail -1)")
xdotool click --repeat 3 --delay 50 5; sleep 0.5; shot story-scrolled
[ "$(md5sum < "$(ls "$out"/*.png | tail -1)")" != "$before" ] || fail "the wheel did not move the story's list"
key Escape "menu hidden: StoryMenu"
key Escape "menu shown: SettingsMenu"
focus_on MsgBtn; key Return "menu shown: OtherMsgMenu"; sleep 0.3; shot about-focus
key Escape "menu hidden: OtherMsgMenu"
sleep 0.3; shot home-last
kill -0 "$game" 2>/dev/null || fail "the game did not survive the flow (or the flow took longer than $frames frames)"

# The keys and the wheel are in the recording: played back headless, the same game comes out.
wait "$game" || fail "the game exited with $?"
game=""
replay=$(ls "$data"/replays/*.replay | tail -1)
grep -q "^e [0-9]* press" "$replay" || fail "no key in the recording"
"$bin" --headless --replay "$replay" --data-dir "$data/playback" >"$out/replay.log" 2>&1 || fail "replay: $(tail -3 "$out/replay.log")"
grep -q "replay ends the same as the recording" "$out/replay.log" || fail "the replay did not end the same"
echo "keyboard window flow: $shots screenshots in $out in $SECONDS s; $(grep -c '^e ' "$replay") keys and turns replayed headless to the same end"
