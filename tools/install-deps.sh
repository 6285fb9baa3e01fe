#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, skipping the work when all are present.
# Usage: install-deps.sh [fuzz]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev fonts-wqy-microhei
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev ca-certificates openssl
  libhiredis-dev redis-server redis-tools redis-sentinel libssl-dev libboost-dev zlib1g-dev nginx
  xvfb xdotool xauth time python3 sqlite3 openbox curl
)
# make fuzz (only) compiles with clang and links its fuzzer and sanitizer runtimes.
if [ "${1:-}" = "fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
