#!/usr/bin/env python3
"""The balance report: plays a fixed set of seeds per modelled player (--player-skill novice, casual,
expert) headless and in parallel, and prints what they make of the game: endless length and score, the
default leisure game's score and how often its fish bonus is paid, the level mode's win rate for each
level of each difficulty, the boss, revives and fish per run. With --write it also puts the tables into
docs/balance.md, between the report's markers, with the content version they measured.

  tools/balance_report.py [--binary build/bin/floatmere] [--jobs N] [--runs N] [--only endless,leisure,level]
                          [--assets FOLDER] [--write docs/balance.md]

Every game starts from a copy of a returning player's data folder: the tutorial done (made once per report
by a scripted endless game), five energy. Endless games are cut off at --endless-minutes. Logs are read
for the lines the game writes anyway ("game played S s", "game over: score S", "level K won|lost: ...",
"run over: ...", "boss: life ...", "boss defeated", "level run: revive", "fish reward: N offered").
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROFILES = ["novice", "casual", "expert"]
DIFFICULTIES = [10, 15, 20]
FPS = 60
BEGIN, END = "<!-- balance report -->", "<!-- end of balance report -->"


ASSETS = ROOT / "assets"
GAME_ARGS = []  # --assets FOLDER when the report measures another content than the repository's


def content_version():
    """A short hash of every configuration record and object template: the content the figures are of."""
    digest = hashlib.sha256()
    for folder in ("config", "templates"):
        for path in sorted((ASSETS / folder).glob("*.json")):
            digest.update(path.name.encode())
            digest.update(path.read_bytes())
    return digest.hexdigest()[:12]


def revision():
    try:
        return subprocess.run(["git", "rev-parse", "--short=12", "HEAD"], cwd=ROOT, capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def run_game(binary, args, prefs, timeout=600):
    """Plays one headless game on a copy of the returning player's data and answers its log lines."""
    folder = tempfile.mkdtemp(prefix="balance-")
    try:
        shutil.copy(prefs, Path(folder) / "prefs.sqlite3")
        subprocess.run([str(binary), "--headless", "--data-dir", folder] + GAME_ARGS + args, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout, check=False)
        log = Path(folder) / "floatmere.log"
        return log.read_text(errors="replace").splitlines() if log.exists() else []
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def returning_player(binary, folder):
    """A data folder whose tutorial is done: a scripted endless game played from a fresh one to its end."""
    subprocess.run([str(binary), "--headless", "--endless", "--autoplay", "--quit-at-end", "--seed", "1000",
                    "--data-dir", str(folder)] + GAME_ARGS, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   timeout=600)
    prefs = Path(folder) / "prefs.sqlite3"
    if not prefs.exists():
        sys.exit("balance report: the returning player's data folder was not written")
    return prefs


def first(lines, pattern, cast=float):
    for line in lines:
        m = re.search(pattern, line)
        if m:
            return cast(m.group(1))
    return None


def fish_offered(lines):
    return sum(int(m.group(1)) for line in lines for m in [re.search(r"fish reward: (\d+) offered", line)] if m)


# ---- the three kinds of game ------------------------------------------------------------------------------

def endless_job(binary, prefs, profile, seed, minutes):
    lines = run_game(binary, ["--endless", "--autoplay", "--player-skill", profile, "--quit-at-end", "--seed", str(seed),
                              "--frames", str(minutes * 60 * FPS + 600)], prefs)
    played = first(lines, r"game (?:played|cut off at) ([\d.]+) s")
    score = first(lines, r"(?:game over: score|game cut off at [\d.]+ s: score) (\d+)", int)
    return {"minutes": (played or 0) / 60, "score": score or 0,
            "cut": any("game cut off at" in line for line in lines)}


def leisure_job(binary, prefs, profile, seed):
    lines = run_game(binary, ["--leisure", "--autoplay", "--player-skill", profile, "--quit-at-end", "--seed", str(seed)],
                     prefs)
    return {"score": first(lines, r"leisure over: score (\d+)", int) or 0, "fish": fish_offered(lines)}


