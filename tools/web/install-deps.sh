#!/usr/bin/env bash
# Installs what the browser build and its test need, skipping the work when all is there: Debian's
# Emscripten, Chromium and the Ogg Vorbis encoder; a deb-src entry for the archive this machine already
# uses (so apt-get source can fetch the libraries' Debian sources, tools/web/build-libs.sh); and
# playwright-core from npm for the test (tests/web, its own lock file). Once fetched, the build is offline.
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium vorbis-tools dpkg-dev nodejs npm)
missing=()
for p in "${packages[@]}"; do
  # The machine's own Node.js may come from elsewhere than Debian; any node and npm will do.
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The source entries mirror the binary ones of Debian's archive (deb822 or one-line lists).
need_update=false
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entry=/etc/apt/sources.list.d/floatmere-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
      $sudo tee "$entry" >/dev/null
  else
    grep -hE '^deb\s' /etc/apt/sources.list | sed 's/^deb\s/deb-src /' | $sudo tee /etc/apt/sources.list.d/floatmere-deb-src.list >/dev/null
  fi
  echo "Added Debian source entries for apt-get source"
  need_update=true
fi
if $need_update || [ ${#missing[@]} -gt 0 ]; then $sudo apt-get update -qq; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
