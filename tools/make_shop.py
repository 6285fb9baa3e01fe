#!/usr/bin/env python3
"""Writes the dress shop and the dresses:
  assets/config/ShopData.json, DuckDressData.json, RingDressData.json (the dresses, their prices and effects)
  assets/art/Images/Ducks/Dress/<id>-<variant>_<0|1>.svg (duck dress pictures: 0 background, tinted; 1 outline)
  assets/art/Images/Rings/Dress/<id>_<level>.svg, ring_body_<n>.svg (ring dress outlines, the tinted ring body)
  assets/art/shop/*.svg (icons, row card, tabs, fish)
  assets/templates/UiShopDressItem.json, <id>Skin.json (the row and one skin view per dress)
  assets/menus/ShopMenu.json, FishRewardMenu.json, FreeFishMenu.json (layouts)
and adds the dress parts (a DuckDress / RingDress behaviour and its "Dress" picture group) to the pond's
duck and ring templates, leaving everything else in them as it is.
Positions are canvas units (1080 x 1920), y up. Run from anywhere: python3 tools/make_shop.py"""
import glob
import json
import os

from menu_kit import (T, A, INK, ROOT, TEMPLATES, button, image, label_colour, menu_root, node, rect, rgba, save_layout, save_template,
                      save_ui_scene, shade, stretch, t_image, t_text, text, write_json)

CONFIG = os.path.join(ROOT, "assets/config")
ART_SHOP = os.path.join(ROOT, "assets/art/shop")
ART_DUCK = os.path.join(ROOT, "assets/art/Images/Ducks/Dress")
ART_RING = os.path.join(ROOT, "assets/art/Images/Rings/Dress")
SH = "Assets/Art/shop/"
DD = "Assets/Art/Images/Ducks/Dress/"
RD = "Assets/Art/Images/Rings/Dress/"
BASE_DUCK = "Assets/Art/pond/ducks/duck1_normal_0.svg"

DEEP = "#0b3049"
BROWN = "#6b4310"
GREY = "#4e5d6b"
CARD = "#fff8e8"
OUTLINE = "#22384a"

# The level colours of the pond (GameConfigData.duckLevelColors), used for icons and previews only.
LEVEL_COLOURS = ["#8cd973", "#59b3f2", "#ffa640", "#e673cc"]

# ---------------------------------------------------------------- the dresses
# Fish come at about 70 a day for a player of eight games (docs/shop.md): a dress is bought after two to
# five days and reaches its top level in one to two weeks.
DUCK_DRESSES = [
    ("duckDressSailor", "水手帽", 150, [200, 300, 0], [
        ("Event_AddLifeTime", [3], True, "关卡模式：每只小鸭多坚持3秒才会沉下去"),
        ("Event_AddLifeTime", [5], True, "关卡模式：每只小鸭多坚持5秒才会沉下去"),
        ("Event_AddLifeTime", [8], True, "关卡模式：每只小鸭多坚持8秒才会沉下去"),
    ]),
    ("duckDressScarf", "暖暖围巾", 200, [250, 350, 0], [
        ("Event_AddComboTime", [0.5], True, "关卡模式：救起小鸭后，连击等待多0.5秒"),
        ("Event_AddComboTime", [1], True, "关卡模式：救起小鸭后，连击等待多1秒"),
        ("Event_AddComboTime", [1.5], True, "关卡模式：救起小鸭后，连击等待多1.5秒"),
    ]),
    ("duckDressStar", "星星发卡", 250, [300, 400, 0], [
        ("Event_AddScore", [29, 2], False, "关卡模式：救起小鸭时有30%的机会额外加2分"),
        ("Event_AddScore", [39, 3], False, "关卡模式：救起小鸭时有40%的机会额外加3分"),
        ("Event_AddScore", [49, 4], False, "关卡模式：救起小鸭时有50%的机会额外加4分"),
    ]),
    ("duckDressSnow", "雪花斗篷", 300, [350, 450, 0], [
        ("Event_Freeze", [9, 2], False, "关卡模式：救起小鸭时有10%的机会让湖面慢放2秒"),
        ("Event_Freeze", [14, 3], False, "关卡模式：救起小鸭时有15%的机会让湖面慢放3秒"),
        ("Event_Freeze", [19, 3], False, "关卡模式：救起小鸭时有20%的机会让湖面慢放3秒"),
    ]),
]

