#!/usr/bin/env python3
"""Writes the pond's pictures (SVG) and the ducks' frame animations (JSON).

Run from the repository root: python3 tools/make_pond_art.py
Outputs assets/art/pond/*.svg and assets/art/Anims/Ducks/Duck<N>/Duck{,Danger}Anim_<N>.json, whose keys
the ducks load by look number. Everything is drawn top-down in one soft palette; a level is always shown
by its colour AND its printed number.
"""
import json
import math
import os

from gen_root import ROOT as REPO_ROOT

ROOT = os.path.join(REPO_ROOT, "assets", "art")
POND = os.path.join(ROOT, "pond")
ANIMS = os.path.join(ROOT, "Anims", "Ducks")
FONT = "DejaVu Sans, WenQuanYi Micro Hei, sans-serif"
INK = "#2b3a55"

# The level colours match duckLevelColors of the configuration.
LEVEL_COLOURS = {1: "#8cd973", 2: "#59b3f2", 3: "#ffa640", 4: "#e673cc"}
LEVEL_DARK = {1: "#4f9a3b", 2: "#2b78b8", 3: "#c46f12", 4: "#a8399a"}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


# ---------------------------------------------------------------- ducks
# (body, shade, head, accessory)
LOOKS = [
    ("#ffd84d", "#e0b52a", "#ffd84d", "tuft"),
    ("#fbfbf5", "#d6d3c4", "#fbfbf5", "bow"),
    ("#b88a5c", "#8a6038", "#3f9c5c", "ring"),
    ("#ffb3c7", "#e58aa3", "#ffb3c7", "flower"),
    ("#ffc9a3", "#e39f70", "#ffc9a3", "sailor"),
    ("#5b5f6b", "#3c3f48", "#5b5f6b", "shades"),
    ("#ff9a4d", "#d9722a", "#ff9a4d", "bandana"),
    ("#9fe3c4", "#6cbf99", "#9fe3c4", "leaf"),
    ("#c7b3f5", "#9d86d9", "#c7b3f5", "crown"),
    ("#fff1cc", "#d9c48f", "#fff1cc", "phones"),
    ("#ffcf33", "#d9a300", "#ffcf33", "star"),
    ("#c9ced6", "#979eaa", "#c9ced6", "captain"),
]


def accessory(kind):
    if kind == "tuft":
        return '<path d="M57 17 q3 -9 6 0 q4 -7 5 1" fill="none" stroke="#e0b52a" stroke-width="3" stroke-linecap="round"/>'
    if kind == "bow":
        return ('<path d="M60 20 l-13 -7 v14 z M60 20 l13 -7 v14 z" fill="#ff5a6e" stroke="#c9384b" stroke-width="2" '
                'stroke-linejoin="round"/><circle cx="60" cy="20" r="4" fill="#ff8593"/>')
    if kind == "ring":
        return '<path d="M41 44 q19 9 38 0" fill="none" stroke="#fbfbf5" stroke-width="4" stroke-linecap="round"/>'
    if kind == "flower":
        petals = "".join(f'<circle cx="{74 + 6 * math.cos(a):.1f}" cy="{22 + 6 * math.sin(a):.1f}" r="4.5" fill="#fff"/>'
                         for a in [i * math.pi * 2 / 5 for i in range(5)])
        return petals + '<circle cx="74" cy="22" r="3.5" fill="#ffc93c"/>'
    if kind == "sailor":
        return ('<ellipse cx="60" cy="26" rx="17" ry="9" fill="#fff" stroke="#9bb7d4" stroke-width="2"/>'
                '<ellipse cx="60" cy="26" rx="7" ry="4" fill="#3f6fb5"/>')
    if kind == "shades":
        return ('<rect x="44" y="24" width="14" height="9" rx="4" fill="#1f2430"/><rect x="62" y="24" width="14" height="9" '
                'rx="4" fill="#1f2430"/><path d="M58 28 h4" stroke="#1f2430" stroke-width="2"/>')
    if kind == "bandana":
        return '<path d="M41 30 q19 -10 38 0 l-2 6 q-17 -8 -34 0 z" fill="#e8433f"/><circle cx="50" cy="31" r="1.6" fill="#fff"/><circle cx="70" cy="31" r="1.6" fill="#fff"/>'
    if kind == "leaf":
        return '<path d="M60 24 q-4 -16 12 -18 q2 14 -12 18 z" fill="#4fb36b" stroke="#2f8a4a" stroke-width="1.5"/>'
    if kind == "crown":
        return ('<path d="M47 26 l3 -12 l6 7 l4 -10 l4 10 l6 -7 l3 12 z" fill="#ffd23f" stroke="#d19a00" stroke-width="2" '
                'stroke-linejoin="round"/><circle cx="60" cy="20" r="2" fill="#ff5a6e"/>')
    if kind == "phones":
        return ('<path d="M40 38 q20 -34 40 0" fill="none" stroke="#444c5c" stroke-width="4"/>'
                '<rect x="35" y="32" width="8" height="13" rx="3" fill="#ff6f91"/><rect x="77" y="32" width="8" height="13" rx="3" fill="#ff6f91"/>')
    if kind == "star":
        return star(72, 22, 8, "#ff6f91", "#c9384b")
    if kind == "captain":
        return ('<path d="M43 28 q17 -16 34 0 z" fill="#fff" stroke="#2b3a55" stroke-width="2"/><rect x="43" y="26" width="34" '
                'height="5" rx="2" fill="#2b3a55"/><circle cx="60" cy="22" r="2.5" fill="#ffd23f"/>')
    return ""


