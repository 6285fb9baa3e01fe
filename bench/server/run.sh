#!/usr/bin/env bash
# make bench-server: 100 simulated players submitting and reading the board for 60 s against
# floatmere-server on SQLite and then on Redis, everything on 127.0.0.1; after each run the server
# (and Redis) are killed and restarted and every acknowledged best is checked. Then redis-benchmark's
# ZADD and ZREVRANGE on the same Redis settings, as the ceiling of the Redis figures.
set -euo pipefail
build=${1:-build}
players=${PLAYERS:-100}
seconds=${SECONDS_PER_STORE:-60}
server="$build/bin/floatmere-server"
load="$build/bin/floatmere_server_load"
for tool in "$server" "$load"; do [ -x "$tool" ] || { echo "$tool is not built (make build)" >&2; exit 1; }; done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

wait_for() {  # port
  for _ in $(seq 200); do
    if (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  echo "nothing answered on port $1" >&2; exit 1
}

start_server() {  # store port
  "$server" --port "$2" --store "$1" --rate 0 --score-burst 2147483647 --threads 256 --log-level warn \
    >>"$work/server.log" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  wait_for "$2"
}

redis_port=$(free_port)
start_redis() {
  redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$work/redis" --save "" \
    --appendonly yes --appendfsync always --daemonize no >>"$work/redis.log" 2>&1 &
  redis_pid=$!
  pids+=("$redis_pid")
  # Redis takes connections while it replays its append-only file, answering LOADING; wait for PONG.
  for _ in $(seq 600); do
    [ "$(redis-cli -h 127.0.0.1 -p "$redis_port" ping 2>/dev/null)" = PONG ] && return 0
    sleep 0.1
  done
  echo "redis-server did not come up" >&2; exit 1
}

run_store() {  # label store-address
  local port; port=$(free_port)
  echo "$1:"
  start_server "$2" "$port"
  "$load" load "$port" "$players" "$seconds" "$work/ledger" || echo "  (some requests failed)"
  kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true
  if [ "$1" = redis ]; then kill -9 "$redis_pid"; wait "$redis_pid" 2>/dev/null || true; start_redis; fi
  start_server "$2" "$port"
  "$load" verify "$port" "$work/ledger"
  kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true
}

echo "machine: $(nproc) cores, $(uname -r); store files in $work"
run_store sqlite "sqlite:$work/board.sqlite3"
mkdir -p "$work/redis"
start_redis
run_store redis "redis://127.0.0.1:$redis_port"

echo "redis-benchmark, 100 clients, same Redis (append-only file, fsync always):"
redis-benchmark -h 127.0.0.1 -p "$redis_port" -c 100 -n 200000 -r 100000 -q \
  ZADD bench:board __rand_int__ member:__rand_int__ | tr '\r' '\n' | grep -v '^$' | tail -1 | sed 's/^.*: \([0-9.]* requests per second.*\)$/  ZADD, random members: \1/'
redis-benchmark -h 127.0.0.1 -p "$redis_port" -c 100 -n 200000 -q \
  ZREVRANGE bench:board 0 29 WITHSCORES | tr '\r' '\n' | grep -v '^$' | tail -1 | sed 's/^.*: \([0-9.]* requests per second.*\)$/  ZREVRANGE 0 29 WITHSCORES: \1/'
