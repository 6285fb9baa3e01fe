#!/usr/bin/env bash
# Two players on one game server, in one virtual display: a floatmere-server on a loopback port with a
# fresh SQLite store and two other players on its board (one of them with a portrait that is not a
# picture); then two game processes with their own data folders. Each first meets the privacy notice,
# the login screen (a typed nickname) and the gate in its window, and uploads its portrait; then both
# play a short endless game side by side (tools/two-player-play.py), submit their scores and open the
# leaderboard, where each must see the other with its portrait. Screenshots are kept in OUT (default
# build/two-player-window-flow).
#   tools/two-player-window-flow.sh BINARY [OUT] [SERVER_BINARY]
set -uo pipefail
bin=$1
out=${2:-build/two-player-window-flow}
serverBin=${3:-$(dirname "$bin")/floatmere-server}
here=$(dirname "$0")
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.json
source "$here/window-kit.sh"
root=$data
trap 'cleanup; rm -rf "$root"' EXIT

start_game_server "$serverBin"
rival 1 阿黄 40
# A portrait the server takes (whole chunks and checksums, pixels of the right size) but no picture
# decoder does (every row names a filter PNG does not have): its row keeps the default.
python3 - "$root/broken.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\x09" + b"\x80" * 24 for _ in range(8))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0))
open(sys.argv[1], "wb").write(png + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
rival 2 坏图 8 "$root/broken.png"

nicknames=(小鸭甲 波比乙)
for n in 1 2; do
  data=$root/player$n
  mkdir -p "$data"
  shots=0  # the game numbers its screenshots from 1
  "$bin" --data-dir "$data" --server "$base" >/dev/null 2>&1 &
  game=$!
  wait_log "menu shown: PrivacyMenu"
  window=$(xdotool search --sync --onlyvisible --pid "$game" --name '^Floatmere$' | head -1)
  [ -n "$window" ] || fail "no window for player $n"
  click 270 693 "menu shown: PlatformLoginMenu"  # the privacy notice: agree
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace
  # No two equal characters in a row in these names: xdotool drops the second of such a pair.
  type_text "${nicknames[$((n - 1))]}"
  # The game reads keys once a frame: a few frames later they are in.
  sleep 0.3; shot "$n-nickname"
  click 270 590 "menu shown: AgeGateMenu"
  click 270 620 "portrait uploaded"; shot "$n-home"
  kill "$game"; wait "$game" 2>/dev/null
  game=""
done

data=$root
python3 "$here/two-player-play.py" "$bin" "$base" "$out" "$root/player1" "$root/player2" || fail "the games failed"

# The board as the server keeps it: both players with their nicknames, scores and portraits.
board=$(curl -s "${base}leaderboard/FloatmereRanking?limit=10")
python3 - "$board" "$out/scores.json" "${nicknames[@]}" <<'PY' || fail "the board is not as played: $board"
import json, sys
board, scores, names = json.loads(sys.argv[1])["entries"], json.load(open(sys.argv[2])), sys.argv[3:]
rows = {row["nickname"]: row for row in board}
for name, score in zip(names, scores):
    row = rows.get(name)
    assert row and row["value"] == score and row["avatar"].startswith("http"), (name, score, row)
PY

# Each board shows the other player's portrait: it was fetched, decoded and kept in the data folder, and
# only the broken one failed.
for n in 1 2; do
  log=$root/player$n/floatmere.log
  grep -q "InitListComplete" "$log" || fail "player $n never saw the board"
  failed=$(grep -c 'portrait "http' "$log")
  [ "$failed" -eq 1 ] || fail "player $n: $failed portraits failed (only the broken one should)"
  kept=$(ls "$root/player$n/portraits" 2>/dev/null | grep -c '\.png$')
  [ "$kept" -ge 3 ] || fail "player $n kept $kept portraits; the other player's, its own and 阿黄's were due"
done

# The account tokens are in no log of the run.
for n in 1 2; do
  token=$(python3 -c 'import json, sys; print(next(iter(json.load(open(sys.argv[1]))["accounts"].values()))["token"])' \
          "$root/player$n/platform/server-accounts.json")
  [ ${#token} -eq 64 ] || fail "player $n has no account token"
  grep -rqF "$token" "$root"/player*/floatmere.log "$root/server.log" && fail "player $n's token is in a log"
done
echo "two-player window flow: both players on the board with portraits; pictures in $out"