RING_DRESSES = [
    ("ringDressShell", "贝壳泳圈", 150, [200, 300, 0], "#ff9f7a", [
        ("Event_AddArmor", [5, 1, 3], False, "关卡模式：每用泳圈救起5只小鸭，护甲+1（护甲到3为止）"),
        ("Event_AddArmor", [4, 1, 4], False, "关卡模式：每用泳圈救起4只小鸭，护甲+1（护甲到4为止）"),
        ("Event_AddArmor", [3, 1, 5], False, "关卡模式：每用泳圈救起3只小鸭，护甲+1（护甲到5为止）"),
    ]),
    ("ringDressIce", "冰晶泳圈", 200, [250, 350, 0], "#6cc8f5", [
        ("Event_Freeze", [6, 2], False, "关卡模式：每用泳圈救起6只小鸭，湖面慢放2秒"),
        ("Event_Freeze", [5, 3], False, "关卡模式：每用泳圈救起5只小鸭，湖面慢放3秒"),
        ("Event_Freeze", [4, 3], False, "关卡模式：每用泳圈救起4只小鸭，湖面慢放3秒"),
    ]),
    ("ringDressRainbow", "彩虹泳圈", 250, [300, 400, 0], "#ff7fb8", [
        ("Event_AddRing", [8, 1], False, "关卡模式：每用泳圈救起8只小鸭，湖里多漂来1个1级泳圈"),
        ("Event_AddRing", [6, 1], False, "关卡模式：每用泳圈救起6只小鸭，湖里多漂来1个1级泳圈"),
        ("Event_AddRing", [6, 2], False, "关卡模式：每用泳圈救起6只小鸭，湖里多漂来2个1级泳圈"),
    ]),
    ("ringDressLotus", "荷叶泳圈", 350, [400, 500, 0], "#6fcf6a", [
        ("Event_FissionDuck", [], True, "关卡模式：小泳圈也能救大鸭子，鸭子降低泳圈那么多级，得分等于泳圈等级"),
        ("Event_Fission_MergeTentacle", [], True, "关卡模式：小泳圈也能救大鸭子；被触手缠住的也行，触手一并清除"),
        ("Event_Fission_MergeTentacle_MergeBomb", [], True, "关卡模式：小泳圈也能救大鸭子，被缠住的也行，还能收走没拆的炸弹"),
    ]),
]

DEFAULT_DUCK = ("duckDressDefault", "原本的小鸭", "小鸭子原本的样子，没有额外效果")
DEFAULT_RING = ("ringDressDefault", "普通泳圈", "泳圈原本的样子，没有额外效果")


def write_config():
    def shop_item(dress_id, name, price, costs, levels):
        return {"id": dress_id, "name": name, "icon": SH + dress_id + "_icon.svg", "buyNeedResource": price,
                "dressConfigs": [{"desc": level[3], "upgradeNeedResources": cost} for level, cost in zip(levels, costs)]}

    def default_item(dress_id, name, desc):
        return {"id": dress_id, "name": name, "icon": SH + dress_id + "_icon.svg", "buyNeedResource": 0,
                "dressConfigs": [{"desc": desc, "upgradeNeedResources": 0}]}

    def entries(levels):
        return [{"eventName": e, "eventArgs": a, "isExecuteInit": init} for e, a, init, _ in levels]

    shop = {"duckShopDressDatas": [default_item(*DEFAULT_DUCK)] + [shop_item(i, n, p, c, l) for i, n, p, c, l in DUCK_DRESSES],
            "ringShopDressDatas": [default_item(*DEFAULT_RING)] + [shop_item(i, n, p, c, l) for i, n, p, c, _, l in RING_DRESSES]}
    write_json(os.path.join(CONFIG, "ShopData.json"), {"type": "ShopData", "labels": ["config"], "data": shop})
    write_json(os.path.join(CONFIG, "DuckDressData.json"), {"type": "DuckDressData", "labels": ["config"], "data": {
        "duckDresses": [{"id": i, "duckDressConfigs": entries(l)} for i, _, _, _, l in DUCK_DRESSES]}})
    write_json(os.path.join(CONFIG, "RingDressData.json"), {"type": "RingDressData", "labels": ["config"], "data": {
        "ringDresses": [{"id": i, "ringDressConfigs": entries(l)} for i, _, _, _, _, l in RING_DRESSES]}})


# ---------------------------------------------------------------- pictures
def svg_file(folder, name, w, h, body):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


