#!/usr/bin/env python3
"""Writes the level mode's configuration records (assets/config): LevelConfigData, LevelWaveConfigData
(the level table), LevelWaveData (the level waves), InitSkillConfigData and UpgradeSkillConfigData.
The numbers and their reasons are in docs/level-content.md; tools/level_balance.py plays the levels
against model players to check them. Run from the repository root: python3 tools/make_level_config.py"""
import json
import math
import os

from gen_root import ROOT

CONFIG = os.path.join(ROOT, "assets/config")
ICONS = "Assets/Art/Images/Skills/"

DIFFICULTIES = [10, 15, 20]
LEVELS = max(DIFFICULTIES)


def write(name, type_name, data):
    with open(os.path.join(CONFIG, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"type": type_name, "labels": ["config"], "data": data}, f, ensure_ascii=False, indent=2)
        f.write("\n")


# ---------------------------------------------------------------- run statistics and their rows

LEVEL_CONFIG = {
    "initHp": 8,
    "equipLimit": 4,
    "initCreateRingTime": 1.2,
    "maxReviveCount": 1,
    "difficultyLevelTotals": DIFFICULTIES,
    "getLevelConfigs": [
        {"fieldDesc": "生命上限", "fieldStr": "hpLimit", "isPercentage": False},
        {"fieldDesc": "每关初始护甲", "fieldStr": "initArmor", "isPercentage": False},
        {"fieldDesc": "救起鸭子额外得分", "fieldStr": "scoreChange", "isPercentage": False},
        {"fieldDesc": "泳圈出现间隔（秒）", "fieldStr": "createRingTime", "isPercentage": False},
        {"fieldDesc": "鸭子额外坚持（秒）", "fieldStr": "duckLifeTimeExtend", "isPercentage": False},
        {"fieldDesc": "万能泳圈概率", "fieldStr": "univeRingRate", "isPercentage": True},
        {"fieldDesc": "二级鸭概率", "fieldStr": "duckL2Rate", "isPercentage": True},
        {"fieldDesc": "三级鸭概率", "fieldStr": "duckL3Rate", "isPercentage": True},
        {"fieldDesc": "四级鸭概率", "fieldStr": "duckL4Rate", "isPercentage": True},
        {"fieldDesc": "触手概率", "fieldStr": "tentacleRate", "isPercentage": True},
        {"fieldDesc": "炸弹概率", "fieldStr": "bombRate", "isPercentage": True},
        {"fieldDesc": "炸弹引信延长（秒）", "fieldStr": "bombLifeTimeExtend", "isPercentage": False},
        {"fieldDesc": "陨石概率", "fieldStr": "meteoriteRate", "isPercentage": True},
        {"fieldDesc": "道具鸭间隔（秒）", "fieldStr": "duckPropRate", "isPercentage": False},
        {"fieldDesc": "连击奖励（1为开启）", "fieldStr": "isHasComboReward", "isPercentage": False},
        {"fieldDesc": "本次商店折扣", "fieldStr": "moneyDiscount", "isPercentage": True},
    ],
    "getLevelSkillEventConfigs": [
        {"id": "SkillEvent_MergeDuck", "fieldDesc": "每救起10只鸭子，最危险的鸭子多坚持{0}秒"},
        {"id": "SkillEvent_GetScore", "fieldDesc": "本关每得150分，回复{0}点生命"},
        {"id": "SkillEvent_Combo3", "fieldDesc": "每3连击额外得{0}分"},
        {"id": "SkillEvent_Combo4", "fieldDesc": "每4连击随机救起{0}只一级鸭"},
        {"id": "SkillEvent_Combo5", "fieldDesc": "每5连击获得{0}点护甲"},
        {"id": "SkillEvent_AppearMeteorite", "fieldDesc": "陨石出现时，最危险的鸭子多坚持{0}秒"},
        {"id": "SkillEvent_AppearBomb", "fieldDesc": "炸弹出现时获得{0}点护甲"},
        {"id": "SkillEvent_BombDie", "fieldDesc": "拆除炸弹额外得{0}分"},
        {"id": "SkillEvent_AppearTentacle", "fieldDesc": "触手出现时，最危险的鸭子放慢{0}秒"},
        {"id": "SkillEvent_TentacleDie", "fieldDesc": "赶走触手后，这只鸭子多坚持{0}秒"},
        {"id": "SkillEvent_DuckDie", "fieldDesc": "鸭子溺水记录（{0}）"},
        {"id": "SkillEvent_ManualLiftingDuckL3", "fieldDesc": "亲手救起三级鸭记录（{0}）"},
        {"id": "SkillEvent_ManualLiftingDuckL4", "fieldDesc": "亲手救起四级鸭记录（{0}）"},
        {"id": "SkillEvent_ManualLiftingDuck", "fieldDesc": "每亲手救起10只鸭子，所有鸭子多坚持{0}秒"},
    ],
}

