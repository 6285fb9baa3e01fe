#!/usr/bin/env bash
# The game as an installed program, run the way a player's desktop runs it: from another folder, with
# nothing of the source or build tree in reach but what was installed.
#   prefix  - cmake --install into a temporary prefix: the layout, desktop-file-validate, appstreamcli,
#             then the installed game plays headless
#   package - cpack's two .deb files: lintian shows no error, the control fields name what the programs
#             need, the game package unpacked (dpkg -x) into a temporary root plays headless there
# Usage: install-test.sh prefix|package BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.floatmere.Floatmere

# Plays an autoplayed endless minute with the given program from an empty folder and checks that it used
# its own data under `share` and rescued ducks.
plays() {
  local program=$1 share=$2 data="$work/data-$RANDOM"
  mkdir -p "$work/elsewhere" "$data"
  (cd "$work/elsewhere" && env -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$work/config" "$program" --headless --endless --autoplay \
     --frames 3600 --data-dir "$data" --log-stdout >"$data/run.log" 2>&1) || fail "$program exited $? ($(tail -3 "$data/run.log"))"
  grep -q "assets from $share/assets, sound clips from $share/audio" "$data/run.log" ||
    fail "$program did not use its own data under $share: $(grep 'assets from' "$data/run.log")"
  if grep -E "\[error\]" "$data/run.log"; then fail "$program logged errors"; fi
  local rescued
  rescued=$(tail -2 "$data"/replays/*.replay | grep -o '"rescued":[0-9]*' | cut -d: -f2)
  [ "${rescued:-0}" -gt 0 ] || fail "$program rescued no duck in a minute"
  echo "ok: $program played from another folder ($rescued ducks rescued)"
}

if [ "$mode" = prefix ]; then
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(tail -3 "$work/install.log")"
  for f in bin/floatmere bin/floatmere-server share/floatmere/assets/config share/floatmere/audio/music/homeBgm.wav \
           share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
           share/icons/hicolor/scalable/apps/$app_id.svg share/icons/hicolor/48x48/apps/$app_id.png \
           share/icons/hicolor/256x256/apps/$app_id.png share/man/man6/floatmere.6.gz share/man/man1/floatmere-server.1.gz \
           lib/systemd/system/floatmere-server.service etc/default/floatmere-server; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
  done
  [ ! -e "$prefix/share/floatmere/assets/audio" ] || fail "the sources' audio/ was installed beside the rendered clips"
  grep -qx "Exec=$prefix/bin/floatmere" "$prefix/share/applications/$app_id.desktop" || fail "the menu entry does not start this install"
  grep -q "ExecStart=$prefix/bin/floatmere-server" "$prefix/lib/systemd/system/floatmere-server.service" || fail "the unit does not start this install"
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  for page in man6/floatmere.6.gz man1/floatmere-server.1.gz; do
    zcat "$prefix/share/man/$page" | groff -man -Tutf8 -ww -z 2>&1 | grep . && fail "$page has warnings"
  done
  "$prefix/bin/floatmere-server" --version | grep -q "^floatmere-server " || fail "the installed server has no --version"
  plays "$prefix/bin/floatmere" "$prefix/share/floatmere"
elif [ "$mode" = package ]; then
  (cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.log")"
  game=$(ls "$work"/packages/floatmere_*.deb) server=$(ls "$work"/packages/floatmere-server_*.deb)
  status=0
  lintian --fail-on error "$game" "$server" >"$work/lintian.log" 2>&1 || status=$?
  grep -v "running with root privileges" "$work/lintian.log" || true
  [ "$status" -eq 0 ] || fail "lintian found errors"
  dpkg-deb -f "$game" Depends | grep -q "libcurl4" || fail "the game does not depend on libcurl4 (opened at run time)"
  dpkg-deb -f "$game" Depends | grep -q "fonts-wqy-microhei" || fail "the game does not depend on its font"
  dpkg-deb -f "$game" Depends | grep -q "libsdl2-2.0-0" || fail "the game's libraries are not in its Depends"
  dpkg-deb -f "$server" Depends | grep -q "libhiredis" || fail "the server's libraries are not in its Depends"
  dpkg-deb -I "$server" conffiles | grep -qx "/etc/default/floatmere-server" || fail "the server's options are no conffile"
  dpkg-deb -c "$server" >"$work/server.list"
  dpkg-deb -c "$game" >"$work/game.list"
  # A static build (make package) ships one program and none of the folder libraries a development build
  # makes shared; a shared build's package carries them privately, for trying the install rules.
  if grep -qx "FLOATMERE_SHARED_LIBS:BOOL=OFF" "$build/CMakeCache.txt"; then
    if grep -E "usr/lib/floatmere|\.so(\.|$)" "$work/game.list" "$work/server.list"; then
      fail "the static build's packages hold shared libraries of their own"
    fi
    [ "$(grep -cE '^-rwx.* \./usr/(games|bin)/' "$work/game.list")" -eq 1 ] || fail "the game's package holds more than one program"
  fi
  grep -q "usr/lib/systemd/system/floatmere-server.service" "$work/server.list" || fail "the server has no systemd unit"
  root="$work/root"
  dpkg -x "$game" "$root"
  dpkg -x "$server" "$root"
  grep -q "ExecStart=/usr/bin/floatmere-server" "$root/usr/lib/systemd/system/floatmere-server.service" || fail "the unit names another program"
  grep -q "^FLOATMERE_SERVER_OPTIONS=.*--store" "$root/etc/default/floatmere-server" || fail "the default options name no store"
  # Nothing of the machine that built it is baked in.
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
  if grep -q -a -e "$build" -e "${source:?the build names no source tree}" "$root/usr/games/floatmere"; then
    fail "the packaged game names the build or source tree"
  fi
  "$root/usr/bin/floatmere-server" --version | grep -q "^floatmere-server " || fail "the packaged server has no --version"
  plays "$root/usr/games/floatmere" "$root/usr/share/floatmere"
else
  fail "unknown mode $mode"
fi
