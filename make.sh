#!/bin/sh
# `make` for a machine that may have nothing but git yet (a bare Debian 12): installs what the build
# needs, make among it, then runs make with the same arguments (./make.sh test, ./make.sh run).
set -e
cd "$(dirname "$0")"
bash tools/install-deps.sh
exec make "$@"