def star(cx, cy, r, fill, stroke):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="1.5" stroke-linejoin="round"/>'


def duck(look, frame, danger):
    body, shade, head, acc = LOOKS[look - 1]
    wing_out = (8 if frame else 2) if not danger else (30 if frame else 14)
    parts = []
    # soft water shadow
    parts.append('<ellipse cx="60" cy="74" rx="36" ry="38" fill="#1d5f8a" opacity="0.18"/>')
    # tail and body
    parts.append(f'<path d="M52 98 Q60 114 68 98 Z" fill="{shade}"/>')
    parts.append(f'<ellipse cx="60" cy="72" rx="33" ry="31" fill="{body}" stroke="{shade}" stroke-width="3"/>')
    # wings
    for side in (-1, 1):
        parts.append(f'<ellipse cx="{60 + side * 28}" cy="76" rx="9" ry="19" fill="{shade}" '
                     f'transform="rotate({side * wing_out} {60 + side * 24} 62)"/>')
    # feet paddling in the normal look
    if not danger:
        dx = 3 if frame else -3
        parts.append(f'<ellipse cx="{48 + dx}" cy="104" rx="6" ry="4" fill="#ff9f43" opacity="0.9"/>'
                     f'<ellipse cx="{72 - dx}" cy="104" rx="6" ry="4" fill="#ff9f43" opacity="0.9"/>')
    # head, beak, face
    tilt = 0 if not danger else (-10 if frame else 10)
    # The bill is what makes a duck a duck: wide, flat and orange, right under the eyes.
    face = [f'<circle cx="60" cy="34" r="21" fill="{head}" stroke="{shade}" stroke-width="3"/>']
    if danger:
        face.append('<path d="M47 24 l8 6 M55 24 l-8 6 M65 24 l8 6 M73 24 l-8 6" stroke="#1f2430" stroke-width="3" stroke-linecap="round"/>')
        face.append('<path d="M45 40 Q60 33 75 40 Q77 45 72 47 Q60 44 48 47 Q43 45 45 40 Z" fill="#ff9f43" stroke="#c9651a" stroke-width="2" stroke-linejoin="round"/>'
                    '<path d="M48 49 Q60 46 72 49 Q68 57 60 57 Q52 57 48 49 Z" fill="#ff9f43" stroke="#c9651a" stroke-width="2" stroke-linejoin="round"/>'
                    '<ellipse cx="60" cy="49" rx="9" ry="2.5" fill="#7a2e3a"/>')
    else:
        face.append('<circle cx="51" cy="27" r="4" fill="#1f2430"/><circle cx="69" cy="27" r="4" fill="#1f2430"/>'
                    '<circle cx="52.5" cy="25.5" r="1.4" fill="#fff"/><circle cx="70.5" cy="25.5" r="1.4" fill="#fff"/>'
                    '<circle cx="42" cy="38" r="3.5" fill="#ff8fa3" opacity="0.6"/><circle cx="78" cy="38" r="3.5" fill="#ff8fa3" opacity="0.6"/>'
                    '<path d="M44 39 Q60 31 76 39 Q79 48 70 52 Q60 55 50 52 Q41 48 44 39 Z" fill="#ff9f43" stroke="#c9651a" stroke-width="2" stroke-linejoin="round"/>'
                    '<path d="M47 44 Q60 48 73 44" fill="none" stroke="#c9651a" stroke-width="1.6" stroke-linecap="round"/>'
                    '<circle cx="55" cy="38.5" r="1.3" fill="#c9651a"/><circle cx="65" cy="38.5" r="1.3" fill="#c9651a"/>')
    face.append(accessory(acc))
    parts.append(f'<g transform="rotate({tilt} 60 40)">{"".join(face)}</g>')
    if danger:
        # sinking: the water covers the lower half, splashes fly
        parts.append('<clipPath id="sink"><circle cx="60" cy="66" r="44"/></clipPath>'
                     '<path d="M14 76 q12 -8 23 0 t23 0 t23 0 t23 0 V120 H14 Z" fill="#4aa3d8" opacity="0.75" clip-path="url(#sink)"/>')
        parts.append('<path d="M14 76 q12 -8 23 0 t23 0 t23 0 t23 0" fill="none" stroke="#e8f7ff" stroke-width="3" '
                     'stroke-linecap="round" clip-path="url(#sink)"/>')
        drops = [(18, 58), (102, 54), (28, 40), (94, 36)] if frame else [(22, 48), (98, 46), (14, 66), (106, 64)]
        for x, y in drops:
            parts.append(f'<path d="M{x} {y - 6} q5 6 0 10 q-5 -4 0 -10 z" fill="#bfe9ff" stroke="#5fb3d9" stroke-width="1.2"/>')
    return svg(120, 120, "".join(parts))


