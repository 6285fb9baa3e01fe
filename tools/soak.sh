#!/usr/bin/env bash
# Plays autoplayed endless games headless for several seeds and checks that each ends cleanly: exit 0,
# no sanitizer report, and a bounded number of live scene objects.
#   tools/soak.sh BINARY SEEDS FRAMES [MAX_OBJECTS]
set -uo pipefail
bin=$1 seeds=$2 frames=$3 maxObjects=${4:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 peakAll=0
for seed in $(seq 1 "$seeds"); do
  data="$work/data-$seed"
  mkdir -p "$data"
  log="$work/run-$seed.log"
  start=$(date +%s%N)
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" --headless --endless --autoplay --seed "$seed" --frames "$frames" --data-dir "$data" --log-stdout >"$log" 2>&1
  status=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  peak=$(grep -o 'peak [0-9]* live objects' "$log" | grep -o '[0-9]*' | tail -1)
  peak=${peak:-0}
  games=$(grep -c 'game over: score' "$log")
  best=$(grep -o 'game over: score [0-9]*' "$log" | grep -o '[0-9]*$' | sort -n | tail -1)
  problem=""
  [ "$status" -ne 0 ] && problem="exit status $status"
  grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" && problem="sanitizer report"
  [ "$peak" -gt "$maxObjects" ] && problem="peak of $peak live objects is above $maxObjects"
  printf 'seed %-3s %7s frames %6s ms  peak %5s objects  drownings %s  score %s  %s\n' \
    "$seed" "$frames" "$ms" "$peak" "$games" "${best:--}" "${problem:-ok}"
  if [ -n "$problem" ]; then failed=$((failed + 1)); grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -20; fi
  [ "$peak" -gt "$peakAll" ] && peakAll=$peak
done
echo "soak: $seeds seeds, peak $peakAll live objects, $failed failing"
[ "$failed" -eq 0 ]