def level_job(binary, prefs, profile, seed, levels):
    lines = run_game(binary, ["--level-menu", "--level", str(levels), "--autoplay", "--player-skill", profile,
                              "--seed", str(seed)], prefs)
    attempts = []  # (level number, won)
    for line in lines:
        m = re.search(r"level (\d+) (won|lost): score", line)
        if m:
            attempts.append((int(m.group(1)), m.group(2) == "won"))
    boss_number = levels + 1
    over = first(lines, r"run over: (won|lost) at level", str)
    return {"attempts": attempts, "won": over == "won", "reached_boss": any(n == boss_number for n, _ in attempts),
            "revives": sum(1 for line in lines if "level run: revive" in line), "fish": fish_offered(lines),
            "score": first(lines[::-1], r"run over: \w+ at level \d+, score (\d+)", int) or 0}


# ---- the tables --------------------------------------------------------------------------------------------

def spread(values, digits=0):
    if not values:
        return "-"
    fmt = "{:.%df}" % digits
    return f"{fmt.format(statistics.median(values))} ({fmt.format(min(values))}-{fmt.format(max(values))})"


def percent(part, whole):
    return f"{round(100 * part / whole)} %" if whole else "-"


def endless_table(results):
    rows = ["| | " + " | ".join(PROFILES) + " |", "|---|" + "---|" * len(PROFILES)]
    rows.append("| length, minutes: median (range) | " + " | ".join(spread([r["minutes"] for r in results[p]], 1) for p in PROFILES) + " |")
    rows.append("| score: median (range) | " + " | ".join(spread([r["score"] for r in results[p]]) for p in PROFILES) + " |")
    rows.append("| games cut off at the cap | " + " | ".join(f"{sum(r['cut'] for r in results[p])} of {len(results[p])}" for p in PROFILES) + " |")
    return rows


def leisure_table(results):
    rows = ["| | " + " | ".join(PROFILES) + " |", "|---|" + "---|" * len(PROFILES)]
    rows.append("| score: median (range) | " + " | ".join(spread([r["score"] for r in results[p]]) for p in PROFILES) + " |")
    rows.append("| above 200 (the fish bonus may be drawn) | " + " | ".join(
        percent(sum(r["score"] > 200 for r in results[p]), len(results[p])) for p in PROFILES) + " |")
    rows.append("| fish bonus paid | " + " | ".join(
        percent(sum(r["fish"] > 0 for r in results[p]), len(results[p])) for p in PROFILES) + " |")
    return rows


def level_tables(results):
    """One table per difficulty: each level's wins of its attempts by profile; then the runs."""
    out = []
    for levels in DIFFICULTIES:
        runs = {p: results[(p, levels)] for p in PROFILES}
        if not any(runs.values()):
            continue
        out += ["", f"#### {levels} levels and the boss ({len(runs[PROFILES[0]])} runs a profile)", "",
                "| level | " + " | ".join(PROFILES) + " |", "|---|" + "---|" * len(PROFILES)]
        for number in range(1, levels + 2):
            cells = []
            for p in PROFILES:
                tried = [won for run in runs[p] for n, won in run["attempts"] if n == number]
                cells.append(f"{percent(sum(tried), len(tried))} ({sum(tried)}/{len(tried)})" if tried else "-")
            name = "boss" if number == levels + 1 else str(number)
            out.append(f"| {name} | " + " | ".join(cells) + " |")
        reached = {p: [r for r in runs[p] if r["reached_boss"]] for p in PROFILES}
        out.append("| boss beaten, of runs that reach it | " + " | ".join(
            f"{percent(sum(r['won'] for r in reached[p]), len(reached[p]))} ({sum(r['won'] for r in reached[p])}/{len(reached[p])})"
            for p in PROFILES) + " |")
        out.append("| runs won | " + " | ".join(percent(sum(r["won"] for r in runs[p]), len(runs[p])) for p in PROFILES) + " |")
        out.append("| revives used a run | " + " | ".join(
            f"{statistics.mean([r['revives'] for r in runs[p]]):.1f}" for p in PROFILES) + " |")
        out.append("| fish a run: won / lost | " + " | ".join(
            f"{fish_mean([r for r in runs[p] if r['won']])} / {fish_mean([r for r in runs[p] if not r['won']])}" for p in PROFILES) + " |")
    return out


