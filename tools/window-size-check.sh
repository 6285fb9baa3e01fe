#!/usr/bin/env bash
# A window size kept from a bigger display (or a damaged store) must not make a window, and the pictures
# drawn for it, beyond this display: the game starts on a 1080x1920 virtual display with a kept size of
# 20000 x 20000 and must fit its window to the display and stay small and alive.
#   tools/window-size-check.sh BINARY
set -uo pipefail
bin=${1:?usage: window-size-check.sh BINARY}
source "$(dirname "$0")/window-kit.sh"

python3 - "$data/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
for key, value in (("windowX", 0), ("windowY", 0), ("windowWidth", 20000), ("windowHeight", 20000), ("isAgreePrivacy", 1)):
    db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 0, ?)", (key, value))
db.commit()
PY
"$bin" --data-dir "$data" --seed 2 >/dev/null 2>&1 &
game=$!
wait_log "menu shown: PlatformLoginMenu"
wait_log "is larger than the display's"
window=$(xdotool search --sync --onlyvisible --name '^Floatmere$' | head -1)
[ -n "$window" ] || fail "no window"
sleep 3
kill -0 "$game" 2>/dev/null || fail "the game died"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -le 1080 ] && [ "$HEIGHT" -le 1920 ] || fail "the window is ${WIDTH}x${HEIGHT}, beyond the 1080x1920 display"
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
[ "$rss_kb" -lt 1500000 ] || fail "the game holds ${rss_kb} kB"
echo "window size check: the kept 20000x20000 became ${WIDTH}x${HEIGHT}, ${rss_kb} kB resident"
