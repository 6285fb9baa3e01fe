#!/usr/bin/env python3
"""The endless game's pace: plays seeded, autoplayed headless endless games of the real binary and prints,
per seed, how long the game lasted (game minutes), its final score, what ended it and the score at each
minute; then the spread over all seeds.

  tools/pace_report.py [--binary build/bin/floatmere] [--seeds 1-20] [--minutes 15] [--jobs 4]
                       [--player fresh|returning|both]

A fresh player starts on an empty data folder, so the tutorial is played first. A returning player starts
on a copy of a data folder in which the tutorial was finished (made once per report by playing a fresh
game to its end). Each game is driven through the control protocol one game second at a time and is cut
off after --minutes game minutes. The end is read from the log: "game over: score ..." ends the game, and a
"bomb blew up: N ducks inside" or "meteorite struck: N ducks inside" line (N > 0) right before it names the
hazard that took the duck; otherwise the duck drowned.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

FPS = 60
ROOT = Path(__file__).resolve().parent.parent


class Game:
    """One game driven over the control protocol."""

    def __init__(self, binary, seed, data_dir):
        self.data_dir = Path(data_dir)
        self.proc = subprocess.Popen(
            [str(binary), "--headless", "--endless", "--autoplay", "--control", "--seed", str(seed),
             "--data-dir", str(data_dir)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the game ended without answering " + json.dumps(command))
            try:
                answer = json.loads(line)
            except json.JSONDecodeError:
                continue  # not an answer (the game writes nothing else there, but be lenient)
            if not answer.get("ok"):
                raise RuntimeError("command refused: " + line.strip())
            return answer

    def log_lines(self):
        log = self.data_dir / "floatmere.log"
        return log.read_text(errors="replace").splitlines() if log.exists() else []

    def close(self):
        try:
            self.ask({"cmd": "quit"})
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


HAZARD_LINES = (("bomb", "bomb blew up: "), ("meteorite", "meteorite struck: "))


def end_of_game(lines):
    """(cause, hazards) once the log holds a game over, else (None, hazards); hazards counts the blasts."""
    hazards = {"bomb": 0, "meteorite": 0}
    previous = ""
    for line in lines:
        for kind, text in HAZARD_LINES:
            if text in line:
                hazards[kind] += 1
        if "game over: score" in line:
            cause = "drowned"
            for kind, text in HAZARD_LINES:
                if text in previous and not previous.rstrip().endswith(f"{text}0 ducks inside"):
                    cause = kind
            return cause, hazards
        previous = line
    return None, hazards


def play(binary, seed, data_dir, minutes):
    game = Game(binary, seed, data_dir)
    per_minute = []
    result = {"seed": seed, "minutes": None, "score": 0, "cause": "cut off", "per_minute": per_minute,
              "hazards": {}}
    try:
        for second in range(1, minutes * 60 + 1):
            game.ask({"cmd": "step", "frames": FPS})
            state = game.ask({"cmd": "state"})
            result["score"] = state["score"]
            cause, hazards = end_of_game(game.log_lines())
            if second % 60 == 0 or (cause and second % 60 != 0):
                per_minute.append(state["score"])
            if cause:
                result["minutes"] = second / 60
                result["cause"] = cause
                break
        result["hazards"] = hazards
    except RuntimeError as error:
        # A game that stops answering is a fault of its own: say so in the table and go on.
        print(f"seed {seed}: {error}", file=sys.stderr)
        result["cause"] = "no answer"
    finally:
        game.close()
    return result


def make_returning_folder(binary, work, minutes):
    """A data folder whose tutorial is done: a fresh game played to its end."""
    folder = work / "returning-template"
    folder.mkdir()
    play(binary, 1000, folder, minutes)
    prefs = folder / "prefs.sqlite3"
    rows = {}
    if prefs.exists():
        with sqlite3.connect(prefs) as db:
            rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    if str(rows.get("isGuide")) != "1":
        sys.exit("the template game did not finish the tutorial; the returning player cannot be measured")
    for log in folder.glob("floatmere*.log"):
        log.unlink()
    return folder


def run_one(binary, seed, player, template, work, minutes):
    folder = work / f"{player}-{seed}"
    if template:
        shutil.copytree(template, folder)
    else:
        folder.mkdir()
    return play(binary, seed, folder, minutes)


def print_report(player, results, minutes):
    print(f"\n== {player} player ==")
    print(f"{'seed':>4} {'minutes':>7} {'score':>6} {'cause':<10} {'bombs':>5} {'meteor':>6}  score at each minute")
    for r in results:
        length = f"{r['minutes']:.1f}" if r["minutes"] is not None else f">{minutes}"
        h = r.get("hazards", {})
        print(f"{r['seed']:>4} {length:>7} {r['score']:>6} {r['cause']:<10} {h.get('bomb', 0):>5} "
              f"{h.get('meteorite', 0):>6}  {' '.join(str(s) for s in r['per_minute'])}")
    lengths = [r["minutes"] if r["minutes"] is not None else float(minutes) for r in results]
    scores = [r["score"] for r in results]
    inside = sum(1 for r in results if r["minutes"] is not None and 3 <= r["minutes"] <= 8)
    causes = {}
    for r in results:
        causes[r["cause"]] = causes.get(r["cause"], 0) + 1
    print(f"length: median {statistics.median(lengths):.1f} min, range {min(lengths):.1f}-{max(lengths):.1f}, "
          f"{inside} of {len(results)} inside 3-8 min")
    print(f"score: median {statistics.median(scores):.0f}, range {min(scores)}-{max(scores)}")
    print("ends: " + ", ".join(f"{n} {cause}" for cause, n in sorted(causes.items())))


def parse_seeds(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "bin" / "floatmere"))
    parser.add_argument("--seeds", default="1-20", help="a seed or a range, e.g. 1-20")
    parser.add_argument("--minutes", type=int, default=15, help="cut each game off after this many game minutes")
    parser.add_argument("--jobs", type=int, default=4, help="games played at the same time")
    parser.add_argument("--player", choices=["fresh", "returning", "both"], default="both")
    args = parser.parse_args()
    if args.minutes < 1 or args.jobs < 1:
        sys.exit("--minutes and --jobs must be at least 1")
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no game binary at {args.binary} (build first, or pass --binary)")
    seeds = parse_seeds(args.seeds)
    players = ["fresh", "returning"] if args.player == "both" else [args.player]
    with tempfile.TemporaryDirectory(prefix="pace-") as tmp:
        work = Path(tmp)
        template = make_returning_folder(args.binary, work, args.minutes) if "returning" in players else None
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for player in players:
                folder = template if player == "returning" else None
                futures = [pool.submit(run_one, args.binary, s, player, folder, work, args.minutes) for s in seeds]
                print_report(player, [f.result() for f in futures], args.minutes)


if __name__ == "__main__":
    main()