def write_ducks():
    for look in range(1, len(LOOKS) + 1):
        frames = {"normal": [], "danger": []}
        for danger in (False, True):
            for frame in (0, 1):
                name = f"duck{look}_{'danger' if danger else 'normal'}_{frame}.svg"
                write(os.path.join(POND, "ducks", name), duck(look, frame, danger))
                frames["danger" if danger else "normal"].append(f"Assets/Art/pond/ducks/{name}")
        folder = os.path.join(ANIMS, f"Duck{look}")
        write(os.path.join(folder, f"DuckAnim_{look}.json"),
              json.dumps({"frameRate": 3, "loop": True, "frames": frames["normal"]}, indent=2) + "\n")
        write(os.path.join(folder, f"DuckDangerAnim_{look}.json"),
              json.dumps({"frameRate": 6, "loop": True, "frames": frames["danger"]}, indent=2) + "\n")


# ---------------------------------------------------------------- marks, badges, tentacle
def number_disc(cx, cy, r, text, fill, stroke, size):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{r * 0.2:.1f}"/>'
            f'<text x="{cx}" y="{cy + size * 0.36:.1f}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="{INK}">{text}</text>')


def write_marks():
    for level, colour in LEVEL_COLOURS.items():
        write(os.path.join(POND, f"badge_{level}.svg"),
              svg(50, 50, number_disc(25, 25, 22, level, colour, "#ffffff", 40)))
    # the prop duck takes a level-1 ring; its badge adds a golden rim and an hourglass
    write(os.path.join(POND, "badge_prop.svg"), svg(50, 50,
          '<circle cx="25" cy="25" r="23" fill="#ffd23f"/>' + number_disc(25, 25, 19, 1, LEVEL_COLOURS[1], "#ffffff", 34)))
    write(os.path.join(POND, "prop_glow.svg"), svg(120, 120,
          '<circle cx="60" cy="60" r="54" fill="none" stroke="#ffd23f" stroke-width="6" stroke-dasharray="10 8" opacity="0.9"/>'
          + star(104, 16, 11, "#ffd23f", "#d19a00")))
    write(os.path.join(POND, "danger_1.svg"), svg(60, 60,
          '<circle cx="30" cy="30" r="24" fill="#ffe066" stroke="#d9a300" stroke-width="4"/>'
          f'<text x="30" y="42" font-family="{FONT}" font-weight="bold" font-size="34" text-anchor="middle" fill="{INK}">!</text>'))
    write(os.path.join(POND, "danger_2.svg"), svg(60, 60,
          '<circle cx="30" cy="30" r="26" fill="#ff7a45" stroke="#c9461a" stroke-width="4"/>'
          f'<text x="30" y="42" font-family="{FONT}" font-weight="bold" font-size="32" text-anchor="middle" fill="#ffffff">!!</text>'
          '<path d="M52 8 q6 8 0 13 q-6 -5 0 -13 z" fill="#bfe9ff" stroke="#5fb3d9" stroke-width="1.5"/>'))
    rings = "".join(f'<ellipse cx="70" cy="70" rx="{r}" ry="{r * 0.92:.1f}" fill="none" stroke="#e8f7ff" stroke-width="3" '
                    f'opacity="{o}"/>' for r, o in ((64, 0.35), (52, 0.55), (40, 0.8)))
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e8f7ff" stroke="#5fb3d9" stroke-width="1.5" opacity="0.9"/>'
                      for x, y, r in ((18, 40, 5), (122, 52, 6), (112, 112, 4), (26, 110, 5), (70, 6, 4)))
    write(os.path.join(POND, "drown.svg"), svg(140, 140,
          '<circle cx="70" cy="70" r="60" fill="#ff5a6e" opacity="0.22"/>' + rings + bubbles))
    write(os.path.join(POND, "tentacle.svg"), svg(120, 120,
          '<path d="M8 118 C 10 80, 40 96, 30 64 C 24 44, 44 34, 52 48 C 58 58, 46 62, 44 56" fill="none" '
          'stroke="#8e5cc2" stroke-width="13" stroke-linecap="round"/>'
          '<path d="M8 118 C 10 80, 40 96, 30 64 C 24 44, 44 34, 52 48" fill="none" stroke="#b48ae0" stroke-width="5" '
          'stroke-linecap="round" stroke-dasharray="0.1 9"/>'
          '<path d="M112 118 C 112 96, 92 100, 96 80 C 100 64, 84 60, 80 70" fill="none" stroke="#8e5cc2" stroke-width="11" '
          'stroke-linecap="round"/>'))
    write(os.path.join(POND, "highlight.svg"), svg(120, 120,
          '<circle cx="60" cy="60" r="58" fill="url(#g)"/><circle cx="60" cy="60" r="50" fill="none" stroke="#fffbe0" '
          'stroke-width="4" stroke-dasharray="12 7"/>',
          '<radialGradient id="g"><stop offset="0.62" stop-color="#fff6a8" stop-opacity="0"/>'
          '<stop offset="0.82" stop-color="#fff6a8" stop-opacity="0.95"/><stop offset="1" stop-color="#ffd23f" stop-opacity="0"/>'
          '</radialGradient>'))


