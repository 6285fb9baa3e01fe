#!/usr/bin/env python3
"""Writes the pictures (SVG) and frame animations (JSON) of the pond's two hazards, the bomb and the
meteorite. Run from the repository root: python3 tools/make_hazard_art.py

Outputs assets/art/pond/bomb*.svg, meteorite*.svg and assets/anims/Pond/Bomb{Flash,Danger}.json.
Same soft top-down palette as the ducks and rings (100 SVG units = 1 world unit); danger is always told
by shape and motion as well as by colour (a dashed blast circle, a pulsing glow, a pause mark).
"""
import json
import os

from gen_root import ROOT as REPO_ROOT

ROOT = os.path.join(REPO_ROOT, "assets")
POND = os.path.join(ROOT, "art", "pond")
ANIMS = os.path.join(ROOT, "anims", "Pond")
FONT = "DejaVu Sans, WenQuanYi Micro Hei, sans-serif"
INK = "#2b3a55"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def anim(name, frames, rate, loop=True):
    write(os.path.join(ANIMS, name + ".json"), json.dumps(
        {"default": "play", "states": {"play": {"frameRate": rate, "loop": loop,
                                                 "frames": [f"Assets/Art/pond/{f}.svg" for f in frames]}}}, indent=2) + "\n")


# ---------------------------------------------------------------- bomb
# The body: a round iron bomb seen from above, a brass cap where the fuse goes in, a white shine.
BODY_DEFS = ('<radialGradient id="b" cx="0.38" cy="0.34" r="0.75">'
             '<stop offset="0" stop-color="#5a6482"/><stop offset="0.6" stop-color="#2f3650"/>'
             '<stop offset="1" stop-color="#1b2033"/></radialGradient>')
write(os.path.join(POND, "bomb.svg"), svg(120, 120,
    '<ellipse cx="62" cy="70" rx="46" ry="44" fill="#0e3a52" opacity="0.25"/>'
    '<circle cx="60" cy="64" r="44" fill="url(#b)" stroke="#141828" stroke-width="4"/>'
    '<path d="M34 48 q10 -16 28 -18" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
    '<circle cx="33" cy="60" r="4" fill="#ffffff" opacity="0.45"/>'
    '<rect x="48" y="14" width="24" height="16" rx="4" fill="#d9a441" stroke="#8a6420" stroke-width="3"/>'
    '<rect x="52" y="17" width="16" height="4" rx="2" fill="#f5d88a"/>', BODY_DEFS))

# The fuse: a twisted cord standing up from the cap; the bomb draws it shorter as the fuse burns.
cord = "".join(f'<path d="M3 {y} l10 6" stroke="#8a6420" stroke-width="2.4" stroke-linecap="round"/>' for y in range(4, 58, 8))
write(os.path.join(POND, "bomb_fuse.svg"), svg(16, 60,
    '<rect x="3" y="0" width="10" height="60" rx="5" fill="#e8c98a" stroke="#8a6420" stroke-width="2"/>' + cord))

# The spark at the fuse's tip: three flickering stars, yellow heart, orange rays.
def spark(rays, r_out, r_in, rot):
    import math
    pts = []
    for i in range(rays * 2):
        a = math.radians(rot + i * 180 / rays)
        r = r_out if i % 2 == 0 else r_in
        pts.append(f"{30 + r * math.cos(a):.1f},{30 + r * math.sin(a):.1f}")
    return ('<circle cx="30" cy="30" r="24" fill="#ffb347" opacity="0.35"/>'
            f'<polygon points="{" ".join(pts)}" fill="#ff8a2a" stroke="#fff2a8" stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="30" cy="30" r="7" fill="#fff6c2"/>')
for i, (rays, ro, ri, rot) in enumerate([(6, 26, 10, 0), (7, 22, 9, 20), (5, 28, 11, 40)]):
    write(os.path.join(POND, f"bomb_spark_{i}.svg"), svg(60, 60, spark(rays, ro, ri, rot)))
