#!/usr/bin/env bash
# The replay verifiers (part of make bench-server; alone: bash bench/server/verify.sh BUILD). On each
# store: 100 recorded autoplayed games of about five minutes, sent by 100 players at once to a server
# with VERIFIERS local workers; the time from a submission to its verified rank (p50, p99), and the CPU
# the workers spent per game (their own and their per-game children's), hence games verified per CPU
# second. Loopback only; the workers are the server's own (--verifiers).
set -euo pipefail
build=${1:-build}
players=${PLAYERS:-100}
verifiers=${VERIFIERS:-4}
frames=${GAME_FRAMES:-19800}  # 5 minutes of play after the half-minute tutorial
game="$build/bin/floatmere" server="$build/bin/floatmere-server" load="$build/bin/floatmere_verify_load"
for tool in "$game" "$server" "$load" "$build/bin/floatmere-verify"; do [ -x "$tool" ] || { echo "$tool is not built (make build)" >&2; exit 1; }; done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
# utime + stime + cutime + cstime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 + $16 + $17 }' "/proc/$1/stat"; }

echo "(d) replay verification: $players players each send a recorded game; $verifiers verifiers (floatmere-verify)"
mkdir -p "$work/games"
# Each game from a data folder of its own (so each starts with the tutorial) and a seed of its own.
seq 1 "$players" | xargs -P 4 -I{} sh -c "XDG_CONFIG_HOME='$work/config' '$game' --headless --endless --autoplay --agree-privacy \
  --seed {} --frames $frames --data-dir '$work/play-{}' >/dev/null 2>&1 && cp '$work'/play-{}/replays/*.replay '$work/games/{}.replay'"

for store in sqlite redis; do
  port=$(free_port)
  if [ "$store" = redis ]; then
    redis_port=$(free_port)
    redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$work" --save "" --appendonly yes --appendfsync always \
      --daemonize no >"$work/redis.log" 2>&1 &
    pids+=("$!")
    for _ in $(seq 100); do [ "$(redis-cli -p "$redis_port" ping 2>/dev/null)" = PONG ] && break; sleep 0.1; done
    address="redis://127.0.0.1:$redis_port"
  else
    address="sqlite:$work/verify.sqlite3"
  fi
  "$server" --port "$port" --store "$address" --portraits "$work/portraits" --rate 0 --score-burst 2147483647 \
    --max-connections-per-address 1000 --verifiers "$verifiers" --log-level warn 2>>"$work/server.log" >/dev/null &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/health" && break; sleep 0.1; done
  sleep 0.5
  workers=$(pgrep -P "$server_pid" | tr '\n' ' ')
  before=0; for w in $workers; do before=$((before + $(cpu_ticks "$w"))); done
  echo " $store store:"
  "$load" "$port" "$work/games" "$players" || true
  after=0; for w in $workers; do after=$((after + $(cpu_ticks "$w"))); done
  python3 -c "t=($after-$before)/$(getconf CLK_TCK); n=$players; print(f'  verifier CPU: {t:.2f} s for {n} games, {t/n:.3f} s per game: {n/t:.1f} games verified per CPU second')"
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true
done