# ---------------------------------------------------------------- rings
def torus(colours, outline, stripes=4):
    parts = []
    n = len(colours)
    if n == 1:
        parts.append(f'<circle cx="50" cy="50" r="34.5" fill="none" stroke="{colours[0]}" stroke-width="21"/>')
        colours = []
    for i, c in enumerate(colours):
        a0 = -math.pi / 2 + i * 2 * math.pi / n
        a1 = a0 + 2 * math.pi / n
        parts.append(arc_segment(50, 50, 45, 24, a0, a1, c))
    for i in range(stripes):
        a0 = i * 2 * math.pi / stripes - math.pi / 4 - 0.22
        parts.append(arc_segment(50, 50, 45, 24, a0, a0 + 0.44, "#ffffff"))
    parts.append(f'<circle cx="50" cy="50" r="45" fill="none" stroke="{outline}" stroke-width="3"/>'
                 f'<circle cx="50" cy="50" r="24" fill="none" stroke="{outline}" stroke-width="3"/>'
                 '<path d="M22 30 a36 36 0 0 1 22 -14" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
    return "".join(parts)


def arc_segment(cx, cy, ro, ri, a0, a1, fill):
    large = 1 if a1 - a0 > math.pi else 0
    p = lambda r, a: f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}"
    return (f'<path d="M{p(ro, a0)} A{ro} {ro} 0 {large} 1 {p(ro, a1)} L{p(ri, a1)} A{ri} {ri} 0 {large} 0 {p(ri, a0)} Z" '
            f'fill="{fill}"/>')


