#!/usr/bin/env python3
"""Writes the level mode's equipment and boss content: the EquipConfigData record, the templates of the
six equipment bodies, their bullets and the boss parts, and their pictures (pond art and reward-menu
icons). This script is the source: edit it and run it again rather than the JSON or SVG files.
Run from the repository root: python3 tools/make_equip_boss_content.py"""
import json
import math
import os

from gen_root import ROOT

CONFIG = os.path.join(ROOT, "assets/config")
TEMPLATES = os.path.join(ROOT, "assets/templates")
POND_ART = os.path.join(ROOT, "assets/art/pond")
ICONS = os.path.join(ROOT, "assets/art/Images/Equip")

# Outline colours by level: green, blue, violet; the last level of every kind is the violet one.
LEVEL_COLORS = [[0.49, 0.85, 0.34, 1.0], [0.31, 0.64, 1.0, 1.0], [0.70, 0.42, 1.0, 1.0]]

# Each kind: (id, behaviour, body colour, [(cd, range, otherNumValue, recovery, desc)], otherStringValue).
# Ranges are diameters in world units (the pond is 9 wide); a level makes the cooldown shorter and the
# reach wider, and raises the kind's own value where it has one.
KINDS = [
    ("ShootEquip", "射击器", "", [
        (4.0, 4.2, 1, 8, "每4秒向范围内最危险的一级鸭发射子弹，把它救起；没有鸭子时射向触手怪"),
        (3.2, 4.8, 1, 16, "每3.2秒救起范围内最危险的一级鸭，范围更大；没有鸭子时射向触手怪"),
        (2.5, 5.4, 1, 28, "每2.5秒救起范围内最危险的一级鸭，范围最大；射向触手怪伤害更高"),
    ]),
    ("ShootRingEquip", "泳圈炮", "弹仓容量", [
        (3.5, 4.4, 3, 10, "吸入飘过的一级泳圈当弹药，救起范围内等级不超过弹药数的鸭子"),
        (3.0, 5.0, 5, 20, "弹仓更大，范围更大：吸满泳圈后一发就能救起高级鸭子"),
        (2.5, 5.6, 8, 34, "弹仓最大，射得最快：最高能一发救起四级鸭"),
    ]),
    ("FissionEquip", "分裂器", "", [
        (6.0, 4.4, 1, 10, "每6秒射向范围内等级最高的鸭子，把它分成一只一级鸭和一只低一级的鸭子"),
        (5.0, 5.0, 1, 20, "每5秒分裂范围内等级最高的鸭子，范围更大"),
        (4.0, 5.6, 1, 34, "每4秒分裂范围内等级最高的鸭子，范围最大；射向触手怪伤害更高"),
    ]),
    ("FreezeEquip", "冰冻器", "冰冻秒数", [
        (10.0, 3.8, 3, 10, "每10秒冻住范围内的一切3秒：鸭子沉得更慢，触手怪也变慢"),
        (9.0, 4.4, 4, 20, "每9秒冻住范围内的一切4秒，范围更大"),
        (8.0, 5.0, 5, 34, "每8秒冻住范围内的一切5秒，范围最大"),
    ]),
    ("HealthEquip", "治疗器", "", [
        (12.0, 4.2, 0, 12, "受伤时每12秒吸入附近一个一级泳圈，恢复1点生命"),
        (10.0, 4.8, 0, 24, "受伤时每10秒吸入一个一级泳圈，恢复1点生命，范围更大"),
        (8.0, 5.4, 0, 40, "受伤时每8秒吸入一个一级泳圈，恢复1点生命，范围最大"),
    ]),
    ("FishingNetEquip", "渔网", "几个泳圈织成大泳圈", [
        (5.0, 4.2, 5, 10, "每5秒网住附近一个一级泳圈，攒满5个织成一个能救起所有鸭子的大万能泳圈"),
        (4.0, 4.8, 4, 20, "每4秒网住一个一级泳圈，攒满4个织成大万能泳圈"),
        (3.5, 5.4, 3, 34, "每3.5秒网住一个一级泳圈，攒满3个就织成大万能泳圈"),
    ]),
]