# Duck dresses sit on the pond duck's 120 x 120 picture: head at (60, 36) r 20, body below from y 35.
# Layer 0 (background) is drawn white so the level colour tints it; layer 1 (outline) keeps its colours.
def duck_dress_shapes(dress_id):
    """(background shapes, outline shapes) of the dress without its variant decorations."""
    if dress_id == "duckDressSailor":
        cap = "M40 22 Q40 4 60 4 Q80 4 80 22 Z"
        collar = "M40 52 L60 66 L80 52 L76 62 L60 74 L44 62 Z"
        bg = f'<path d="{cap}" fill="#ffffff"/><path d="{collar}" fill="#ffffff"/>'
        line = (f'<path d="{cap}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
                f'<rect x="37" y="19" width="46" height="7" rx="3.5" fill="#1d3f6e" stroke="{OUTLINE}" stroke-width="1.5"/>'
                f'<path d="{collar}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
                f'<path d="M56 66 L60 76 L64 66 Z" fill="#d63c3c" stroke="{OUTLINE}" stroke-width="1.5"/>')
        return bg, line
    if dress_id == "duckDressScarf":
        hat = "M41 23 Q41 2 60 2 Q79 2 79 23 Z"
        scarf = "M38 52 Q60 64 82 52 L82 61 Q60 73 38 61 Z"
        tail = "M66 62 L72 62 L76 84 L66 84 Z"
        bg = f'<path d="{hat}" fill="#ffffff"/><path d="{scarf}" fill="#ffffff"/><path d="{tail}" fill="#ffffff"/>'
        line = (f'<path d="{hat}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<rect x="39" y="19" width="42" height="7" rx="3.5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>'
                f'<circle cx="60" cy="3" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>'
                f'<path d="{scarf}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<path d="{tail}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<path d="M67 84 v4 M71 84 v4 M75 84 v4" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
        return bg, line
    if dress_id == "duckDressStar":
        star = star_path(74, 16, 12, 5.2)
        bow = "M60 58 L46 50 L46 66 Z M60 58 L74 50 L74 66 Z"
        bg = f'<path d="{star}" fill="#ffffff"/><path d="{bow}" fill="#ffffff"/>'
        line = (f'<path d="{star}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linejoin="round"/>'
                f'<path d="{bow}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linejoin="round"/>'
                f'<circle cx="60" cy="58" r="4.5" fill="#ffd84d" stroke="{OUTLINE}" stroke-width="1.5"/>')
        return bg, line
    # duckDressSnow: a little crown of ice and a cape over the shoulders.
    crown = "M44 22 L46 8 L53 16 L60 4 L67 16 L74 8 L76 22 Z"
    cape = "M36 54 Q60 46 84 54 L90 92 Q60 82 30 92 Z"
    bg = f'<path d="{cape}" fill="#ffffff" fill-opacity="0.9"/><path d="{crown}" fill="#ffffff"/>'
    line = (f'<path d="{cape}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="{crown}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linejoin="round"/>'
            f'<circle cx="60" cy="55" r="4" fill="#bfe9ff" stroke="{OUTLINE}" stroke-width="1.5"/>')
    return bg, line


def star_path(cx, cy, r_out, r_in, points=5):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def variant_marks(dress_id, v):
    """Decorations of picture variant v (more variants open with higher dress levels)."""
    marks = ""
    if v >= 1:  # a row of dots
        for x in (50, 60, 70):
            y = 13 if dress_id != "duckDressStar" else 62
            if dress_id == "duckDressSnow":
                y = 70
            marks += f'<circle cx="{x}" cy="{y}" r="2.4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1"/>'
    if v >= 2:  # a stripe
        y = 60 if dress_id in ("duckDressSailor", "duckDressScarf") else 78
        marks += f'<path d="M46 {y} Q60 {y + 6} 74 {y}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
    if v >= 3:  # a golden sparkle
        marks += f'<path d="{star_path(38, 10, 7, 3)}" fill="#ffd84d" stroke="#b07a10" stroke-width="1.2"/>'
    return marks


def duck_dress_art():
    for dress_id, _, _, _, levels in DUCK_DRESSES:
        bg, line = duck_dress_shapes(dress_id)
        for v in range(len(levels) + 1):  # variants 0 .. top level + 1
            svg_file(ART_DUCK, f"{dress_id}-{v}_0.svg", 120, 120, bg)
            svg_file(ART_DUCK, f"{dress_id}-{v}_1.svg", 120, 120, line + variant_marks(dress_id, v))


# Ring dresses sit on the pond ring's 100 x 100 picture: the band from r 24 to r 45.
def ring_outline(dress_id, level):
    import math
    out = ""
    # The lifebuoy's white patches and edges, common to every ring dress.
    for k in range(4):
        a = math.radians(k * 90)
        out += (f'<path d="M{50 + 45 * math.cos(a - 0.28):.2f} {50 + 45 * math.sin(a - 0.28):.2f} A45 45 0 0 1 '
                f'{50 + 45 * math.cos(a + 0.28):.2f} {50 + 45 * math.sin(a + 0.28):.2f} L{50 + 24 * math.cos(a + 0.24):.2f} '
                f'{50 + 24 * math.sin(a + 0.24):.2f} A24 24 0 0 0 {50 + 24 * math.cos(a - 0.24):.2f} {50 + 24 * math.sin(a - 0.24):.2f} Z" '
                f'fill="#ffffff" fill-opacity="0.9"/>')
    out += f'<circle cx="50" cy="50" r="45" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
    out += f'<circle cx="50" cy="50" r="24" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
    count = 6 + 2 * level
    for k in range(count):
        a = math.radians(45 + k * 360 / count)
        x, y = 50 + 45 * math.cos(a), 50 + 45 * math.sin(a)
        if dress_id == "ringDressShell":
            out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="#ffe9c2" stroke="{OUTLINE}" stroke-width="1.5"/>'
            if level >= 1:
                xi, yi = 50 + 34.5 * math.cos(a), 50 + 34.5 * math.sin(a)
                out += f'<circle cx="{xi:.1f}" cy="{yi:.1f}" r="2.6" fill="#ffffff" stroke="#b6a38a" stroke-width="1"/>'
        elif dress_id == "ringDressIce":
            tip = 50 + 50 * math.cos(a), 50 + 50 * math.sin(a)
            l = 50 + 43 * math.cos(a - 0.12), 50 + 43 * math.sin(a - 0.12)
            r = 50 + 43 * math.cos(a + 0.12), 50 + 43 * math.sin(a + 0.12)
            out += (f'<path d="M{l[0]:.1f} {l[1]:.1f} L{tip[0]:.1f} {tip[1]:.1f} L{r[0]:.1f} {r[1]:.1f} Z" fill="#e8f8ff" '
                    f'stroke="{OUTLINE}" stroke-width="1.3" stroke-linejoin="round"/>')
        elif dress_id == "ringDressLotus":
            out += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="7" ry="3.6" fill="#7cc47f" stroke="{OUTLINE}" stroke-width="1.3" '
                    f'transform="rotate({math.degrees(a) + 90:.0f} {x:.1f} {y:.1f})"/>')
            if level >= 1 and k % 2 == 0:
                out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="2.2" fill="#ff9fc4"/>'
    if dress_id == "ringDressRainbow":
        colours = ["#ff5a4e", "#ffb52e", "#ffe14d", "#6fd36b", "#4aa8ff", "#9b6bff"][:3 + level]
        for i, c in enumerate(colours):
            r = 43 - i * 3.4
            out += f'<path d="M{50 - r:.1f} 50 A{r:.1f} {r:.1f} 0 0 1 {50 + r:.1f} 50" fill="none" stroke="{c}" stroke-width="3" stroke-opacity="0.9"/>'
    if level >= 2:  # the top level shines
        out += f'<circle cx="50" cy="50" r="47" fill="none" stroke="#ffd84d" stroke-width="2" stroke-dasharray="4 3"/>'
    return out


