#!/usr/bin/env python3
"""Writes the skill icons (assets/art/Images/Skills), one per icon name used by the skill records of
tools/make_level_config.py. An icon is a round badge, 160 x 160, coloured by what the skill works on
(life green, defence blue, rings aqua, score gold, combos violet, hazards orange, equipment teal), with
the main picture in the middle and, where the skill ties two things together, a small second picture
at the lower right. A skill with a catch has a red rim and a warning mark at the upper right, so the
risk reads before its text. Run from the repository root: python3 tools/make_skill_art.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level_config  # noqa: E402

from gen_root import ROOT  # noqa: E402
OUT = os.path.join(ROOT, "assets/art/Images/Skills")
INK = "#1d5f8a"
SIZE = 160

# Badge colours: (top, bottom, rim).
KINDS = {
    "life": ("#d9f7c8", "#8fd97a", "#3f8f3a"),
    "defence": ("#dcefff", "#8cc4f2", "#2a6fb8"),
    "rings": ("#d6fbff", "#7fdbe8", "#1f8ea0"),
    "score": ("#fff4c2", "#ffd45e", "#c48a12"),
    "combo": ("#efe0ff", "#c3a0f2", "#6e44b8"),
    "hazard": ("#ffe6cc", "#ffb27a", "#c0622a"),
    "equip": ("#d8f5ee", "#86d6c2", "#23836e"),
}
RISK_RIM = "#d23b2f"

# Pictures on a 100 x 100 grid.
HEART = ('<path d="M50 84 C20 62 10 46 14 32 C18 18 38 14 50 30 C62 14 82 18 86 32 C90 46 80 62 50 84 Z" '
         'fill="#ff5f6d" stroke="#b8283a" stroke-width="5" stroke-linejoin="round"/>'
         '<path d="M26 34 C28 26 36 24 42 30" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')
SHIELD = ('<path d="M50 12 L82 24 V48 C82 68 68 80 50 88 C32 80 18 68 18 48 V24 Z" fill="#6aa8e8" stroke="#1d4f8a" '
          'stroke-width="5" stroke-linejoin="round"/><path d="M50 22 L72 30 V48 C72 62 63 71 50 77 Z" fill="#ffffff" opacity="0.35"/>')


def ring(cx=50, cy=50, r=28, w=14, main="#ff6b57", stripe="#ffffff"):
    seg = 2 * math.pi * r / 8
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{main}" stroke-width="{w}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{stripe}" stroke-width="{w}" '
            f'stroke-dasharray="{seg:.1f} {seg:.1f}" transform="rotate(20 {cx} {cy})"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + w / 2}" fill="none" stroke="#7a2a20" stroke-width="3" opacity="0.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - w / 2}" fill="none" stroke="#7a2a20" stroke-width="3" opacity="0.5"/>')


CLOCK = ('<circle cx="50" cy="50" r="34" fill="#ffffff" stroke="#2b3a55" stroke-width="6"/>'
         '<path d="M50 28 V50 L66 60" fill="none" stroke="#2b3a55" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
HOURGLASS = ('<path d="M26 14 H74 M26 86 H74" stroke="#8a5a2b" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M32 18 C32 40 46 44 46 50 C46 56 32 60 32 82 H68 C68 60 54 56 54 50 C54 44 68 40 68 18 Z" '
             'fill="#fff8e8" stroke="#8a5a2b" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M38 26 H62 C60 36 52 40 50 46 C48 40 40 36 38 26 Z M36 80 C38 68 46 64 50 60 C54 64 62 68 64 80 Z" fill="#f2b84b"/>')
STAR = '<path d="M50 10 L61 38 L91 39 L67 57 L76 86 L50 69 L24 86 L33 57 L9 39 L39 38 Z" fill="#ffd23f" stroke="#c48a12" stroke-width="5" stroke-linejoin="round"/>'
COIN = ('<circle cx="50" cy="50" r="36" fill="#ffcc3a" stroke="#b57d0e" stroke-width="6"/>'
        '<circle cx="50" cy="50" r="25" fill="none" stroke="#fff1b8" stroke-width="4"/>'
        '<path d="M50 34 V66 M38 50 H62" stroke="#b57d0e" stroke-width="8" stroke-linecap="round"/>')
TAG = ('<path d="M14 46 L46 14 H84 V52 L52 84 Z" fill="#ff8a5c" stroke="#b8452a" stroke-width="5" stroke-linejoin="round"/>'
       '<circle cx="70" cy="28" r="7" fill="#fff8e8" stroke="#b8452a" stroke-width="4"/>'
       '<path d="M36 60 L60 36 M38 42 A4 4 0 1 0 38.1 42 M58 58 A4 4 0 1 0 58.1 58" stroke="#ffffff" stroke-width="6" '
       'stroke-linecap="round" fill="none"/>')
REVIVE = ('<path d="M50 78 C28 62 20 50 23 40 C26 30 40 27 50 39 C60 27 74 30 77 40 C80 50 72 62 50 78 Z" fill="#ff5f6d" '
          'stroke="#b8283a" stroke-width="5"/>'
          '<path d="M84 56 A36 36 0 1 1 70 20" fill="none" stroke="#2b3a55" stroke-width="7" stroke-linecap="round"/>'
          '<path d="M62 8 L80 18 L64 30 Z" fill="#2b3a55"/>')
GIFT = ('<rect x="18" y="40" width="64" height="46" rx="6" fill="#ff6b8a" stroke="#a8324e" stroke-width="5"/>'
        '<rect x="12" y="30" width="76" height="16" rx="5" fill="#ff8fa6" stroke="#a8324e" stroke-width="5"/>'
        '<path d="M50 30 V86" stroke="#ffd23f" stroke-width="10"/>'
        '<path d="M50 30 C38 10 22 18 30 28 Z M50 30 C62 10 78 18 70 28 Z" fill="#ffd23f" stroke="#c48a12" stroke-width="4"/>')
DUCK = ('<ellipse cx="46" cy="62" rx="32" ry="22" fill="#ffd84d" stroke="#c99a1a" stroke-width="5"/>'
        '<circle cx="64" cy="34" r="16" fill="#ffd84d" stroke="#c99a1a" stroke-width="5"/>'
        '<path d="M78 34 L92 38 L78 42 Z" fill="#ff8c2a" stroke="#c4601a" stroke-width="3" stroke-linejoin="round"/>'
        '<circle cx="67" cy="30" r="3.5" fill="#2b3a55"/><path d="M26 58 C34 66 46 66 54 58" fill="none" stroke="#c99a1a" stroke-width="4"/>')
SPARKLE = '<path d="M50 8 L56 44 L92 50 L56 56 L50 92 L44 56 L8 50 L44 44 Z" fill="#fff3a0" stroke="#c48a12" stroke-width="4" stroke-linejoin="round"/>'
BOMB = ('<circle cx="44" cy="58" r="30" fill="#3a3f4a" stroke="#1b1e24" stroke-width="5"/>'
        '<rect x="52" y="22" width="16" height="14" rx="3" fill="#5a606c" transform="rotate(40 60 29)"/>'
        '<path d="M64 22 C70 10 80 12 84 6" fill="none" stroke="#8a5a2b" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="86" cy="6" r="6" fill="#ffb23f"/><circle cx="34" cy="48" r="7" fill="#ffffff" opacity="0.35"/>')
METEOR = ('<path d="M18 14 L54 44 M30 8 L62 38 M10 28 L46 56" stroke="#ffb23f" stroke-width="7" stroke-linecap="round" opacity="0.8"/>'
          '<circle cx="62" cy="62" r="24" fill="#a0663a" stroke="#5e3518" stroke-width="5"/>'
          '<circle cx="54" cy="56" r="5" fill="#5e3518"/><circle cx="70" cy="70" r="4" fill="#5e3518"/>')
TENTACLE = ('<path d="M30 92 C26 70 40 58 52 50 C66 40 70 28 60 18 C52 12 42 20 48 28" fill="none" stroke="#8e4fc7" '
            'stroke-width="16" stroke-linecap="round"/><circle cx="44" cy="70" r="4" fill="#d9b8f5"/>'
            '<circle cx="56" cy="52" r="4" fill="#d9b8f5"/><circle cx="64" cy="34" r="3.5" fill="#d9b8f5"/>')
SNAIL = ('<path d="M10 78 H80 C88 78 92 70 86 66 H62" fill="#b5e07a" stroke="#5e8f2a" stroke-width="5" stroke-linejoin="round"/>'
         '<circle cx="46" cy="54" r="24" fill="#f2b84b" stroke="#8a5a2b" stroke-width="5"/>'
         '<path d="M46 54 m-12 0 a12 12 0 1 1 12 12 a6 6 0 1 1 -6 -6" fill="none" stroke="#8a5a2b" stroke-width="4"/>'
         '<path d="M82 66 L86 48 M88 66 L94 50" stroke="#5e8f2a" stroke-width="4" stroke-linecap="round"/>')
HAND = ('<path d="M40 88 C28 78 22 66 22 56 C22 50 30 48 34 54 L38 60 V20 C38 12 50 12 50 20 V48 V40 C50 34 60 34 60 40 V50 '
        'V44 C60 38 70 38 70 44 V52 V48 C70 42 80 42 80 48 V66 C80 78 72 88 64 88 Z" fill="#ffe0c2" stroke="#a8673a" '
        'stroke-width="5" stroke-linejoin="round"/>')
TURRET = ('<rect x="44" y="8" width="12" height="40" rx="4" fill="#4a5568" stroke="#1b1e24" stroke-width="4"/>'
          '<circle cx="50" cy="58" r="28" fill="#6fb7c9" stroke="#1f5f70" stroke-width="5"/>'
          '<circle cx="50" cy="58" r="12" fill="#ffffff" stroke="#1f5f70" stroke-width="4"/>')
SLINGSHOT = ('<path d="M50 92 V56 M50 56 L26 20 M50 56 L74 20" stroke="#8a5a2b" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M26 22 C40 44 60 44 74 22" fill="none" stroke="#2b3a55" stroke-width="4"/>' + ring(50, 38, 9, 6))
FISSION = ('<circle cx="34" cy="50" r="22" fill="#ffa640" stroke="#c46f12" stroke-width="5"/>'
           '<circle cx="70" cy="50" r="16" fill="#8cd973" stroke="#4f9a3b" stroke-width="5"/>'
           '<path d="M50 14 L44 40 L56 52 L48 86" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
           'stroke-linejoin="round"/>')
SNOWFLAKE = ''.join(f'<g transform="rotate({a} 50 50)"><path d="M50 10 V90 M50 22 L40 14 M50 22 L60 14 M50 78 L40 86 '
                    f'M50 78 L60 86" stroke="#3f8fd6" stroke-width="7" stroke-linecap="round" fill="none"/></g>'
                    for a in (0, 60, 120)) + '<circle cx="50" cy="50" r="9" fill="#ffffff" stroke="#3f8fd6" stroke-width="4"/>'
CROSS = ('<rect x="12" y="12" width="76" height="76" rx="18" fill="#ffffff" stroke="#c23a3a" stroke-width="5"/>'
         '<path d="M50 26 V74 M26 50 H74" stroke="#e84848" stroke-width="16" stroke-linecap="round"/>')
NET = ('<path d="M12 40 C30 10 70 10 88 40 L74 86 H26 Z" fill="#fff8e8" stroke="#8a5a2b" stroke-width="5" stroke-linejoin="round"/>'
       '<path d="M20 52 H80 M26 68 H74 M34 22 L40 86 M50 14 V86 M66 22 L60 86" stroke="#8a5a2b" stroke-width="3.5"/>')
BAG = ('<path d="M24 40 C14 60 16 88 50 88 C84 88 86 60 76 40 Z" fill="#ffcc3a" stroke="#b57d0e" stroke-width="5" stroke-linejoin="round"/>'
       '<path d="M34 40 L28 18 H72 L66 40" fill="#ffdf7a" stroke="#b57d0e" stroke-width="5" stroke-linejoin="round"/>'
       '<path d="M50 50 V78 M40 60 H60" stroke="#b57d0e" stroke-width="7" stroke-linecap="round"/>')
BROKEN_HEART = ('<path d="M50 84 C20 62 10 46 14 32 C18 18 38 14 50 30 C62 14 82 18 86 32 C90 46 80 62 50 84 Z" fill="#ff5f6d" '
                'stroke="#b8283a" stroke-width="5"/><path d="M50 30 L42 48 L56 58 L48 82" fill="none" stroke="#ffffff" '
                'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')


def dots(n):
    # A combo count read without digits: n dots on an arc above the picture.
    out = ""
    for i in range(n):
        a = math.pi * (0.85 - 0.7 * i / max(1, n - 1))
        out += f'<circle cx="{50 + 40 * math.cos(a):.1f}" cy="{56 - 40 * math.sin(a):.1f}" r="8" fill="#6e44b8" stroke="#ffffff" stroke-width="3"/>'
    return out


def inner(picture):
    # A picture shrunk into the lower part of the grid, under the combo dots.
    return f'<g transform="translate(19 30) scale(0.62)">{picture}</g>'


def big(picture, scale=0.78):
    off = 80 - 50 * scale
    return f'<g transform="translate({off:.1f} {off:.1f}) scale({scale})">{picture}</g>'


def small(picture):
    return (f'<circle cx="118" cy="118" r="30" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
            f'<g transform="translate(96 96) scale(0.44)">{picture}</g>')


# icon name -> (kind, main picture, second picture or None, risky)
ICONS = {
    "skill_hp": ("life", HEART, None, False),
    "skill_armor": ("defence", SHIELD, None, False),
    "skill_ring_time": ("rings", ring(), CLOCK, False),
    "skill_life": ("life", HOURGLASS, None, False),
    "skill_unive": ("rings", ring(main="#7c5cff", stripe="#ffd23f"), STAR, False),
    "skill_score": ("score", COIN, None, False),
    "skill_discount": ("score", TAG, None, False),
    "skill_revive": ("life", REVIVE, None, False),
    "skill_combo_reward": ("combo", GIFT, None, False),
    "skill_prop_duck": ("life", DUCK, SPARKLE, False),
    "skill_fuse": ("hazard", BOMB, HOURGLASS, False),
    "skill_combo3": ("combo", dots(3) + inner(COIN), None, False),
    "skill_combo4": ("combo", dots(4) + inner(DUCK), None, False),
    "skill_combo5": ("combo", dots(5) + inner(SHIELD), None, False),
    "skill_merge_life": ("life", ring(main="#4fb85a"), HOURGLASS, False),
    "skill_score_heal": ("score", COIN, HEART, False),
    "skill_bomb_score": ("hazard", BOMB, COIN, False),
    "skill_bomb_armor": ("hazard", BOMB, SHIELD, False),
    "skill_meteor_life": ("hazard", METEOR, HOURGLASS, False),
    "skill_tentacle_slow": ("hazard", TENTACLE, SNAIL, False),
    "skill_tentacle_life": ("hazard", TENTACLE, HOURGLASS, False),
    "skill_manual_life": ("life", HAND, HOURGLASS, False),
    "skill_equip_shoot": ("equip", TURRET, None, False),
    "skill_equip_ring": ("equip", SLINGSHOT, None, False),
    "skill_equip_fission": ("equip", FISSION, None, False),
    "skill_equip_freeze": ("equip", SNOWFLAKE, None, False),
    "skill_equip_health": ("equip", CROSS, None, False),
    "skill_equip_net": ("equip", NET, None, False),
    "skill_armor_risk": ("defence", SHIELD, METEOR, True),
    "skill_hp_risk": ("life", HEART, TENTACLE, True),
    "skill_ring_time_risk": ("rings", ring(), CLOCK, True),
    "skill_bomb_score_risk": ("hazard", BOMB, COIN, True),
    "skill_money_risk": ("score", BAG, BROKEN_HEART, True),
}


def badge(kind, main, second, risky):
    top, bottom, rim = KINDS[kind]
    rim = RISK_RIM if risky else rim
    c = SIZE / 2
    body = (f'<circle cx="{c}" cy="{c + 5}" r="{c - 6}" fill="#0b3a5a" fill-opacity="0.25"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="url(#g)" stroke="{rim}" stroke-width="{9 if risky else 7}"/>')
    body += big(main)
    if second:
        body += small(second)
    if risky:
        body += ('<path d="M128 10 L152 52 H104 Z" fill="#ffd23f" stroke="#d23b2f" stroke-width="5" stroke-linejoin="round"/>'
                 '<path d="M128 24 V38" stroke="#d23b2f" stroke-width="7" stroke-linecap="round"/>'
                 '<circle cx="128" cy="46" r="3.5" fill="#d23b2f"/>')
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def main():
    needed = set(make_level_config.icon_names())
    missing = needed - set(ICONS)
    if missing:
        sys.exit(f"no picture for the icons {sorted(missing)}")
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(needed):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(badge(*ICONS[name]))
    print(f"{len(needed)} skill icons written to assets/art/Images/Skills")


if __name__ == "__main__":
    main()