BEHAVIOUR = {k[0]: k[0] for k in KINDS}
EQUIP_RADIUS = 0.55


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_svg(path, size, body):
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 100 100">{body}</svg>\n')


def sprite(picture, size, order, color=None):
    fields = {"picture": picture, "size": [size, size], "order": order}
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def node(name, behaviours=None, children=None, active=True, pos=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos:
        n["position"] = pos
    n["behaviours"] = behaviours or []
    if children:
        n["children"] = children
    return n


# ---- the record ----

def equip_record():
    items = []
    for eid, _, label, levels in KINDS:
        configs = []
        for i, (cd, rng, value, recovery, desc) in enumerate(levels):
            configs.append({"cd": cd, "range": rng, "otherNumValue": value, "otherStringValue": label,
                            "recovery": recovery, "desc": desc, "isMax": i == len(levels) - 1})
        items.append({"id": eid, "iconImg": f"Assets/Art/Images/Equip/{eid}.png",
                      "iconLineImg": f"Assets/Art/Images/Equip/{eid}_line.png",
                      "levelColors": LEVEL_COLORS[:len(levels)], "equipConfigs": configs})
    return {"type": "EquipConfigData", "labels": ["config"], "data": {"equipItemConfigs": items}}


# ---- equipment templates ----

def equip_template(eid):
    fields = {"ballType": "Equip", "level": 1, "radius": EQUIP_RADIUS, "initSpeed": 1.6, "speed": 0.5,
              "outWallCollider": "@OutWall", "inWallCollider": "@Ball", "handSelectCollider": "Pick@HandTriggerRange",
              "selectStateImg": "Select", "waterBg": "Water", "rangeTigger": "Range", "bossTigger": "BossRange",
              "scaleWithRangeObj": "RangeImg", "lineImg": "Line", "rotateSpeed": 400}
    collects = {"ShootEquip": ["Duck"], "ShootRingEquip": ["Duck"], "FissionEquip": ["Duck"],
                "FreezeEquip": ["Duck", "Ring", "Bomb"], "HealthEquip": ["Ring"], "FishingNetEquip": ["Ring"]}[eid]
    if eid != "ShootEquip":
        fields["rotateObj"] = "Img"
    children = [
        node("Pick", [{"type": "CircleCollider2D", "fields": {"layer": "HandTriggerRange", "isTrigger": True, "radius": 0.8}}]),
        node("Select", [sprite("Assets/Art/pond/highlight.svg", 1.6, -1)], active=False),
        node("RangeImg", [sprite(f"Assets/Art/pond/equip/range_{eid}.svg", 1.0, -6)]),
        node("Range", [{"type": "CircleCollider2D", "fields": {"layer": "Land", "isTrigger": True, "radius": 0.5}},
                       {"type": "BallRangeTigger", "fields": {"ballTypes": collects, "ballReadyState": True}}], active=False),
        node("BossRange", [{"type": "CircleCollider2D", "fields": {"layer": "Land", "isTrigger": True, "radius": 0.5}},
                           {"type": "BossRangeTigger", "fields": {}}], active=False),
        node("Water", [sprite("Assets/Art/pond/ring_water.svg", 1.6, -2)]),
        node("Line", [sprite("Assets/Art/pond/equip/line.svg", 1.34, -1)]),
        node("Img", [sprite(f"Assets/Art/pond/equip/{eid}.svg", 1.2, 0)]),
    ]
    if eid == "ShootRingEquip":
        fields["ringRange"] = "RingRange"
        fields["bulletCountText"] = "Pips"
        children.insert(4, node("RingRange", [
            {"type": "CircleCollider2D", "fields": {"layer": "Land", "isTrigger": True, "radius": 1.3}},
            {"type": "BallRangeTigger", "fields": {"ballTypes": ["Ring"], "ballReadyState": True}},
            sprite("Assets/Art/pond/equip/ring_intake.svg", 2.6, -5)], active=False))
        pips = []
        for i in range(8):
            a = math.radians(90 - i * 360 / 8)
            pips.append(node(f"Pip{i}", [sprite("Assets/Art/pond/equip/pip.svg", 0.26, 2)], active=False,
                             pos=[round(0.72 * math.cos(a), 3), round(0.72 * math.sin(a), 3)]))
        children.append(node("Pips", [], pips))
    if eid == "FreezeEquip":
        fields["effectObj"] = "Effect"
        fields["effectBg"] = "EffectBg"
        children.insert(3, node("EffectBg", [sprite("Assets/Art/pond/equip/frost.svg", 1.0, -5)], active=False))
        children.append(node("Effect", [], [node(f"Flake{i}", [sprite("Assets/Art/pond/equip/flake.svg", 0.4, 3)])
                                            for i in range(6)], active=False))
    return {"name": eid, "behaviours": [
        {"type": "Rigidbody2D", "fields": {"fixedRotation": True}},
        {"type": "CircleCollider2D", "fields": {"layer": "OutWall", "radius": EQUIP_RADIUS}},
        {"type": "CircleCollider2D", "fields": {"layer": "Ball", "radius": EQUIP_RADIUS, "enabled": False}},
        {"type": BEHAVIOUR[eid], "fields": fields}], "children": children}


BULLETS = [("ShootEquipBullet0", "ShootBullet", "bullet_shoot0"), ("ShootEquipBullet1", "ShootBullet", "bullet_shoot1"),
           ("ShootRingEquipBullet", "ShootRingBullet", "bullet_ring"), ("FissionEquipBullet", "FissionBullet", "bullet_fission")]


def bullet_template(name, behaviour, art):
    return {"name": name, "behaviours": [
        {"type": "Rigidbody2D", "fields": {"fixedRotation": True}},
        {"type": "CircleCollider2D", "fields": {"layer": "Land", "isTrigger": True, "radius": 0.18}},
        {"type": behaviour, "fields": {"moveSpeed": 9, "radius": 0.18, "picture": "Img"}}],
        "children": [node("Img", [sprite(f"Assets/Art/pond/equip/{art}.svg", 0.75, 6)])]}


# ---- boss templates ----

def boss_templates():
    boss = {"name": "EnemyBoss", "behaviours": [
        {"type": "EnemyBoss", "fields": {"initIdleTime": 10, "supLifeInToBodyState": 150, "supLifeInToLast": 50}}]}
    body = {"name": "EnemyBossBody", "behaviours": [
        {"type": "CircleCollider2D", "fields": {"layer": "EnemyBoss", "radius": 1.45, "enabled": False}},
        {"type": "EnemyBossBody", "fields": {"hurtSprite": "Visual/Texture", "anim": "Visual",
                                             "bodyCollider": "@EnemyBoss", "triggerCollider": "@EnemyBoss",
                                             "textureObj": "Visual/Texture"}}],
        "children": [node("Visual", [{"type": "EnemyBossAnim", "fields": {
            "showPos": [0, 0], "hidePos": [0, -0.9], "showSpeed": 1.5, "hideSpeed": 1.1}}],
            [node("Texture", [sprite("Assets/Art/pond/boss/body.svg", 3.6, -5)], active=False)])]}
    tentacle = {"name": "EnemyBossTentacle", "behaviours": [
        {"type": "CircleCollider2D", "fields": {"layer": "EnemyBoss", "radius": 0.75, "enabled": False}},
        {"type": "EnemyBossTentacle", "fields": {"hurtSprite": "Visual/Texture", "anim": "Visual", "attackCD": 2.5,
                                                 "bodyCollider": "@EnemyBoss", "triggerCollider": "@EnemyBoss",
                                                 "tipObj": "Tip", "textureObj": "Visual/Texture", "dangerRange": "Danger"}}],
        "children": [
            # The strike circle: about two ducks across, so a strike punishes a crowd without wiping a lane.
            node("Danger", [{"type": "CircleCollider2D", "fields": {"layer": "Land", "isTrigger": True, "radius": 0.9}},
                            {"type": "BallRangeTigger", "fields": {"ballTypes": ["Duck", "Ring", "Bomb"], "ballReadyState": True}}],
                 active=False),
            # The strike mark beats while it waits, so a player looking elsewhere still catches it.
            node("Tip", [sprite("Assets/Art/pond/boss/strike_mark.svg", 2.2, -4),
                         {"type": "ScaleAnim", "fields": {"scaleSpeed": 0.9, "scaleRange": [1.0, 1.2]}}], active=False),
            node("Visual", [{"type": "EnemyBossAnim", "fields": {
                "showPos": [0, 0], "hidePos": [0, -0.6], "showSpeed": 4.0, "hideSpeed": 1.2}}],
                [node("Texture", [sprite("Assets/Art/pond/boss/tentacle.svg", 2.3, 4)], active=False)])]}
    return [boss, body, tentacle]


# ---- pictures ----

KIND_ART = {
    # Shooter: an orange turret with a barrel, seen from above.
    "ShootEquip": ('<circle cx="50" cy="50" r="34" fill="#ffb347" stroke="#9a5a12" stroke-width="5"/>'
                   '<rect x="50" y="41" width="44" height="18" rx="6" fill="#6b7d95" stroke="#2b3a55" stroke-width="4"/>'
                   '<circle cx="50" cy="50" r="18" fill="#ffe0a8" stroke="#9a5a12" stroke-width="4"/>'
                   '<circle cx="44" cy="44" r="5" fill="#ffffff" opacity="0.8"/>'),
    # Ring gun: a teal drum with a ring-shaped muzzle.
    "ShootRingEquip": ('<circle cx="50" cy="50" r="34" fill="#5ccfc2" stroke="#1f7a70" stroke-width="5"/>'
                       '<rect x="52" y="40" width="40" height="20" rx="8" fill="#2b3a55"/>'
                       '<circle cx="50" cy="50" r="17" fill="none" stroke="#ff6b57" stroke-width="8"/>'
                       '<circle cx="50" cy="50" r="17" fill="none" stroke="#ffffff" stroke-width="8" stroke-dasharray="13 13"/>'),
    # Splitter: a violet disc with a split arrow.
    "FissionEquip": ('<circle cx="50" cy="50" r="34" fill="#b893f2" stroke="#5b3a9a" stroke-width="5"/>'
                     '<path d="M28 50 H56 M56 50 L74 34 M56 50 L74 66" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
                     '<path d="M66 28 L78 32 L74 44 M66 72 L78 68 L74 56" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'),
    # Freeze: an ice-blue crystal.
    "FreezeEquip": ('<circle cx="50" cy="50" r="34" fill="#bfe9ff" stroke="#2a78b8" stroke-width="5"/>'
                    + "".join(f'<path d="M50 50 L{50 + 26 * math.cos(math.radians(a)):.1f} {50 + 26 * math.sin(math.radians(a)):.1f}" '
                              f'stroke="#2a78b8" stroke-width="6" stroke-linecap="round"/>' for a in range(0, 360, 60))
                    + '<circle cx="50" cy="50" r="8" fill="#ffffff" stroke="#2a78b8" stroke-width="4"/>'),
    # Healer: a white disc with a red cross.
    "HealthEquip": ('<circle cx="50" cy="50" r="34" fill="#ffffff" stroke="#c23a3a" stroke-width="5"/>'
                    '<path d="M50 28 V72 M28 50 H72" stroke="#ff4f5e" stroke-width="14" stroke-linecap="round"/>'),
    # Net: a brown hoop with a mesh.
    "FishingNetEquip": ('<circle cx="50" cy="50" r="34" fill="#f2e2c4" stroke="#8a5a2b" stroke-width="6"/>'
                        + "".join(f'<path d="M{x} 20 V80 M20 {x} H80" stroke="#8a5a2b" stroke-width="3" opacity="0.8"/>' for x in (35, 50, 65))
                        + '<circle cx="50" cy="50" r="34" fill="none" stroke="#5c3a18" stroke-width="3"/>'),
}
RANGE_COLOR = {"ShootEquip": "#ff9f1c", "ShootRingEquip": "#1fb5a5", "FissionEquip": "#8a5ad8", "FreezeEquip": "#3a9ae8",
               "HealthEquip": "#e8475a", "FishingNetEquip": "#a8742e"}


def write_art():
    os.makedirs(os.path.join(POND_ART, "equip"), exist_ok=True)
    os.makedirs(os.path.join(POND_ART, "boss"), exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    eq = os.path.join(POND_ART, "equip")
    for eid, art in KIND_ART.items():
        write_svg(os.path.join(eq, f"{eid}.svg"), 120, art)
        c = RANGE_COLOR[eid]
        write_svg(os.path.join(eq, f"range_{eid}.svg"), 400,
                  f'<circle cx="50" cy="50" r="48.5" fill="{c}" fill-opacity="0.10" stroke="{c}" stroke-width="1.4" '
                  f'stroke-dasharray="5 3" stroke-opacity="0.85"/>')
        # Reward-menu icon: the body on a soft badge; the outline picture is tinted with the level colour.
        write_svg(os.path.join(ICONS, f"{eid}.svg"), 160,
                  f'<circle cx="50" cy="50" r="46" fill="#eaf6ff"/><g transform="translate(8 8) scale(0.84)">{art}</g>')
        write_svg(os.path.join(ICONS, f"{eid}_line.svg"), 160,
                  '<circle cx="50" cy="50" r="46" fill="none" stroke="#ffffff" stroke-width="6"/>')
    write_svg(os.path.join(eq, "line.svg"), 120, '<circle cx="50" cy="50" r="45" fill="none" stroke="#ffffff" stroke-width="8"/>')
    write_svg(os.path.join(eq, "pip.svg"), 40, '<circle cx="50" cy="50" r="40" fill="#ff6b57" stroke="#ffffff" stroke-width="14"/>')
    write_svg(os.path.join(eq, "ring_intake.svg"), 200,
              '<circle cx="50" cy="50" r="47" fill="none" stroke="#1fb5a5" stroke-width="2.5" stroke-dasharray="3 4"/>')
    write_svg(os.path.join(eq, "frost.svg"), 400,
              '<defs><radialGradient id="g"><stop offset="0" stop-color="#e8f8ff" stop-opacity="0.75"/>'
              '<stop offset="1" stop-color="#8fd3ff" stop-opacity="0.35"/></radialGradient></defs>'
              '<circle cx="50" cy="50" r="49" fill="url(#g)" stroke="#ffffff" stroke-width="1.5"/>')
    write_svg(os.path.join(eq, "flake.svg"), 60,
              "".join(f'<path d="M50 50 L{50 + 40 * math.cos(math.radians(a)):.1f} {50 + 40 * math.sin(math.radians(a)):.1f}" '
                      f'stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>' for a in range(0, 360, 60))
              + '<circle cx="50" cy="50" r="10" fill="#2a78b8"/>')
    # Bullets point along +x; the flight turns them.
    write_svg(os.path.join(eq, "bullet_shoot0.svg"), 60,
              '<path d="M10 38 H62 A12 12 0 0 1 62 62 H10 Z" fill="#ffd23f" stroke="#9a5a12" stroke-width="6"/>')
    write_svg(os.path.join(eq, "bullet_shoot1.svg"), 60,
              '<path d="M6 50 L30 30 H66 A20 20 0 0 1 66 70 H30 Z" fill="#ff8a3d" stroke="#8a3a12" stroke-width="6"/>'
              '<circle cx="66" cy="50" r="8" fill="#ffffff"/>')
    write_svg(os.path.join(eq, "bullet_ring.svg"), 60,
              '<circle cx="56" cy="50" r="26" fill="none" stroke="#ff6b57" stroke-width="14"/>'
              '<circle cx="56" cy="50" r="26" fill="none" stroke="#ffffff" stroke-width="14" stroke-dasharray="20 20"/>'
              '<path d="M4 42 H24 M4 58 H24" stroke="#1fb5a5" stroke-width="6" stroke-linecap="round"/>')
    write_svg(os.path.join(eq, "bullet_fission.svg"), 60,
              '<path d="M8 50 L40 22 L92 50 L40 78 Z" fill="#b893f2" stroke="#5b3a9a" stroke-width="6" stroke-linejoin="round"/>'
              '<path d="M40 36 V64" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    b = os.path.join(POND_ART, "boss")
    # The body from above: a dark violet dome with eyes, ringed by its own ripples and tentacle stubs.
    stubs = "".join(
        f'<path d="M{50 + 30 * math.cos(math.radians(a)):.1f} {50 + 30 * math.sin(math.radians(a)):.1f} '
        f'Q{50 + 46 * math.cos(math.radians(a + 12)):.1f} {50 + 46 * math.sin(math.radians(a + 12)):.1f} '
        f'{50 + 47 * math.cos(math.radians(a - 6)):.1f} {50 + 47 * math.sin(math.radians(a - 6)):.1f}" '
        f'fill="none" stroke="#5b2e82" stroke-width="8" stroke-linecap="round"/>' for a in range(20, 380, 45))
    write_svg(os.path.join(b, "body.svg"), 360,
              '<circle cx="50" cy="50" r="48" fill="#2f6f9a" fill-opacity="0.35"/>' + stubs +
              '<circle cx="50" cy="50" r="31" fill="#7a45b0" stroke="#3e1f63" stroke-width="4"/>'
              '<ellipse cx="42" cy="38" rx="12" ry="7" fill="#b58ee0" opacity="0.55"/>'
              '<circle cx="39" cy="52" r="8" fill="#fff6c2" stroke="#3e1f63" stroke-width="3"/>'
              '<circle cx="61" cy="52" r="8" fill="#fff6c2" stroke="#3e1f63" stroke-width="3"/>'
              '<circle cx="40" cy="54" r="3.6" fill="#1b0f2a"/><circle cx="60" cy="54" r="3.6" fill="#1b0f2a"/>'
              '<path d="M40 66 Q50 72 60 66" fill="none" stroke="#1b0f2a" stroke-width="3" stroke-linecap="round"/>')
    # A risen tentacle from above: a curling arm with suckers, out of a splash.
    write_svg(os.path.join(b, "tentacle.svg"), 280,
              '<circle cx="50" cy="50" r="44" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 5"/>'
              '<path d="M50 88 C26 76 22 48 38 30 C50 16 70 20 70 36 C70 48 56 52 52 44" fill="none" stroke="#3e1f63" '
              'stroke-width="20" stroke-linecap="round"/>'
              '<path d="M50 88 C26 76 22 48 38 30 C50 16 70 20 70 36 C70 48 56 52 52 44" fill="none" stroke="#8a52c4" '
              'stroke-width="13" stroke-linecap="round"/>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#f2d6ff"/>' for x, y in ((33, 66), (29, 52), (34, 38), (46, 27), (60, 26), (67, 36))))
    # The strike mark: a red target on the water, plain enough to read at a glance.
    write_svg(os.path.join(b, "strike_mark.svg"), 300,
              '<circle cx="50" cy="50" r="47" fill="#ff3b30" fill-opacity="0.22" stroke="#ff3b30" stroke-width="3.5" stroke-dasharray="9 5"/>'
              '<circle cx="50" cy="50" r="30" fill="none" stroke="#ff3b30" stroke-width="3" stroke-opacity="0.8"/>'
              '<path d="M50 30 V56" stroke="#c4141a" stroke-width="8" stroke-linecap="round"/>'
              '<circle cx="50" cy="67" r="4.5" fill="#c4141a"/>')


def main():
    write_json(os.path.join(CONFIG, "EquipConfigData.json"), equip_record())
    for eid, *_ in KINDS:
        write_json(os.path.join(TEMPLATES, f"{eid}.json"), equip_template(eid))
    for name, behaviour, art in BULLETS:
        write_json(os.path.join(TEMPLATES, f"{name}.json"), bullet_template(name, behaviour, art))
    for t in boss_templates():
        write_json(os.path.join(TEMPLATES, f"{t['name']}.json"), t)
    write_art()


if __name__ == "__main__":
    main()