def ring_body(number):
    body = '<circle cx="50" cy="50" r="34.5" fill="none" stroke="#ffffff" stroke-width="21"/>'
    if number:
        body += ('<circle cx="50" cy="50" r="18" fill="#ffffff"/>'
                 f'<text x="50" y="59.4" font-family="DejaVu Sans, WenQuanYi Micro Hei, sans-serif" font-weight="bold" '
                 f'font-size="26" text-anchor="middle" fill="#1d2b3a">{number}</text>')
    return body


def ring_dress_art():
    for dress_id, _, _, _, _, levels in RING_DRESSES:
        for level in range(len(levels)):
            svg_file(ART_RING, f"{dress_id}_{level}.svg", 100, 100, ring_outline(dress_id, level))
    for n in range(1, 5):
        svg_file(ART_RING, f"ring_body_{n}.svg", 100, 100, ring_body(n))
    svg_file(ART_RING, "ring_body.svg", 100, 100, ring_body(None))


def plain_duck(scale=1.0):
    return ('<ellipse cx="60" cy="70" rx="29" ry="35" fill="#ffd84d" stroke="#e0b52a" stroke-width="3"/>'
            '<circle cx="60" cy="36" r="20" fill="#ffd84d" stroke="#e0b52a" stroke-width="3"/>'
            '<circle cx="51" cy="31" r="4" fill="#1f2430"/><circle cx="69" cy="31" r="4" fill="#1f2430"/>'
            '<path d="M52 42 Q60 48 68 42 Q60 52 52 42 Z" fill="#ff9f43"/>')