def leisure_default_seconds():
    """The game time the leisure setup menu starts with (its game-time row's default toggle)."""
    import json

    def walk(node):
        for b in node.get("behaviours", []):
            if b["type"] == "LeisureConfigItem" and node.get("name") == "GameTimeConfigItem":
                wanted = b["fields"]["defaultToggle"]
                for child in node.get("children", []):
                    if child.get("name") == wanted:
                        return next(c["fields"]["numKey"] for c in child["behaviours"] if c["type"] == "LeisureConfigItemKey")
        for child in node.get("children", []):
            found = walk(child)
            if found is not None:
                return found
        return None

    found = walk(json.loads((ASSETS / "menus/LeisureMenu.json").read_text()))
    return int(found) if found is not None else "?"


def fish_mean(runs):
    return f"{statistics.mean([r['fish'] for r in runs]):.1f}" if runs else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build/bin/floatmere"))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--runs", type=int, default=20, help="seeds a profile for each kind of game")
    parser.add_argument("--level-runs", type=int, default=0, help="seeds a profile and difficulty (default: --runs)")
    parser.add_argument("--endless-minutes", type=int, default=20)
    parser.add_argument("--only", default="endless,leisure,level")
    parser.add_argument("--assets", help="the game's assets folder to measure (default: the repository's assets)")
    parser.add_argument("--write", help="the notes file whose report section is replaced (docs/balance.md)")
    options = parser.parse_args()
    global ASSETS
    if options.assets:
        ASSETS = Path(options.assets).resolve()
        GAME_ARGS.extend(["--assets", str(ASSETS)])
    binary = Path(options.binary)
    if not binary.exists():
        sys.exit(f"balance report: {binary} is not built (make build)")
    kinds = set(options.only.split(","))
    level_runs = options.level_runs or options.runs
    seeds = range(1, options.runs + 1)

    with tempfile.TemporaryDirectory(prefix="balance-returning-") as folder:
        prefs = returning_player(binary, folder)
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            for p in PROFILES:
                if "level" in kinds:
                    for levels in DIFFICULTIES:
                        # Each difficulty its own seeds: the same seed would play its first levels the same way.
                        for s in range(1, level_runs + 1):
                            jobs[pool.submit(level_job, binary, prefs, p, levels * 1000 + s, levels)] = ("level", (p, levels))
                if "endless" in kinds:
                    for s in seeds:
                        jobs[pool.submit(endless_job, binary, prefs, p, s, options.endless_minutes)] = ("endless", p)
                if "leisure" in kinds:
                    for s in seeds:
                        jobs[pool.submit(leisure_job, binary, prefs, p, s)] = ("leisure", p)
            results = {"endless": defaultdict(list), "leisure": defaultdict(list), "level": defaultdict(list)}
            for future in concurrent.futures.as_completed(jobs):
                kind, key = jobs[future]
                results[kind][key].append(future.result())

    lines = [f"Content version {content_version()} (source {revision()}); seeds 1-{options.runs} a profile"
             + (f", {level_runs} level runs a profile and difficulty (seeds 10001-, 15001-, 20001-)"
                if "level" in kinds else "") + "."]
    if "endless" in kinds:
        lines += ["", f"#### Endless (returning player, cut off at {options.endless_minutes} minutes)", ""] + endless_table(results["endless"])
    if "leisure" in kinds:
        lines += ["", f"#### Leisure, the default game ({leisure_default_seconds()} s)", ""] + leisure_table(results["leisure"])
    if "level" in kinds:
        lines += level_tables(results["level"])
    text = "\n".join(lines)
    print(text)
    if options.write:
        write_section(Path(options.write), text)


def write_section(path, text):
    """Replaces what lies between the report's markers (or appends them) and keeps the rest of the notes."""
    old = path.read_text() if path.exists() else ""
    block = f"{BEGIN}\n{text}\n{END}"
    if BEGIN in old and END in old:
        new = old[:old.index(BEGIN)] + block + old[old.index(END) + len(END):]
    else:
        new = old.rstrip() + ("\n\n" if old else "") + block + "\n"
    path.write_text(new)
    print(f"balance report: written to {path}")


if __name__ == "__main__":
    main()
