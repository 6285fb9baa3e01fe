#!/usr/bin/env bash
# Runs each libFuzzer target of BUILD for RUNS inputs, starting from the committed corpus of inputs that
# once failed (tests/fuzz/corpus/<reader>) and the game's own files, and prints one line per reader:
#   record: 100000 inputs, 0 crashes, 0 hangs (41 s)
# A crash or hang leaves its input in BUILD/fuzz/<reader>/ (crash-*, timeout-*, oom-*) and fails the run.
set -uo pipefail
build=${1:?usage: run.sh BUILD [RUNS] [readers...]}
runs=${2:-100000}
shift 2 || shift $#
readers=("$@")
[ ${#readers[@]} -eq 0 ] && readers=(record template layout control replay deploy)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$build" && pwd)

seeds_of() {
    case $1 in
        record) echo "$source_dir/assets/config" ;;
        template) echo "$source_dir/assets/templates" ;;
        layout) echo "$source_dir/assets/menus" ;;
        control) echo "$source_dir/tools/fuzz/seeds/control" ;;
        replay) echo "$source_dir/tools/fuzz/seeds/replay" ;;
        deploy) echo "$source_dir/tools/fuzz/seeds/deploy" ;;
    esac
}

failed=0
for reader in "${readers[@]}"; do
    work="$build/fuzz/$reader"
    mkdir -p "$work/corpus" "$work/cwd"
    cp -n "$source_dir/tests/fuzz/corpus/$reader"/* "$work/corpus/" 2>/dev/null
    cp -n "$(seeds_of "$reader")"/* "$work/corpus/" 2>/dev/null
    log="$work/fuzz.log"
    start=$(date +%s)
    # Screenshots asked for by control lines land in the work folder, nowhere else.
    (cd "$work/cwd" && ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_$reader" -runs="$runs" -max_len=65536 -timeout=20 \
        -rss_limit_mb=3072 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" >"$log" 2>&1)
    status=$?
    seconds=$(( $(date +%s) - start ))
    done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    crashes=$(ls "$work"/crash-* "$work"/oom-* 2>/dev/null | wc -l)
    hangs=$(ls "$work"/timeout-* 2>/dev/null | wc -l)
    echo "$reader: ${done_runs:-0} inputs, $crashes crashes, $hangs hangs (${seconds} s)"
    if [ $status -ne 0 ] || [ "$crashes" -ne 0 ] || [ "$hangs" -ne 0 ]; then
        failed=1
        grep -m 20 -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$log"
    fi
done
exit $failed
