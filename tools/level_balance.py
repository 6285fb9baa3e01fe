#!/usr/bin/env python3
"""Plays every level of the level table against model players and prints how often each wins, the hit
points it loses and the score it makes. A model, not the game: it follows the spawner, the danger
gates and the damage rules, and replaces the hand with a budget of actions per second. Used to tune the
numbers in tools/make_level_config.py; the reasoning is in docs/level-content.md.
Run from the repository root: python3 tools/level_balance.py [runs per level]"""
import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def load(name):
    with open(os.path.join(ROOT, "assets/config", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["data"]


GAME = load("GameConfigData")
LEVEL = load("LevelConfigData")
TABLE = load("LevelWaveConfigData")["levelWaveConfigs"]
WAVES = load("LevelWaveData")
LIFE = {1: 25.0, 2: 30.0, 3: 35.0, 4: 40.0}  # the duck templates' LifeTime
BOMB_FUSE = 20.0      # assumed fuse of the bomb template
BLAST_KILL = 0.12     # chance that a blast catches a given duck
METEOR_FALL = 2.0     # seconds between a meteorite's aim and its impact
DT = 0.05

# Model players: actions per second, share of actions wasted, whether they look at the most urgent duck
# first and whether they deal with tentacles, bombs and meteorites.
PLAYERS = {
    "idle": (0.0, 0.0, False),
    "careless": (0.55, 0.35, False),
    "decent": (0.85, 0.1, True),
}


class Duck:
    def __init__(self, level, life):
        self.level, self.life, self.tentacle, self.doomed = level, life, False, None

    def danger(self):
        if self.life > GAME["lastLifeTime0"]:
            return 0
        if self.life > GAME["lastLifeTime1"]:
            return 1
        if self.life > GAME["lastLifeTime2"]:
            return 2
        return 3


def rates_at(k):
    """Cumulative spawn weights when level k (1-based) is played, from a fresh run without skills."""
    rates = {}
    for i in range(2, k + 1):
        for u in TABLE[i - 1]["configUpdateRates"]:
            rates[u["fieldName"]] = round(rates.get(u["fieldName"], 0) + u["updateValue"], 3)
    return rates


def play(k, player, rng, stats=None):
    stats = stats or {}
    speed, waste, smart = PLAYERS[player]
    entry = TABLE[k - 1]
    rates = rates_at(k)
    hp = LEVEL["initHp"] + stats.get("hpLimit", 0)
    armor = stats.get("initArmor", 0)
    extend = stats.get("duckLifeTimeExtend", 0)
    ring_time = LEVEL["initCreateRingTime"] + stats.get("createRingTime", 0)
    subs = [(rates.get("duckL2Rate", 0), ("duck", 2)), (rates.get("duckL3Rate", 0), ("duck", 3)),
            (rates.get("duckL4Rate", 0), ("duck", 4)), (rates.get("bombRate", 0), ("bomb", 0)),
            (rates.get("meteoriteRate", 0), ("meteor", 0)), (rates.get("tentacleRate", 0), ("tentacle", 0))]
    subs = [s for s in subs if s[0] > 0]
    if subs:
        subs.append((1.0, ("", 0)))
    scripted, auto = WAVES["waveItemDatas"], WAVES["autoWaveItemDatas"]
    pool, index, is_auto = [], entry["startWaveIndex"], False

    def add_wave(w):
        for id_, c in zip(w["ids"], w["idCounts"]):
            pool.extend([int(id_[5])] * c)
        return w

    w = add_wave(scripted[index])
    wait = rng.uniform(w["minTime"], w["maxTime"])
    ducks, bombs, meteors = [], [], []
    rings, ring_wait, busy = 0, ring_time, 0.0
    t, score, lost = 0.0, 0, 0
    while t < entry["waveTime"]:
        t += DT
        # Spawner: the pond's duck level total gates every spawn.
        if pool and sum(d.level for d in ducks) < WAVES["maxScreenDuckLevelTotal"]:
            wait -= DT
            if wait <= 0:
                kind = ("", 0)
                while subs:
                    kind = rng.choices([s[1] for s in subs], [s[0] for s in subs])[0]
                    if kind[0] != "tentacle":
                        break
                    calm = [d for d in ducks if d.danger() == 0 and not d.tentacle]
                    if calm:
                        rng.choice(calm).tentacle = True
                if kind[0] == "duck":
                    ducks.append(Duck(kind[1], LIFE[kind[1]] + extend))
                elif kind[0] == "bomb":
                    bombs.append(BOMB_FUSE + stats.get("bombLifeTimeExtend", 0))
                elif kind[0] == "meteor" and ducks:
                    target = rng.choice(ducks)
                    target.doomed = METEOR_FALL
                else:
                    level = pool.pop(rng.randrange(len(pool)))
                    ducks.append(Duck(level, LIFE[level] + extend))
                wait = rng.uniform(w["minTime"], w["maxTime"])
        if len(pool) <= w["startNextWaveSurplusCount"]:
            if not is_auto and index < len(scripted) - 1:
                index += 1
                w = add_wave(scripted[index])
            else:
                is_auto = True
                w = add_wave(rng.choice(auto))
        # Rings: the level mode fills the pond up to 30 rings' worth.
        if rings < 30:
            ring_wait -= DT
            if ring_wait <= 0:
                ring_wait, rings = ring_time, rings + 1
        # Ageing with the danger gates: a duck waits while the next danger level is full.
        counts = [sum(1 for d in ducks if d.danger() == n) for n in range(4)]
        caps = [GAME["maxDangerLevel1Count"], GAME["maxDangerLevel2Count"], GAME["maxDangerLevel3Count"]]
        dead = []
        for d in ducks:
            n = d.danger()
            if n == 3 or counts[n + 1] < caps[n]:
                d.life -= DT * (2 if d.tentacle else 1)
            if d.doomed is not None:
                d.doomed -= DT
                if d.doomed <= 0:
                    d.life = 0
            if d.life <= 0:
                dead.append(d)
        for i in range(len(bombs)):
            bombs[i] -= DT
        for b in [b for b in bombs if b <= 0]:
            bombs.remove(b)
            dead.extend(d for d in ducks if d not in dead and rng.random() < BLAST_KILL)
        for d in dead:
            ducks.remove(d)
            damage = d.level
            absorbed = min(armor, damage)
            armor, hp, lost = armor - absorbed, hp - (damage - absorbed), lost + damage
            if hp <= 0:
                return False, lost, score
        # The player.
        busy -= DT
        if speed > 0 and busy <= 0 and ducks:
            if smart and bombs and rings >= 1:
                bombs.pop(0)
                rings -= 1
                busy = 2 / speed
                continue
            if smart and any(d.tentacle for d in ducks):
                next(d for d in ducks if d.tentacle).tentacle = False
                busy = 1 / speed
                continue
            order = sorted(ducks, key=lambda d: (d.doomed is None, d.life)) if smart else rng.sample(ducks, len(ducks))
            for d in order:
                cost = 2 ** (d.level - 1)
                if rings >= cost:
                    busy = cost / speed
                    if rng.random() < waste:
                        break
                    rings -= cost
                    ducks.remove(d)
                    score += d.level + stats.get("scoreChange", 0)
                    break
    return True, lost, score


def bought_by(k):
    """About one skill per level won, spread over the four that keep ducks alive (see the docs)."""
    n = k - 1
    return {"hpLimit": 2 * (n // 4), "initArmor": n // 4, "duckLifeTimeExtend": 3 * (n // 5),
            "createRingTime": -0.1 * (n // 5)}


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    rng = random.Random(7)
    print(f"{'level':>5} {'time':>5} " + " ".join(f"{p:>22}" for p in PLAYERS) + f"{'decent with skills':>22}")
    for k in range(1, len(TABLE) + 1):
        row = []
        for p in PLAYERS:
            results = [play(k, p, rng) for _ in range(runs)]
            wins = sum(r[0] for r in results) / runs
            lost = sum(r[1] for r in results) / runs
            score = sum(r[2] for r in results) / runs
            row.append(f"win {wins:4.0%} hp-{lost:4.1f} s{score:4.0f}")
        results = [play(k, "decent", rng, bought_by(k)) for _ in range(runs)]
        row.append(f"win {sum(r[0] for r in results) / runs:4.0%} hp-{sum(r[1] for r in results) / runs:4.1f}")
        print(f"{k:>5} {TABLE[k - 1]['waveTime']:>5.0f} " + " ".join(f"{c:>22}" for c in row))


if __name__ == "__main__":
    main()