def icons():
    # Icons are drawn fully coloured; the shop blackens the ones not owned.
    svg_file(ART_SHOP, "duckDressDefault_icon.svg", 120, 120, plain_duck())
    for dress_id, _, _, _, _ in DUCK_DRESSES:
        bg, line = duck_dress_shapes(dress_id)
        svg_file(ART_SHOP, f"{dress_id}_icon.svg", 120, 120,
                 plain_duck() + f'<g fill="{LEVEL_COLOURS[1]}">{bg.replace("#ffffff", LEVEL_COLOURS[1])}</g>' + line)
    plain_ring = ('<circle cx="50" cy="50" r="34.5" fill="none" stroke="#ff5a4e" stroke-width="21"/>'
                  + ring_outline("", 0).split('<circle cx="50" cy="50" r="45"')[0]
                  + f'<circle cx="50" cy="50" r="45" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle cx="50" cy="50" r="24" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    svg_file(ART_SHOP, "ringDressDefault_icon.svg", 100, 100, plain_ring)
    for dress_id, _, _, _, colour, _ in RING_DRESSES:
        body = f'<circle cx="50" cy="50" r="34.5" fill="none" stroke="{colour}" stroke-width="21"/>'
        svg_file(ART_SHOP, f"{dress_id}_icon.svg", 100, 100, body + ring_outline(dress_id, 0))
    # The fish, the currency.
    svg_file(ART_SHOP, "fish.svg", 120, 80,
             '<path d="M88 40 L116 16 L112 40 L116 64 Z" fill="#ff9f43" stroke="#c9651a" stroke-width="3" stroke-linejoin="round"/>'
             '<ellipse cx="52" cy="40" rx="44" ry="28" fill="#ffb454" stroke="#c9651a" stroke-width="3"/>'
             '<path d="M44 18 Q58 40 44 62" fill="none" stroke="#c9651a" stroke-width="3"/>'
             '<circle cx="26" cy="34" r="6" fill="#1f2430"/><circle cx="28" cy="32" r="2" fill="#ffffff"/>')
    svg_file(ART_SHOP, "row.svg", 940, 120,
             f'<rect x="4" y="10" width="932" height="106" rx="30" fill="#0b3a5a" fill-opacity="0.16"/>'
             f'<rect x="4" y="4" width="932" height="104" rx="30" fill="{CARD}" stroke="#e2b86a" stroke-width="5"/>')
    svg_file(ART_SHOP, "badge_using.svg", 190, 70, '<rect x="2" y="2" width="186" height="66" rx="33" fill="#2e7d32" stroke="#ffffff" stroke-width="4"/>')
    svg_file(ART_SHOP, "tab_on.svg", 460, 120, f'<rect x="3" y="3" width="454" height="130" rx="34" fill="{CARD}" stroke="#e2b86a" stroke-width="6"/>')
    svg_file(ART_SHOP, "tab_off.svg", 460, 120, '<rect x="3" y="3" width="454" height="130" rx="34" fill="#1d6fa8" stroke="#ffffff" stroke-width="6"/>')
    svg_file(ART_SHOP, "tab_off_pressed.svg", 460, 120, '<rect x="3" y="3" width="454" height="130" rx="34" fill="#15557f" stroke="#ffffff" stroke-width="6"/>')
    svg_file(ART_SHOP, "showcase.svg", 980, 700,
             '<rect x="6" y="14" width="968" height="680" rx="56" fill="#0b3a5a" fill-opacity="0.18"/>'
             f'<rect x="4" y="4" width="972" height="680" rx="56" fill="{CARD}" stroke="#e2b86a" stroke-width="8"/>'
             '<ellipse cx="490" cy="400" rx="300" ry="36" fill="#9adcf0" fill-opacity="0.5"/>')
    svg_file(ART_SHOP, "list_bg.svg", 1000, 740,
             '<rect x="4" y="4" width="992" height="732" rx="48" fill="#ffffff" fill-opacity="0.55" stroke="#ffffff" stroke-width="6"/>')
    svg_file(ART_SHOP, "fish_counter.svg", 330, 120,
             '<rect x="4" y="10" width="322" height="100" rx="50" fill="#0b3a5a" fill-opacity="0.55" stroke="#ffffff" stroke-width="5"/>')


# ---------------------------------------------------------------- pond templates
def add_dress_parts():
    for path in sorted(glob.glob(os.path.join(TEMPLATES, "Duck_*.json")) + glob.glob(os.path.join(TEMPLATES, "Ring_*.json"))):
        with open(path) as f:
            t = json.load(f)
        kinds = [b["type"] for b in t["behaviours"]]
        duck = any(k in ("DuckBall", "PropDuckBall", "GuideDuckBall") for k in kinds)
        # The universal rings keep their own look: a dress over it would hide what makes them special.
        ring = "RingBall" in kinds
        if not duck and not ring:
            continue
        img = next((c for c in t.get("children", []) if c["name"] == "Img"), None)
        size = img["behaviours"][0]["fields"]["size"] if img else [1, 1]
        t["behaviours"] = [b for b in t["behaviours"] if b["type"] not in ("DuckDress", "RingDress")]
        t["children"] = [c for c in t["children"] if c["name"] != "Dress"]
        links = {"dressObj": "Dress", "dressBgSprite": "Dress/Bg", "dressLineSprite": "Dress/Line"}
        if duck:
            t["behaviours"].append({"type": "DuckDress", "fields": links})
            bg_pic, order = "", 1
        else:
            level = next(b for b in t["behaviours"] if b["type"] == "RingBall")["fields"]["level"]
            t["behaviours"].append({"type": "RingDress", "fields": {"ringImg": "Img", **links}})
            bg_pic, order = RD + f"ring_body_{level}.svg", 0

        def sprite(name, picture, o):
            fields = {"size": size, "order": o}
            if picture:
                fields["picture"] = picture
            return {"name": name, "behaviours": [{"type": "SpriteRenderer", "fields": fields}]}

        dress = {"name": "Dress", "active": False, "children": [sprite("Bg", bg_pic, order), sprite("Line", "", order + 1)],
                 "behaviours": []}
        # Right after the picture it dresses, so the danger marks and the tentacle still draw over it.
        index = t["children"].index(img) + 1 if img else len(t["children"])
        t["children"].insert(index, dress)
        write_json(path, t, indent=2)


# ---------------------------------------------------------------- UI templates (object format)
def write_templates():
    row = {
        "name": "UiShopDressItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-60, 120), pivot=(0.5, 1)),
                       {"type": "UiShopDressItem", "fields": {"btn": "Btn", "icon": "Btn/Icon", "selectObj": "Btn/SelectObj",
                                                               "nameText": "Btn/Name", "levelText": "Btn/Level"}}],
        "children": [node("Btn", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                                  {"type": "UiImage", "fields": {"picture": SH + "row.svg"}},
                                  {"type": "UiButton", "fields": {"pressedColor": [0.88, 0.88, 0.88, 1]}},
                                  {"type": "BtnClickAudio"}], [
            t_image("Icon", rect((0, 0.5), (30, 3), (104, 104), pivot=(0, 0.5)), aspect=True),
            t_text("Name", rect((0, 0.5), (160, 3), (360, 70), pivot=(0, 0.5)), "", 48, INK, spacing=None),
            t_text("Level", rect((1, 0.5), (-240, 3), (180, 60), pivot=(1, 0.5)), "", 40, GREY, align="right", spacing=None),
            node("SelectObj", [rect((1, 0.5), (-30, 3), (190, 70), pivot=(1, 0.5)),
                               {"type": "UiImage", "fields": {"picture": SH + "badge_using.svg", "raycast": False}}],
                 [t_text("Label", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), T("common.inUse"), 38, "#ffffff", align="center", spacing=None)],
                 active=False),
        ])],
    }
    save_template("UiShopDressItem", row)
    # Duck dresses: one duck per picture variant, 2 x 2.
    for dress_id, _, _, _, levels in DUCK_DRESSES:
        cells, bgs, lines = [], [], []
        for i in range(len(levels) + 1):
            x, y = (-105 if i % 2 == 0 else 105), (105 if i < 2 else -105)
            cells.append(t_image(f"Duck{i}", rect((0.5, 0.5), (x, y), (200, 200)), BASE_DUCK, aspect=True, children=[
                t_image("Bg", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), DD + f"{dress_id}-{i}_0.svg", aspect=True),
                t_image("Line", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), DD + f"{dress_id}-{i}_1.svg", aspect=True)]))
            bgs.append(f"Duck{i}/Bg")
            lines.append(f"Duck{i}/Line")
        save_template(dress_id + "Skin", {
            "name": dress_id + "Skin",
            "behaviours": [rect((0.5, 0.5), (0, 0), (420, 420)), {"type": "UiShopDuckDressSkin", "fields": {"bgList": bgs, "lineList": lines}}],
            "children": cells})
    for dress_id, _, _, _, colour, _ in RING_DRESSES:
        save_template(dress_id + "Skin", {
            "name": dress_id + "Skin",
            "behaviours": [rect((0.5, 0.5), (0, 0), (400, 400)),
                           {"type": "UiShopRingDressSkin", "fields": {"bg": "Bg", "line": "Line", "color": rgba(colour, 1.0, 3)}}],
            "children": [t_image("Bg", rect((0.5, 0.5), (0, 0), (380, 380)), RD + "ring_body.svg", aspect=True),
                         t_image("Line", rect((0.5, 0.5), (0, 0), (380, 380)), RD + f"{dress_id}_0.svg", aspect=True)]})


