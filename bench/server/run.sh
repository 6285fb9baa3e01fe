#!/usr/bin/env bash
# make bench-server: floatmere-server under load, everything on loopback, every figure of one run.
#   (a) 100 players (each from an address of its own) while one address holds 2,000 idle and 400
#       slow connections: the players' latency, with the default cap per address and with no cap.
#   (b) submissions per second: the Redis store beside redis-benchmark's ZADD of random members on
#       the same Redis (every write fsynced in both), and the SQLite store beside a bare batched upsert.
#   (c) failover: two servers on a Redis primary, a replica and three Sentinels; the primary is killed
#       with SIGKILL under load; acknowledged bests are checked afterwards.
# Plus the mixed load of before (submit and read the board) on each store, with a kill and restart, and
#   (d) replay verification (bench/server/verify.sh): CPU per five-minute game, submission-to-rank times.
set -euo pipefail
build=${1:-build}
players=${PLAYERS:-100}
seconds=${SECONDS_PER_RUN:-30}
server="$build/bin/floatmere-server"
load="$build/bin/floatmere_server_load"
for tool in "$server" "$load"; do [ -x "$tool" ] || { echo "$tool is not built (make build)" >&2; exit 1; }; done
ulimit -n "$(ulimit -Hn)"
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

start_server() {  # port store [more options]
  local port=$1 store=$2; shift 2
  "$server" --port "$port" --store "$store" --portraits "$work/portraits" --rate 0 --score-burst 2147483647 --rank-unverified \
    --log-level warn "$@" >>"$work/server.log" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  wait_for "$port"
}
stop() { kill -9 "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

start_redis() {  # name port [more options]
  local name=$1 port=$2; shift 2
  mkdir -p "$work/$name"
  redis-server --port "$port" --bind 127.0.0.1 --dir "$work/$name" --save "" --appendonly yes \
    --repl-diskless-sync-delay 0 --daemonize no "$@" >>"$work/$name.log" 2>&1 &
  redis_pid=$!
  pids+=("$redis_pid")
  # Redis takes connections while it replays its append-only file, answering LOADING; wait for PONG.
  for _ in $(seq 600); do
    [ "$(redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null)" = PONG ] && return 0
    sleep 0.1
  done
  echo "redis-server did not come up" >&2; exit 1
}

echo "machine: $(nproc) cores, $(uname -r), shared with other work (load average $(cut -d' ' -f1-3 /proc/loadavg)); files in $work"

echo "(a) $players players beside 2,000 idle and 400 slow connections from one address (SQLite store):"
for cap in 64 5000; do
  port=$(free_port)
  start_server "$port" "sqlite:$work/crowd-$cap.sqlite3" --max-connections-per-address "$cap"
  "$load" crowd "$port" 127.0.0.2 2000 400 $((seconds + 3)) &
  crowd_pid=$!; pids+=("$crowd_pid")
  sleep 2
  echo " with --max-connections-per-address $cap:"
  "$load" load "$port" "$players" "$seconds" "$work/ledger-crowd" || true
  wait "$crowd_pid" || true
  curl -s "http://127.0.0.1:$port/metrics" | grep -E '^floatmere_connections_(open|refused_total)' | sed 's/^/  /'
  stop "$server_pid"
done

echo "(b) submissions per second, $players players submitting only:"
redis_port=$(free_port)
start_redis plain "$redis_port" --appendfsync always
port=$(free_port)
start_server "$port" "redis://127.0.0.1:$redis_port"
echo " Redis store (append-only file, fsync always):"
"$load" load "$port" "$players" "$seconds" "$work/ledger-b" submit-only
stop "$server_pid"
echo " redis-benchmark on the same Redis, 100 clients:"
redis-benchmark -h 127.0.0.1 -p "$redis_port" -c 100 -n 300000 -r 1000000 -q \
  ZADD bench:board __rand_int__ member:__rand_int__ | tr '\r' '\n' | grep -v '^$' | tail -1 |
  sed 's/^.*: \([0-9.]* requests per second.*\)$/  ZADD, random members: \1/'
stop "$redis_pid"
port=$(free_port)
start_server "$port" "sqlite:$work/submit.sqlite3"
echo " SQLite store (WAL, synchronous=FULL):"
"$load" load "$port" "$players" "$seconds" "$work/ledger-b" submit-only
stop "$server_pid"
"$load" upsert "$work/bare.sqlite3" "$seconds"

echo "(c) failover: the Redis primary killed with SIGKILL under load:"
primary_port=$(free_port); replica_port=$(free_port)
start_redis primary "$primary_port" --appendfsync everysec
primary_pid=$redis_pid
start_redis replica "$replica_port" --appendfsync everysec --replicaof 127.0.0.1 "$primary_port"
sentinels=""
for i in 1 2 3; do
  sport=$(free_port)
  mkdir -p "$work/sentinel$i"
  printf 'port %s\nbind 127.0.0.1\ndir %s\nsentinel monitor floatmere 127.0.0.1 %s 2\nsentinel down-after-milliseconds floatmere 1000\nsentinel failover-timeout floatmere 3000\n' \
    "$sport" "$work/sentinel$i" "$primary_port" >"$work/sentinel$i/sentinel.conf"
  redis-sentinel "$work/sentinel$i/sentinel.conf" >>"$work/sentinel$i.log" 2>&1 &
  pids+=("$!")
  sentinels="$sentinels${sentinels:+,}127.0.0.1:$sport"
  first_sentinel=$sport
done
for _ in $(seq 200); do
  [ "$(redis-cli -p "$first_sentinel" sentinel master floatmere 2>/dev/null | grep -A1 -x num-other-sentinels | tail -1)" = 2 ] && break
  sleep 0.1
done
ports=""
for i in 1 2; do
  port=$(free_port)
  start_server "$port" "redis-sentinel://$sentinels/floatmere"
  ports="$ports${ports:+,}$port"
  first_port=$port
done
"$load" load "$ports" "$players" "$seconds" "$work/ledger-c" &
load_pid=$!; pids+=("$load_pid")
sleep $((seconds / 3))
stop "$primary_pid"
killed=$(date +%s.%N)
for _ in $(seq 300); do
  [ "$(redis-cli -p "$first_sentinel" sentinel get-master-addr-by-name floatmere | tail -1)" = "$replica_port" ] && break
  sleep 0.05
done
echo "  replica promoted $(python3 -c "print(round($(date +%s.%N) - $killed, 2))") s after the kill; the old primary restarts as its replica"
start_redis primary "$primary_port" --appendfsync everysec --replicaof 127.0.0.1 "$replica_port"
wait "$load_pid" || true
"$load" verify "$first_port" "$work/ledger-c"

echo "mixed load (submit, then read 30 rows), then the server (and Redis) killed and restarted:"
for store in sqlite redis; do
  port=$(free_port)
  if [ "$store" = redis ]; then
    redis_port=$(free_port); start_redis mixed "$redis_port" --appendfsync always
    address="redis://127.0.0.1:$redis_port"
  else
    address="sqlite:$work/mixed.sqlite3"
  fi
  echo " $store:"
  start_server "$port" "$address"
  "$load" load "$port" "$players" "$seconds" "$work/ledger-m"
  stop "$server_pid"
  if [ "$store" = redis ]; then stop "$redis_pid"; start_redis mixed "$redis_port" --appendfsync always; fi
  start_server "$port" "$address"
  "$load" verify "$port" "$work/ledger-m"
  stop "$server_pid"
done
bash "$(dirname "$0")/verify.sh" "$build"
