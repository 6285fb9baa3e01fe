#!/usr/bin/env python3
"""Writes the wave records of the endless and the leisure game (assets/config/WaveData.json and
LeisureWaveData.json). The level mode's waves are tools/make_level_config.py's. The numbers are tuned with
the balance report (make balance, docs/balance.md); their reasons are in docs/pond.md ("Pace").
Run from the repository root: python3 tools/make_wave_config.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONFIG = os.path.join(ROOT, "assets/config")


def write(name, data):
    with open(os.path.join(CONFIG, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"type": name, "labels": ["config"], "data": data}, f, ensure_ascii=False, indent=2)
        f.write("\n")


def lerp(a, b, t):
    return a + (b - a) * t


def clamp01(x):
    return max(0.0, min(1.0, x))


def ramp(start, end, d):
    """A count that climbs from `start` at difficulty `start_d`... to `end` at difficulty 1; below 0 none."""
    return max(0, int(lerp(start, end, d)))


def ids_of(i, counts, bombs, meteorites):
    """The wave's ids: each level's ducks spread over its three looks, then the hazards."""
    ids, id_counts = [], []
    for level, count in enumerate(counts, start=1):
        looks = [count // 3 + (1 if v < count % 3 else 0) for v in range(3)]
        start = (i + level) % 3
        for v in range(3):
            look = (start + v) % 3
            if looks[v]:
                ids.append(f"Duck_{level}-{look + 1}")
                id_counts.append(looks[v])
    for name, count in (("Bomb", bombs), ("Meteorite", meteorites)):
        if count:
            ids.append(name)
            id_counts.append(count)
    return ids, id_counts


# ---------------------------------------------------------------- the endless game

# The scripted waves climb for about eight minutes, so a game's length tells how good its player is: a
# new player meets more than they can handle after two or three minutes, a regular one after five or six,
# a practised one after eight or more, on the plateau of the auto waves. Wave i has difficulty
# d = i / (ENDLESS_SCRIPTED - 1).
ENDLESS_SCRIPTED = 30


def endless_wave(i, d, auto=False):
    # Level-1 ducks throughout; level 2 from the start, level 3 from about a fifth of the list, level 4
    # from about two fifths; a bomb every other wave from a sixth of the list, a meteorite every third
    # wave from two fifths on.
    counts = [ramp(3.5, 2, d), ramp(0.8, 2.6, d), ramp(-0.5, 2.2, d), ramp(-0.9, 1.8, d)]
    bombs = 1 if d >= 0.15 and i % 2 == 0 else 0
    meteorites = 1 if d >= 0.4 and i % 3 == 0 else 0
    if auto:
        bombs, meteorites = 1, i % 2
    min_time = round(lerp(3.0, 1.6, d), 2)
    max_time = round(min_time + lerp(1.0, 0.6, d), 2)
    ids, id_counts = ids_of(i, counts, bombs, meteorites)
    return {"ids": ids, "idCounts": id_counts, "startNextWaveSurplusCount": 0 if i == 0 else (1 if d < 0.5 else 2),
            "minTime": min_time, "maxTime": max_time}


ENDLESS_WAVES = {
    "maxScreenDuckLevelTotal": 20,
    "waveItemDatas": [endless_wave(i, i / (ENDLESS_SCRIPTED - 1)) for i in range(ENDLESS_SCRIPTED)],
    "autoWaveItemDatas": [endless_wave(ENDLESS_SCRIPTED + i, 1.0, auto=True) for i in range(5)],
}


# ---------------------------------------------------------------- the leisure game

# Drowning does not end a leisure game, so its pond may be busier: the score is what a player keeps up
# with in the time they chose (five minutes by default). The scripted waves climb over about two minutes.
LEISURE_SCRIPTED = 8


def leisure_wave(i, d, auto=False):
    counts = [ramp(4, 4, d), ramp(1, 2.5, d), ramp(0, 1.2, d), ramp(-1, 0.6, d)]
    min_time = round(lerp(LEISURE_PAUSE[0], LEISURE_PAUSE[1], d), 2)
    max_time = round(min_time + lerp(1.0, 0.6, d), 2)
    ids, id_counts = ids_of(i, counts, 0, 0)
    return {"ids": ids, "idCounts": id_counts, "startNextWaveSurplusCount": 0 if i == 0 else (1 if d < 0.5 else 2),
            "minTime": min_time, "maxTime": max_time}


LEISURE_PAUSE = (3.18, 1.78)
LEISURE_WAVES = {
    "maxScreenDuckLevelTotal": 20,
    "waveItemDatas": [leisure_wave(i, i / (LEISURE_SCRIPTED - 1)) for i in range(LEISURE_SCRIPTED)],
    "autoWaveItemDatas": [leisure_wave(LEISURE_SCRIPTED + i, 1.0, auto=True) for i in range(5)],
}


if __name__ == "__main__":
    write("WaveData", ENDLESS_WAVES)
    write("LeisureWaveData", LEISURE_WAVES)
