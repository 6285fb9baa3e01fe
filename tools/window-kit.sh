# Shared by the window flow scripts (sourced, not run): a virtual display, the game's data folder in
# $data, and the steps a flow is written in. The sourcing script sets $out (where screenshots go) and
# starts the game as $game; a helper process it starts may be kept in $server, which cleanup stops too,
# and so are any further ones added to the $helpers array (a window manager, a second window).
# Set kit_screen (WIDTHxHEIGHTxDEPTH) before sourcing for another display than a portrait phone's.
# A step waits for what it brings (a log line the game writes, such as "menu shown: HomeMenu" or "menu
# faded in: GameOverMenu" once its buttons are there), not a fixed time, with a timeout that fails and
# names what was missing; each kept screenshot prints the seconds since the start, so a slow step shows.
kit_started=${EPOCHREALTIME/./}
data=$(mktemp -d)
# Xvfb takes a free display number itself and writes it to descriptor 3: flows run side by side, and a
# number picked at random could be another flow's, whose windows this one would then click.
Xvfb -displayfd 3 -screen 0 "${kit_screen:-1080x1920x24}" -nolisten tcp 3>"$data/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$data/display" ] && break; sleep 0.05; done
display=":$(head -1 "$data/display")"
game=""
server=""
helpers=()
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  for helper in "${helpers[@]}"; do kill "$helper" 2>/dev/null; done
  kill "$xvfb" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "window flow: $*"; echo "--- log ---"; tail -30 "$data/floatmere.log"; exit 1; }

# The share of one core the process $game used over the next SECONDS (user and system time from
# /proc), printed as a percentage, e.g. "0.42". The idle benchmarks' measure.   cpu_share SECONDS
cpu_share() {
  local ticks c0 c1 t0 t1
  ticks=$(getconf CLK_TCK)
  c0=$(awk '{print $14 + $15}' "/proc/$game/stat"); t0=$(date +%s%N)
  sleep "$1"
  c1=$(awk '{print $14 + $15}' "/proc/$game/stat"); t1=$(date +%s%N)
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v ns="$((t1 - t0))" 'BEGIN {printf "%.2f\n", c / hz / (ns / 1e9) * 100}'
}

# How many lines of the log hold `text` (as it stands, not a pattern).
log_count() { local n; n=$(grep -cF -- "$1" "$data/floatmere.log" 2>/dev/null); echo "${n:-0}"; }

# Waits until the log holds `text` at least `count` times.
wait_log() {
  local text=$1 count=${2:-1} seconds=${3:-20}
  for _ in $(seq $((seconds * 20))); do
    [ "$(log_count "$text")" -ge "$count" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for \"$text\""
    sleep 0.05
  done
  fail "no \"$text\" within $seconds s"
}

# A screenshot of the game (its SIGUSR1 picture) kept in $out under a numbered name.
shots=0
shot_base=0
shot() {
  shots=$((shots + 1))
  local picture="$data/shot-$((shots - shot_base)).png"
  kill -USR1 "$game"
  # The game logs the picture once it is written whole.
  local written=""
  for _ in $(seq 100); do
    [ -f "$picture" ] && [ "$(log_count "written to $picture")" -ge 1 ] && written=yes && break
    sleep 0.05
  done
  [ -n "$written" ] || fail "no screenshot for $1"
  cp "$picture" "$out/$(printf '%02d' $shots)-$1.png"
  local ms=$(((${EPOCHREALTIME/./} - kit_started) / 1000))
  printf '%3d.%d s  %02d-%s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$shots" "$1"
}

# A game started again in the same data folder numbers its pictures from 1 again; call this when
# starting it (after the previous one's pictures were taken), and `shot` numbers the kept ones on.
game_restarted() {
  rm -f "$data"/shot-*.png
  shot_base=$shots
}

# A click in the game's window, then a wait for one more log line holding `text` than before it: what
# the click must bring about ("menu shown: GameModeMenu"). TEXT may be several lines, any of which
# counts.   click X Y TEXT [SECONDS]
click() {
  local before; before=$(log_count "$3")
  xdotool mousemove --window "$window" "$1" "$2" click 1
  wait_log "$3" $((before + 1)) "${4:-10}"
}

# Types text into the focused game window. A character the keyboard lacks (Chinese) is bound to a spare
# key for the moment of its press and of its release, half the delay each: the game must read the key
# within that time, so the delay is long enough for a frame on a busy machine.   type_text TEXT
type_text() { xdotool type --delay 300 "$1"; }

# The game's own server on the loopback interface, its SQLite store in this run's folder; its pid goes to
# $server (stopped by cleanup), its address to $base. No score cap or rate limit: flows play faster than
# real time.   start_game_server SERVER_BINARY
start_game_server() {
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  base="http://127.0.0.1:$port/"
  "$1" --port "$port" --store "sqlite:$data/server.sqlite3" --score-burst 2147483647 --rate 0 --rank-unverified \
    --log-level warn >"$data/server.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do curl -s -o /dev/null "${base}health" && break; sleep 0.1; done
  curl -s -o /dev/null "${base}health" || fail "the game server did not start"
}

# Another player on that server: an account, a nickname, a portrait and a best score. The portrait is
# made-up duckling N unless a picture file is given.   rival N NICKNAME VALUE [PORTRAIT_FILE]
rival() {
  local n=$1 nickname=$2 value=$3 portrait=${4:-$data/p$1.png} token
  token=$(curl -s -D - -o /dev/null -X POST -H 'Content-Type: application/json' -d '{}' "${base}accounts" |
          tr -d '\r' | awk -F': ' 'tolower($1) == "x-account-token" {print $2}')
  [ -n "$token" ] || fail "no account for $nickname"
  [ -n "${4:-}" ] || python3 "$(dirname "${BASH_SOURCE[0]}")/window-flow-server.py" --png "$n" "$portrait"
  curl -s -o /dev/null -X PUT -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    -d "{\"nickname\": \"$nickname\"}" "${base}me/nickname"
  curl -s -o /dev/null -X PUT -H "Authorization: Bearer $token" -H 'Content-Type: image/png' \
    --data-binary "@$portrait" "${base}me/portrait"
  curl -s -o /dev/null -X POST -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    -d "{\"value\": $value}" "${base}leaderboard/FloatmereRanking"
}
