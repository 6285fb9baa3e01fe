#!/usr/bin/env bash
# make audio-check: renders every clip afresh into a scratch folder, then reads each file back and prints
# its name, length, peak and loudness. Fails when a clip reaches full scale or a loop clicks at its join.
# Usage: audio-check.sh <build folder>
set -euo pipefail
build="${1:-build}"
synth="$build/bin/floatmere_synth"
if [[ ! -x "$synth" ]]; then
    echo "audio-check: $synth not built (run make build first)" >&2
    exit 1
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/floatmere-audio-check.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$synth" render "$scratch"
"$synth" check "$scratch"
