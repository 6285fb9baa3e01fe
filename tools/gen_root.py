"""The folder a generator reads its inputs from and writes the assets into: the repository holding tools/,
or a copy of it named by `--root DIR` (the generated-assets check regenerates into a temporary copy)."""
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def _given_root():
    if "--root" not in sys.argv:
        return REPO
    i = sys.argv.index("--root")
    if i + 1 >= len(sys.argv):
        sys.exit("--root needs a folder")
    root = sys.argv[i + 1]
    del sys.argv[i:i + 2]
    if not os.path.isdir(os.path.join(root, "assets")):
        sys.exit(f"--root {root}: no assets folder there")
    return os.path.abspath(root)


ROOT = _given_root()
