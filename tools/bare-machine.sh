#!/usr/bin/env bash
# The newcomer's first run, proven on a bare machine: builds a Debian 12 minimal root with nothing but
# git added (debootstrap), clones this repository's HEAD into it and runs, inside it as root,
#   1. ./make.sh test without a network: it must stop at once with one clear line;
#   2. ./make.sh test with the network: every package installed, the build and every test passing;
#   3. ./make.sh run without a display: it says how to play headless.
# Run as root (debootstrap and chroot need it); it takes a while. The log of each step and a summary with
# the times land in OUT (default build/bare-machine); the root is removed afterwards unless KEEP_ROOT=1.
# Usage: tools/bare-machine.sh [OUT] [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$here/build/bare-machine}" && cd "${1:-$here/build/bare-machine}" && pwd)
jobs=${2:-2}
root="$out/root"
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
summary="$out/summary.txt"

[ "$(id -u)" -eq 0 ] || { echo "bare-machine: run as root (debootstrap and chroot need it)" >&2; exit 1; }
bash "$here/tools/install-deps.sh" bare-machine

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [ "${KEEP_ROOT:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT
bind() { mkdir -p "$root$1"; mount --bind "$1" "$root$1"; mounted+=("$root$1"); }

: >"$summary"
note() { echo "$*" | tee -a "$summary"; }
stamp() { date +%s; }

rm -rf "$root"
t0=$(stamp)
debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1
note "debootstrap: Debian 12 minbase + git in $(( $(stamp) - t0 )) s ($(chroot "$root" dpkg-query -W | wc -l) packages)"

git clone -q "$here" "$root/src"
mount -t proc proc "$root/proc"; mounted+=("$root/proc")
mount -t sysfs sys "$root/sys"; mounted+=("$root/sys")
bind /dev; bind /dev/pts
mount -t tmpfs tmpfs "$root/dev/shm"; mounted+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

# 1. No network: the set-up says so in one line and stops.
t0=$(stamp)
status=0
unshare --net chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c "cd /src && ./make.sh test JOBS=$jobs" >"$out/offline.log" 2>&1 || status=$?
note "offline: ./make.sh test exits $status after $(( $(stamp) - t0 )) s, printing $(wc -l <"$out/offline.log") lines:"
sed 's/^/  /' "$out/offline.log" | tee -a "$summary"
[ "$status" -ne 0 ] && [ "$(wc -l <"$out/offline.log")" -le 3 ] || { note "offline: FAILED (expected one clear line and a failure)"; exit 1; }

# 2. With the network: the whole set-up, the build and every test.
t0=$(stamp)
status=0
in_root sh -c "cd /src && ./make.sh test JOBS=$jobs" >"$out/test.log" 2>&1 || status=$?
note "online: ./make.sh test exits $status after $(( $(stamp) - t0 )) s"
grep -E "tests passed|tests failed|Total Test time" "$out/test.log" | sed 's/^/  /' | tee -a "$summary" || true
[ "$status" -eq 0 ] || { note "online: FAILED, see $out/test.log"; exit 1; }

# 3. make run without a display says how to play instead of hanging.
status=0
in_root sh -c "cd /src && timeout 60 ./make.sh run JOBS=$jobs" >"$out/run.log" 2>&1 || status=$?
note "make run without a display exits $status: $(head -1 "$out/run.log")"
[ "$status" -eq 0 ] && grep -q -- "--headless" "$out/run.log" || { note "make run: FAILED, see $out/run.log"; exit 1; }
note "bare machine: passed"