# ---------------------------------------------------------------- the level waves

# Wave i of the scripted list has difficulty d = TOP_DIFFICULTY * min(1, i / RAMP_WAVES): it climbs over
# the first RAMP_WAVES waves and then holds. Level k (1-based) starts at wave LEVEL_STEP (k - 1), so each
# level opens further on than the one before, and a long level flows on into the next level's waves. The
# boss level plays the last level's waves again, for as long as the fight lasts, and after the list the
# auto waves, a plateau a little above its top. Tuned with make balance (docs/balance.md): the first
# levels stay gentle, level 10 of the shortest difficulty is a real test for a casual player, and the
# longer difficulties spend their last levels on the top waves.
SCRIPTED = 77
RAMP_WAVES = 43
TOP_DIFFICULTY = 0.8
AUTO_DIFFICULTY = 0.85
LEVEL_STEP = 3


def lerp(a, b, t):
    return a + (b - a) * t


def clamp01(x):
    return max(0.0, min(1.0, x))


def wave(i, d, auto=False):
    # Four level-1 ducks in every wave, a level-2 duck from the third wave on, level 3 from about a third
    # of the list and level 4 from about two thirds; along the list no count ever falls.
    counts = [4 + int(lerp(0, 3, d)),
              int(lerp(0.9, 4, clamp01(d / 0.6))),
              int(lerp(0.4, 3.5, clamp01((d - 0.1) / 0.6))),
              int(lerp(0.3, 2.5, clamp01((d - 0.3) / 0.6)))]
    ids, id_counts = [], []
    for level, count in enumerate(counts, start=1):
        if count == 0:
            continue
        # Spread a level's ducks over its three looks so a wave never looks like a row of twins.
        looks = [count // 3 + (1 if v < count % 3 else 0) for v in range(3)]
        start = (i + level) % 3
        for v in range(3):
            look = (start + v) % 3
            if looks[v]:
                ids.append(f"Duck_{level}-{look + 1}")
                id_counts.append(looks[v])
    min_time = round(lerp(2.2, 0.8, d), 2)
    max_time = round(min_time + lerp(0.8, 0.4, d), 2)
    surplus = int(round(lerp(0, 5, d)))
    return {"ids": ids, "idCounts": id_counts, "startNextWaveSurplusCount": surplus, "minTime": min_time,
            "maxTime": max_time}


LEVEL_WAVES = {
    # The same pond cap as the endless mode: a full pond still leaves room to drag a ring.
    "maxScreenDuckLevelTotal": 18,
    "waveItemDatas": [wave(i, TOP_DIFFICULTY * min(1.0, i / RAMP_WAVES)) for i in range(SCRIPTED)],
    "autoWaveItemDatas": [wave(SCRIPTED + i, AUTO_DIFFICULTY, auto=True) for i in range(5)],
}

# ---------------------------------------------------------------- the level table

# Hazards come in one at a time and then grow; every value is added when the level is reached, so
# they add up over the run (the boss level of a run applies its entry's updates a second time).
RATE_UPDATES = {
    3: [("duckL2Rate", 0.05)],
    4: [("tentacleRate", 0.04)],
    5: [("bombRate", 0.04), ("duckL2Rate", 0.03)],
    6: [("duckL2Rate", 0.02)],
    7: [("meteoriteRate", 0.03)],
    8: [("tentacleRate", 0.02), ("duckL2Rate", 0.02)],
    # The last level of each difficulty (10, 15, 20) adds nothing: the boss level plays the last level's
    # entry again and would add its updates a second time; what it would add comes a level earlier.
    9: [("bombRate", 0.02), ("duckL3Rate", 0.03), ("meteoriteRate", 0.01)],
    11: [("duckL2Rate", 0.02)],
    12: [("duckL4Rate", 0.02), ("tentacleRate", 0.02)],
    13: [("bombRate", 0.02), ("duckL3Rate", 0.01)],
    14: [("meteoriteRate", 0.02), ("duckL3Rate", 0.02), ("duckL2Rate", 0.02)],
    16: [("tentacleRate", 0.02), ("duckL4Rate", 0.01)],
    17: [("bombRate", 0.02)],
    18: [("meteoriteRate", 0.02), ("duckL4Rate", 0.01)],
    19: [("duckL3Rate", 0.02), ("tentacleRate", 0.02), ("bombRate", 0.02), ("meteoriteRate", 0.02)],
}


# How strongly the hazards and bigger ducks grow from level to level (tuned with make balance).
HAZARD_SCALE = 2.5

STORY_LAST_CHAPTER = 8  # the preface and eight chats


def level_time(k):
    # 60 s for the first three levels, five more every three levels, up to 80 s from level 13 on.
    return float(min(80, 60 + 5 * ((k - 1) // 3)))


def level_entry(k):
    look = k % 3 + 1
    return {
        "startWaveIndex": LEVEL_STEP * (k - 1),
        "waveTime": level_time(k),
        # One story chapter for every two levels won (chapter 0 is the preface, always open), up to the
        # story's last chapter.
        "unlockSotryIndex": min(STORY_LAST_CHAPTER, (k + 1) // 2),
        "rateId_Duck_l1": f"Duck_1-{look}",
        "rateId_Duck_l2": f"Duck_2-{look}",
        "rateId_Duck_l3": f"Duck_3-{look}",
        "rateId_Duck_l4": f"Duck_4-{look}",
        "configUpdateRates": [{"fieldName": f, "updateValue": round(v * HAZARD_SCALE, 3)} for f, v in RATE_UPDATES.get(k, [])],
    }


LEVEL_TABLE = {"levelWaveConfigs": [level_entry(k) for k in range(1, LEVELS + 1)]}

# ---------------------------------------------------------------- skills


def field(amount, name):
    return amount, name, "Event_UpdateField"


def event(amount, name):
    return amount, name, "Event_UpdateSkillEvent"


def equip(level, name):
    return level, name, "Event_AddEquip"


INIT_SKILLS = [
    # (function, desc, recommend, icon)
    (field(4, "hpLimit"), "生命上限+4，每关都从满血开始", "新手首选", "skill_hp"),
    (field(2, "initArmor"), "每关开局自带2点护甲，先挡伤害再扣血", "稳扎稳打", "skill_armor"),
    (field(-0.2, "createRingTime"), "泳圈出现间隔缩短0.2秒", "手快的人", "skill_ring_time"),
    (field(3, "duckLifeTimeExtend"), "每只鸭子多坚持3秒才会沉下去", "手慢也不怕", "skill_life"),
    (field(0.1, "univeRingRate"), "万能泳圈概率+10%，它能救起任何鸭子", "灵活应对", "skill_unive"),
    (field(1, "isHasComboReward"), "开启连击奖励：连击攒满后鸭子雨从天而降", "高分玩家", "skill_combo_reward"),
    (equip(0, "ShootEquip"), "开局携带一台射击器，自动救起一级鸭", "省心省力", "skill_equip_shoot"),
    (field(1, "scoreChange"), "每救起一只鸭子多得1分，早点攒够钱买技能", "攒钱达人", "skill_score"),
]

# (function, desc, money, rate, icon, verify (field or event, bound) or None, debuff or None, buffDesc)
UPGRADE_SKILLS = [
    (field(2, "hpLimit"), "生命上限+2", 30, 10, "skill_hp", ("hpLimit", 20), None, ""),
    (field(1, "initArmor"), "每关开局多1点护甲", 25, 10, "skill_armor", ("initArmor", 5), None, ""),
    (field(-0.1, "createRingTime"), "泳圈出现间隔缩短0.1秒", 30, 8, "skill_ring_time", ("createRingTime", 0.6), None, ""),
    (field(3, "duckLifeTimeExtend"), "每只鸭子多坚持3秒", 35, 8, "skill_life", ("duckLifeTimeExtend", 12), None, ""),
    (field(0.05, "univeRingRate"), "万能泳圈概率+5%", 35, 6, "skill_unive", ("univeRingRate", 0.3), None, ""),
    (field(1, "scoreChange"), "每救起一只鸭子多得1分", 40, 6, "skill_score", ("scoreChange", 3), None, ""),
    (field(0.2, "moneyDiscount"), "下一关开始前，商店价格再降两成", 10, 5, "skill_discount", ("moneyDiscount", 0.4), None, ""),
    (field(-1, "reviveCount"), "多一次复活机会", 60, 3, "skill_revive", ("reviveCount", -1), None, ""),
    (field(1, "isHasComboReward"), "开启连击奖励：连击攒满后鸭子雨从天而降", 40, 8, "skill_combo_reward",
     ("isHasComboReward", 1), None, ""),
    (field(20, "duckPropRate"), "每20秒游来一只道具鸭，救起它能让池塘慢下来", 35, 5, "skill_prop_duck", ("duckPropRate", 20), None, ""),
    (field(3, "bombLifeTimeExtend"), "炸弹引信延长3秒", 20, 4, "skill_fuse", ("bombLifeTimeExtend", 9), None, ""),
    (event(3, "SkillEvent_Combo3"), "每3连击额外得3分", 30, 8, "skill_combo3", ("SkillEvent_Combo3", 9), None, ""),
    (event(1, "SkillEvent_Combo4"), "每4连击随机救起1只一级鸭", 45, 5, "skill_combo4", ("SkillEvent_Combo4", 3), None, ""),
    (event(1, "SkillEvent_Combo5"), "每5连击获得1点护甲", 40, 5, "skill_combo5", ("SkillEvent_Combo5", 3), None, ""),
    (event(4, "SkillEvent_MergeDuck"), "每救起10只鸭子，最危险的鸭子多坚持4秒", 30, 7, "skill_merge_life",
     ("SkillEvent_MergeDuck", 12), None, ""),
    (event(1, "SkillEvent_GetScore"), "本关每得150分回复1点生命", 45, 5, "skill_score_heal", ("SkillEvent_GetScore", 3), None, ""),
    (event(5, "SkillEvent_BombDie"), "每拆除一枚炸弹额外得5分", 20, 4, "skill_bomb_score", ("SkillEvent_BombDie", 15), None, ""),
    (event(1, "SkillEvent_AppearBomb"), "每出现一枚炸弹，获得1点护甲", 25, 4, "skill_bomb_armor", ("SkillEvent_AppearBomb", 2), None, ""),
    (event(3, "SkillEvent_AppearMeteorite"), "每落下一颗陨石，最危险的鸭子多坚持3秒", 20, 4, "skill_meteor_life",
     ("SkillEvent_AppearMeteorite", 9), None, ""),
    (event(3, "SkillEvent_AppearTentacle"), "触手出现时，最危险的鸭子放慢3秒", 25, 4, "skill_tentacle_slow",
     ("SkillEvent_AppearTentacle", 9), None, ""),
    (event(4, "SkillEvent_TentacleDie"), "赶走触手后，这只鸭子多坚持4秒", 20, 4, "skill_tentacle_life",
     ("SkillEvent_TentacleDie", 12), None, ""),
    (event(1, "SkillEvent_ManualLiftingDuck"), "每亲手救起10只鸭子，所有鸭子多坚持1秒", 35, 5, "skill_manual_life",
     ("SkillEvent_ManualLiftingDuck", 3), None, ""),
    (equip(0, "ShootEquip"), "射击器：自动救起范围内的一级鸭", 50, 5, "skill_equip_shoot", None, None, ""),
    (equip(0, "ShootRingEquip"), "弹弓：吸收一级泳圈当弹药，打救低级鸭子", 55, 4, "skill_equip_ring", None, None, ""),
    (equip(0, "FissionEquip"), "分裂器：把高级鸭子拆成两只低级鸭", 50, 4, "skill_equip_fission", None, None, ""),
    (equip(0, "FreezeEquip"), "冰冻器：让范围内的一切慢下来", 50, 4, "skill_equip_freeze", None, None, ""),
    (equip(0, "HealthEquip"), "治疗器：吸收一级泳圈回复生命", 60, 3, "skill_equip_health", None, None, ""),
    (equip(0, "FishingNetEquip"), "渔网：收集一级泳圈，攒够了变成大万能泳圈", 55, 3, "skill_equip_net", None, None, ""),
    # Bargains with a catch: the same good effect, cheaper, paid for with a harder pond.
    (field(1, "initArmor"), "便宜护甲：每关开局多1点护甲", 12, 4, "skill_armor_risk", ("initArmor", 5),
     field(0.03, "meteoriteRate"), "陨石概率+3%"),
    (field(2, "hpLimit"), "拼命三郎：生命上限+2", 15, 4, "skill_hp_risk", ("hpLimit", 20),
     field(0.04, "tentacleRate"), "触手概率+4%"),
    (field(-0.1, "createRingTime"), "泳圈急送：泳圈间隔缩短0.1秒", 15, 4, "skill_ring_time_risk", ("createRingTime", 0.6),
     field(0.04, "duckL2Rate"), "二级鸭概率+4%"),
    (event(10, "SkillEvent_BombDie"), "拆弹悬赏：每拆除一枚炸弹额外得10分", 15, 3, "skill_bomb_score_risk",
     ("SkillEvent_BombDie", 15), field(0.05, "bombRate"), "炸弹概率+5%"),
    (field(40, "money"), "预支奖金：立刻拿到40分", 0, 3, "skill_money_risk", ("hpLimit", 6),
     field(-2, "hpLimit"), "生命上限-2"),
]


def init_skill(entry):
    (num, text, func), desc, recommend, icon = entry
    return {"numValue": num, "strValue": text, "funcName": func, "desc": desc, "recommend": recommend,
            "img": ICONS + icon + ".png"}


def upgrade_skill(entry):
    (num, text, func), desc, money, rate, icon, verify, debuff, buff_desc = entry
    d_num, d_text, d_func = debuff if debuff else (0, "", "")
    v_field, v_value = verify if verify else ("", 0)
    return {"numValue": num, "strValue": text, "funcName": func, "desc": desc, "money": money,
            "img": ICONS + icon + ".png", "debuffNumValue": d_num, "debuffStrValue": d_text, "debuffFuncName": d_func,
            "buffDesc": buff_desc, "rate": rate, "verifyField": v_field, "verifyValue": v_value}


def icon_names():
    return sorted({e[3] for e in INIT_SKILLS} | {e[4] for e in UPGRADE_SKILLS})


if __name__ == "__main__":
    write("LevelConfigData", "LevelConfigData", LEVEL_CONFIG)
    write("LevelWaveConfigData", "LevelWaveConfigData", LEVEL_TABLE)
    write("LevelWaveData", "LevelWaveData", LEVEL_WAVES)
    write("InitSkillConfigData", "InitSkillConfigData", {"skills": [init_skill(e) for e in INIT_SKILLS]})
    write("UpgradeSkillConfigData", "UpgradeSkillConfigData", {"skills": [upgrade_skill(e) for e in UPGRADE_SKILLS]})
    print("level records written;", len(INIT_SKILLS), "initial and", len(UPGRADE_SKILLS), "upgrade skills,",
          len(icon_names()), "icons named")
