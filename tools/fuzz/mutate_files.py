#!/usr/bin/env python3
"""Seeded mutations of the game's own files, each played through the real binary.

usage: mutate_files.py BINARY COUNT [SEED] [FILE...]   (FILE: under assets/, e.g. config/WaveData.json)

Each run copies the assets, mutates one file (a flipped, dropped or repeated byte, a huge or odd number,
a cut), and runs a headless endless game for a few seconds of game time. A run is good when the game
either started and played (status 0, the start sequence logged) or refused the file (status 3 with exactly
one error line). Anything else - a crash, a hang, a silent stall on the loading screen, several lines for
one fault - is printed with the seed that reproduces it. Prints one summary line and exits 1 on findings.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

DEFAULT_FILES = ["config/GameConfigData.json", "config/WaveData.json", "menus/HomeMenu.json", "menus/LoadingMenu.json",
                 "menus/GameUi.json", "templates/Ring_1.json", "templates/Duck_1-1.json", "templates/SmokeParticle.json"]
ODD_NUMBERS = [b"1e400", b"-1e400", b"1e38", b"3e38", b"1e300", b"2147483647", b"-2147483648", b"18446744073709551615",
               b"4294967297", b"0", b"-1", b"1e-45", b"99999999999"]


def mutate(text: bytes, rng: random.Random) -> bytes:
    data = bytearray(text)
    for _ in range(rng.randint(1, 3)):
        kind = rng.randrange(5)
        if not data:
            break
        at = rng.randrange(len(data))
        if kind == 0:  # a number replaced by an odd one
            numbers = [m.span() for m in re.finditer(rb"-?\d+(\.\d+)?([eE][-+]?\d+)?", bytes(data))]
            if numbers:
                a, b = rng.choice(numbers)
                data[a:b] = rng.choice(ODD_NUMBERS)
        elif kind == 1:
            data[at] = rng.randrange(256)
        elif kind == 2:
            del data[at:at + rng.randint(1, 8)]
        elif kind == 3:
            data[at:at] = data[at:at + rng.randint(1, 16)] * rng.randint(2, 50)
        else:
            del data[at:]
    return bytes(data)


def main() -> int:
    binary, count = sys.argv[1], int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    files = sys.argv[4:] or DEFAULT_FILES
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    findings = refused = played = 0
    with tempfile.TemporaryDirectory(prefix="floatmere-mutate-") as work:
        pristine = os.path.join(work, "pristine")
        shutil.copytree(source, pristine)
        for i in range(count):
            rng = random.Random(seed * 1_000_003 + i)
            name = files[i % len(files)]
            assets = os.path.join(work, "assets")
            data = os.path.join(work, "data")
            shutil.rmtree(assets, ignore_errors=True)
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(pristine, assets)
            path = os.path.join(assets, name)
            with open(path, "rb") as f:
                original = f.read()
            with open(path, "wb") as f:
                f.write(mutate(original, rng))
            try:
                run = subprocess.run([binary, "--headless", "--endless", "--frames", "600", "--assets", assets, "--data-dir", data],
                                     capture_output=True, timeout=60)
                status, out = run.returncode, (run.stdout + run.stderr).decode("utf-8", "replace")
            except subprocess.TimeoutExpired:
                status, out = "hang", ""
            errors = out.count("[error]")
            if status == 3 and errors == 1:
                refused += 1
            elif status == 0 and "start sequence finished" in out:
                played += 1
            else:
                findings += 1
                first = next((line for line in out.splitlines() if "[error]" in line), "")
                print(f"finding: seed {seed} run {i} file {name}: status {status}, {errors} error lines {first[:200]}")
    print(f"{count} mutated files: {played} played, {refused} refused with status 3, {findings} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
