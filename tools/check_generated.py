"""Checks that the committed assets are what the generators make: copies assets/ into a temporary folder,
runs every generator in tools/ into it (--root) and compares the result byte for byte with the assets.
Exits 1 naming every file that differs or that a generator adds; run the generators and commit their
output (or fix the generator) to make it pass."""
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(TOOLS)
# Generators that read what another one writes run after it: the duck portraits and drowned-duck
# frames (menu art) are drawn from the pond's ducks, the skill icons take their names from the level records.
FIRST = ["make_pond_art.py", "make_level_config.py"]


def generators():
    found = sorted(os.path.basename(p) for p in glob.glob(os.path.join(TOOLS, "make_*.py")))
    return [g for g in FIRST if g in found] + [g for g in found if g not in FIRST]


def files_under(folder):
    out = set()
    for base, _, names in os.walk(folder):
        for name in names:
            out.add(os.path.relpath(os.path.join(base, name), folder))
    return out


def main():
    with tempfile.TemporaryDirectory(prefix="floatmere-generated-") as copy:
        shutil.copytree(os.path.join(REPO, "assets"), os.path.join(copy, "assets"))
        for g in generators():
            run = subprocess.run([sys.executable, os.path.join(TOOLS, g), "--root", copy], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{g} failed (exit {run.returncode}):\n{run.stdout}{run.stderr}")
                return 1
        committed = os.path.join(REPO, "assets")
        made = os.path.join(copy, "assets")
        problems = []
        for rel in sorted(files_under(made)):
            theirs = os.path.join(committed, rel)
            if not os.path.exists(theirs):
                problems.append(f"assets/{rel}: made by a generator but not committed")
            elif not filecmp.cmp(theirs, os.path.join(made, rel), shallow=False):
                problems.append(f"assets/{rel}: differs from what the generators make")
        for p in problems:
            print(p)
        if problems:
            print(f"{len(problems)} generated file(s) out of date: run the generators (tools/make_*.py) and commit what they write")
            return 1
        print(f"{len(generators())} generators: every generated asset matches the committed one")
        return 0


if __name__ == "__main__":
    sys.exit(main())