# ---------------------------------------------------------------- layouts (menu format)
def price_button(name, pic, box, pos, label, text_name, anchor=(0.5, 0.5), **kw):
    """A button with its label on the left and a fish with the price on the right."""
    w, h = box
    return button(name, pic, box, pos, anchor, children=[
        text(name + "Label", label, 50, (w * 0.42, 80), (-w * 0.22, 4), color=label_colour(pic), raycast=False),
        image(name + "Fish", SH + "fish.svg", (72, 48), (w * 0.06, 4), raycast=False, preserveAspect=True),
        text(text_name, "0", 50, (w * 0.3, 80), (w * 0.27, 4), color=label_colour(pic), align="left", raycast=False),
    ], **kw)


def write_layouts():
    shop = menu_root("ShopMenu", [
        stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
        button("CloseBtn", None, (150, 150), (110, -130), (0, 1), picture=A + "icon_home.svg", pressedColor=[0.85, 0.85, 0.85, 1],
               children=[text("CloseLabel", T("common.home"), 40, (200, 60), (0, -108), color=DEEP)]),
        image("TitleRibbon", A + "ribbon_720x150.svg", (480, 120), (-20, -120), (0.5, 1)),
        text("Title", T("ShopMenu.Title"), 60, (420, 96), (-20, -116), (0.5, 1), BROWN),
        image("FishCounter", SH + "fish_counter.svg", (300, 110), (-170, -110), (1, 1), children=[
            image("FishIcon", SH + "fish.svg", (84, 56), (-82, 4), raycast=False, preserveAspect=True),
            text("FishCountText", "0", 52, (170, 80), (50, 4), color="#ffffff", align="left"),
        ]),
        button("FreeFishBtn", "btn_orange_420x140", (300, 100), (-170, -235), (1, 1), label=T("common.dailyFish"), size=42),
        # The dress viewed.
        image("Showcase", SH + "showcase.svg", (980, 700), (0, 300), children=[
            {"type": "Panel", "name": "DressImgContainer", "anchor": [0.5, 0.5], "pos": [0, 120], "size": [420, 420]},
            image("DressImg", None, (340, 340), (0, 120), raycast=False, preserveAspect=True),
            text("DressDescText", "", 38, (900, 110), (0, -125), color=INK, wrap=True, lineSpacing=1.2),
            price_button("BuyBtn", "btn_green_560x170", (560, 170), (0, -240), T("ShopMenu.BuyBtnLabel"), "BuyResourceText"),
            {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0.5], "pos": [0, -240], "size": [900, 170], "children": [
                price_button("UpgradeBtn", "btn_orange_420x140", (420, 140), (-225, 0), T("common.upgrade"), "UpgradeResourceText"),
                button("UseBtn", "btn_blue_420x140", (420, 140), (225, 0), label=T("ShopMenu.UseBtn"), size=54),
                image("UsingTip", SH + "badge_using.svg", (300, 110), (225, 0), raycast=False, children=[
                    text("UsingTipText", T("common.inUse"), 54, (280, 90), (0, 0), color="#ffffff")]),
            ]},
        ]),
        # The tabs: the tab shown is the plain card; the other is the button over it.
        image("DuckTabOn", SH + "tab_on.svg", (460, 120), (-240, -110), raycast=False, children=[
            text("DuckTabOnLabel", T("ShopMenu.duckTab"), 50, (400, 90), (0, 0), color=BROWN)]),
        image("RingTabOn", SH + "tab_on.svg", (460, 120), (240, -110), raycast=False, children=[
            text("RingTabOnLabel", T("ShopMenu.ringTab"), 50, (400, 90), (0, 0), color=BROWN)]),
        {"type": "Button", "name": "DuckTabBtn", "anchor": [0.5, 0.5], "pos": [-240, -110], "size": [460, 120],
         "picture": SH + "tab_off.svg", "pressedPicture": SH + "tab_off_pressed.svg", "text": T("ShopMenu.duckTab"), "fontSize": 50, "textColor": "#ffffff"},
        {"type": "Button", "name": "RingTabBtn", "anchor": [0.5, 0.5], "pos": [240, -110], "size": [460, 120],
         "picture": SH + "tab_off.svg", "pressedPicture": SH + "tab_off_pressed.svg", "text": T("ShopMenu.ringTab"), "fontSize": 50, "textColor": "#ffffff"},
        image("ListBg", SH + "list_bg.svg", (1000, 740), (0, 30), (0.5, 0), pivot=[0.5, 0], raycast=False),
        {"type": "ScrollView", "name": "DuckDressContainer", "anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 40], "size": [1000, 720],
         "stack": True, "spacing": 14, "paddingTop": 20, "paddingBottom": 20},
        {"type": "ScrollView", "name": "RingDressContainer", "anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 40], "size": [1000, 720],
         "stack": True, "spacing": 14, "paddingTop": 20, "paddingBottom": 20, "active": False},
    ])
    save_layout("ShopMenu", shop)

    PW, PH = 900, 980
    save_layout("FishRewardMenu", menu_root("FishRewardMenu", [
        shade(0.6),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("FishRewardMenu.Title"), 64, (660, 110), (0, PH / 2 - 6), color=BROWN),
            image("FishBig", SH + "fish.svg", (300, 200), (0, 190), raycast=False, preserveAspect=True),
            text("RewardText", "+5", 110, (600, 140), (0, 10), color=BROWN),
            text("HintText", T("FishRewardMenu.HintText"), 42, (780, 70), (0, -80), color="#4e5d6b"),
            button("DoubleRewardBtn", "btn_orange_560x170", (560, 170), (0, -210), label=T("FishRewardMenu.DoubleRewardBtn"), size=50, active=False),
            button("FishRewardBtn", "btn_green_560x170", (560, 170), (0, -370), label=T("FishRewardMenu.FishRewardBtn"), size=60),
        ]),
    ]))
    save_layout("FreeFishMenu", menu_root("FreeFishMenu", [
        shade(0.6),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("common.dailyFish"), 64, (660, 110), (0, PH / 2 - 6), color=BROWN),
            button("CloseBtn", None, (110, 110), (PW / 2 - 40, PH / 2 - 40), picture=A + "icon_close.svg", pressedColor=[0.85, 0.85, 0.85, 1]),
            image("FishBig", SH + "fish.svg", (300, 200), (0, 190), raycast=False, preserveAspect=True),
            text("RewardText", "+50", 110, (600, 140), (0, 10), color=BROWN),
            text("HintText", T("FreeFishMenu.HintText"), 42, (780, 70), (0, -80), color="#4e5d6b"),
            button("FishRewardBtn", "btn_green_560x170", (560, 170), (0, -290), label=T("common.getFree"), size=60),
            text("TipObj", T("FreeFishMenu.TipObj"), 46, (800, 90), (0, -290), color="#a83c0c", active=False),
        ]),
    ]))
    save_ui_scene()


if __name__ == "__main__":
    write_config()
    duck_dress_art()
    ring_dress_art()
    icons()
    add_dress_parts()
    write_templates()
    write_layouts()
    print("ok")
