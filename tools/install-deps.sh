#!/usr/bin/env bash
# Installs the Debian packages the game builds, tests and packages with, skipping the work when all are
# present. apt's own output goes to a log; what goes wrong is said in one line.
# Usage: install-deps.sh [fuzz|bare-machine]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git file ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev libfontconfig-dev fonts-wqy-microhei
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev ca-certificates openssl
  libhiredis-dev redis-server redis-tools redis-sentinel libssl-dev libboost-dev zlib1g-dev nginx
  xvfb xdotool xauth time python3 sqlite3 openbox curl groff-base
  lintian desktop-file-utils appstream
)
# make fuzz (only) compiles with clang and links its fuzzer and sanitizer runtimes.
if [ "${1:-}" = "fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi
# tools/bare-machine.sh builds a fresh Debian root to run the set-up in.
if [ "${1:-}" = "bare-machine" ]; then packages+=(debootstrap); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: ${#missing[@]} Debian packages are missing and installing them needs root: run this as root, or install sudo (missing: ${missing[*]})" >&2
    exit 1
  fi
  sudo="sudo"
fi
log="${TMPDIR:-/tmp}/floatmere-install-deps.log"
echo "Installing ${#missing[@]} missing Debian packages (apt's output in $log): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A package list that could not be fetched is an error here, not a warning: without it nothing installs.
if ! $sudo apt-get update -q --error-on=any >"$log" 2>&1; then
  echo "install-deps: the Debian package archive cannot be reached (no network, or a proxy is needed), so the missing packages cannot be installed; see $log" >&2
  exit 1
fi
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
  echo "install-deps: apt-get could not install the missing packages: $(grep -m1 '^E:' "$log" || echo "see $log")" >&2
  exit 1
fi