anim("BombFlash", [f"bomb_spark_{i}" for i in range(3)], 12)

# Armed: the body glows red hot and the glow pulses (two frames), a warning the eye catches at once.
for i, (glow, op) in enumerate([("#ff4d4d", 0.75), ("#ffb04d", 0.45)]):
    write(os.path.join(POND, f"bomb_danger_{i}.svg"), svg(140, 140,
        f'<circle cx="70" cy="74" r="64" fill="{glow}" opacity="{op * 0.45}"/>'
        f'<circle cx="70" cy="74" r="52" fill="none" stroke="{glow}" stroke-width="8" opacity="{op}"/>'
        '<circle cx="70" cy="74" r="44" fill="#ff2f2f" opacity="0.35"/>'
        '<text x="70" y="92" font-family="' + FONT + '" font-weight="bold" font-size="52" text-anchor="middle" '
        'fill="#ffffff" stroke="#b3141a" stroke-width="3" paint-order="stroke">!</text>'))
anim("BombDanger", ["bomb_danger_0", "bomb_danger_1"], 5)

# The blast circle, shown while the bomb is armed: whatever lies inside it when the fuse ends is lost.
write(os.path.join(POND, "bomb_range.svg"), svg(200, 200,
    '<circle cx="100" cy="100" r="95" fill="#ff5a5a" fill-opacity="0.18" stroke="#e83a3a" stroke-width="5" '
    'stroke-dasharray="16 10"/>'))

# Defused: a cool blue ring with a pause mark - the fuse holds; a ring of the bomb's level clears it now.
write(os.path.join(POND, "bomb_safe.svg"), svg(160, 160,
    '<circle cx="80" cy="84" r="72" fill="#bfefff" fill-opacity="0.25" stroke="#38b6e8" stroke-width="7"/>'
    '<circle cx="128" cy="32" r="24" fill="#38b6e8" stroke="#ffffff" stroke-width="4"/>'
    '<rect x="118" y="20" width="7" height="24" rx="2" fill="#ffffff"/>'
    '<rect x="131" y="20" width="7" height="24" rx="2" fill="#ffffff"/>'))

# ---------------------------------------------------------------- meteorite
# The rock: craggy brown-grey with a hot orange glow around it, falling from above.
write(os.path.join(POND, "meteorite.svg"), svg(120, 120,
    '<circle cx="60" cy="60" r="56" fill="#ff9d3a" opacity="0.30"/>'
    '<circle cx="60" cy="60" r="46" fill="#ffc46b" opacity="0.35"/>'
    '<path d="M30 58 L38 34 L60 26 L84 32 L94 56 L86 82 L62 94 L38 86 Z" fill="#7a6252" stroke="#3f2f25" '
    'stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M40 44 L58 34 L74 38" fill="none" stroke="#a88a72" stroke-width="5" stroke-linecap="round"/>'
    '<circle cx="52" cy="64" r="8" fill="#5c4838"/><circle cx="74" cy="72" r="6" fill="#5c4838"/>'
    '<circle cx="70" cy="50" r="4" fill="#5c4838"/>'
    '<path d="M36 84 q14 10 30 8" fill="none" stroke="#ff7a2a" stroke-width="4" stroke-linecap="round" opacity="0.9"/>',
    ''))
# Its shadow on the water where it will land: dark in the middle, soft at the edge, with a target ring.
write(os.path.join(POND, "meteorite_shadow.svg"), svg(200, 200,
    '<circle cx="100" cy="100" r="96" fill="url(#s)"/>'
    '<circle cx="100" cy="100" r="92" fill="none" stroke="#ff7a2a" stroke-width="5" stroke-dasharray="14 10" opacity="0.9"/>',
    '<radialGradient id="s"><stop offset="0" stop-color="#10263a" stop-opacity="0.55"/>'
    '<stop offset="0.7" stop-color="#10263a" stop-opacity="0.30"/><stop offset="1" stop-color="#10263a" stop-opacity="0"/>'
    '</radialGradient>'))
print("ok")