def write_rings():
    for level, colour in LEVEL_COLOURS.items():
        # Hollow, so the water shows through the middle; the level on the tube at the lower right, and
        # one more pair of white bands a level, so the levels differ in greyscale too.
        body = torus([colour], LEVEL_DARK[level], stripes=2 * level) + number_disc(76, 76, 20, level, "#ffffff", LEVEL_DARK[level], 30)
        write(os.path.join(POND, f"ring_{level}.svg"), svg(100, 100, body))
    rainbow = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#9775fa"]
    write(os.path.join(POND, "ring_unive.svg"), svg(100, 100,
          torus(rainbow, "#5a4a8a", stripes=0) + '<circle cx="50" cy="50" r="19" fill="#ffffff" stroke="#5a4a8a" stroke-width="3"/>'
          + star(50, 51, 14, "#ffd23f", "#d19a00")))
    write(os.path.join(POND, "ring_univebig.svg"), svg(100, 100,
          torus(rainbow, "#d19a00", stripes=0) + '<circle cx="50" cy="50" r="20" fill="#fff6cc" stroke="#d19a00" stroke-width="3"/>'
          + star(42, 51, 10, "#ffd23f", "#d19a00") + star(58, 51, 10, "#ffd23f", "#d19a00")))
    write(os.path.join(POND, "unive_circle.svg"), svg(120, 120,
          '<circle cx="60" cy="60" r="55" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="9 7" opacity="0.9"/>'))
    write(os.path.join(POND, "range.svg"), svg(200, 200,
          '<circle cx="100" cy="100" r="96" fill="#ffe066" fill-opacity="0.28" stroke="#ffd23f" stroke-width="5" '
          'stroke-dasharray="14 9"/>'))
    write(os.path.join(POND, "ring_water.svg"), svg(140, 140,
          '<ellipse cx="70" cy="72" rx="66" ry="62" fill="#e8f7ff" opacity="0.25"/>'
          '<ellipse cx="70" cy="72" rx="58" ry="54" fill="none" stroke="#e8f7ff" stroke-width="4" opacity="0.8"/>'))
    write(os.path.join(POND, "ring_shadow.svg"), svg(100, 100,
          '<circle cx="50" cy="50" r="44" fill="#1d5f8a" opacity="0.3"/>'))


# ---------------------------------------------------------------- the pond
def write_water():
    parts = ['<rect width="900" height="1600" fill="url(#w)"/>']
    ripples = [(160, 260, 90), (690, 420, 120), (300, 820, 110), (640, 1120, 95), (200, 1380, 80), (760, 1480, 70), (480, 600, 60)]
    for x, y, r in ripples:
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.45:.0f}" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.18"/>'
                     f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.6:.0f}" ry="{r * 0.27:.0f}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.14"/>')
    # Lily pads with their notch (a narrow wedge cut from the rim to the centre, where the stalk joins),
    # half out over the edges so the middle of the pond stays clear.
    pads = [(20, 330, 52, 20), (885, 760, 46, 200), (15, 1280, 50, 120), (880, 1560, 54, 300)]
    for x, y, r, rot in pads:
        a = math.radians(14)
        x1, y1, y2 = x + r * math.cos(a), y - r * math.sin(a), y + r * math.sin(a)
        parts.append(f'<g transform="rotate({rot} {x} {y})"><path d="M{x} {y} L{x1:.1f} {y1:.1f} A{r} {r} 0 1 0 {x1:.1f} {y2:.1f} Z" '
                     f'fill="#7cc47f" stroke="#4f9a53" stroke-width="4" stroke-linejoin="round" opacity="0.9"/>'
                     f'<path d="M{x} {y} L{x - r * 0.7:.1f} {y} M{x} {y} L{x - r * 0.45:.1f} {y - r * 0.5:.1f} M{x} {y} L{x - r * 0.45:.1f} {y + r * 0.5:.1f}" '
                     f'stroke="#5fae63" stroke-width="3" stroke-linecap="round" opacity="0.8"/></g>')
    parts.append('<rect x="3" y="3" width="894" height="1594" rx="18" fill="none" stroke="#e8f7ff" stroke-width="6" opacity="0.5"/>')
    defs = ('<linearGradient id="w" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#8fd6ec"/>'
            '<stop offset="0.55" stop-color="#6cc3e6"/><stop offset="1" stop-color="#58afdc"/></linearGradient>')
    write(os.path.join(POND, "water.svg"), svg(900, 1600, "".join(parts), defs))
    # The moving ripple (PondWater's SlowRipple children spread and fade it).
    write(os.path.join(POND, "ripple.svg"), svg(240, 120,
          '<ellipse cx="120" cy="60" rx="112" ry="52" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.8"/>'
          '<ellipse cx="120" cy="60" rx="70" ry="32" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.6"/>'))


if __name__ == "__main__":
    write_ducks()
    write_marks()
    write_rings()
    write_water()
