#!/usr/bin/env python3
"""Writes the menu and HUD pictures (assets/art/menus), the effect pictures (assets/art/effects) and the
drowned-duck portraits of the game-over menu (assets/art/Images/Ducks/DuckDie, made from the pond's
drowning ducks). Pictures are drawn at the size their widget shows them, so they rasterise sharp.
Run from the repository root: python3 tools/make_menu_art.py"""
import math
import os
import re

from gen_root import ROOT

MENUS = os.path.join(ROOT, "assets/art/menus")
EFFECTS = os.path.join(ROOT, "assets/art/effects")
DUCKS = os.path.join(ROOT, "assets/art/Images/Ducks")
DIE = os.path.join(DUCKS, "DuckDie")

INK = "#1d5f8a"
CREAM = "#fff8e8"
CREAM_EDGE = "#e2b86a"


def write(folder, name, w, h, body, defs=""):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{defs}</defs>{body}</svg>\n')


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def ripples(w, h, spots):
    out = ""
    for (x, y, r) in spots:
        out += (f'<ellipse cx="{x * w:.0f}" cy="{y * h:.0f}" rx="{r}" ry="{r * 0.45:.0f}" fill="none" stroke="#ffffff" '
                f'stroke-width="5" opacity="0.16"/><ellipse cx="{x * w:.0f}" cy="{y * h:.0f}" rx="{r * 0.6:.0f}" '
                f'ry="{r * 0.27:.0f}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.12"/>')
    return out


def lily(x, y, r, rot):
    # A round pad with its notch: a narrow wedge cut from the rim to the centre, where the stalk joins.
    a = math.radians(14)
    x1, y1 = x + r * math.cos(a), y - r * math.sin(a)
    x2, y2 = x + r * math.cos(a), y + r * math.sin(a)
    return (f'<g transform="rotate({rot} {x} {y})"><path d="M{x} {y} L{x1:.1f} {y1:.1f} A{r} {r} 0 1 0 {x2:.1f} {y2:.1f} Z" '
            f'fill="#7cc47f" stroke="#4f9a53" stroke-width="5" stroke-linejoin="round" opacity="0.92"/>'
            f'<path d="M{x} {y} L{x - r * 0.7:.1f} {y} M{x} {y} L{x - r * 0.45:.1f} {y - r * 0.5:.1f} M{x} {y} L{x - r * 0.45:.1f} {y + r * 0.5:.1f}" '
            f'stroke="#5fae63" stroke-width="4" stroke-linecap="round" opacity="0.8"/></g>')


def background(name, w, h, tint_top="#9adcf0", tint_bottom="#55acd9"):
    body = f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
    body += ripples(w, h, [(0.2, 0.18, 110), (0.78, 0.3, 140), (0.3, 0.55, 120), (0.72, 0.7, 100), (0.18, 0.86, 90),
                           (0.85, 0.92, 80), (0.52, 0.42, 70)])
    body += lily(60, 150, 90, 20) + lily(w - 40, h * 0.45, 80, 200) + lily(40, h * 0.7, 85, 120) + lily(w - 60, h - 90, 95, 300)
    write(MENUS, name, w, h, body, grad("bg", tint_top, tint_bottom))


def panel(w, h, fill=CREAM, edge=CREAM_EDGE, name=None):
    r = 56
    body = (f'<rect x="8" y="16" width="{w - 16}" height="{h - 20}" rx="{r}" fill="#0b3a5a" fill-opacity="0.22"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{r}" fill="{fill}" stroke="{edge}" stroke-width="10"/>'
            f'<rect x="30" y="26" width="{w - 60}" height="{min(60, h // 6)}" rx="30" fill="#ffffff" fill-opacity="0.55"/>')
    write(MENUS, name or f"panel_{w}x{h}.svg", w, h, body)


def button(name, w, h, top, bottom, edge, pressed=False):
    r = h // 2
    dy = 6 if pressed else 0
    shade = "#000000" if not pressed else "#000000"
    body = (f'<rect x="4" y="{14}" width="{w - 8}" height="{h - 16}" rx="{r - 4}" fill="{edge}"/>'
            f'<rect x="4" y="{4 + dy}" width="{w - 8}" height="{h - 18}" rx="{r - 6}" fill="url(#g)"/>'
            f'<rect x="{r // 2}" y="{10 + dy}" width="{w - r}" height="{(h - 18) // 8}" rx="{(h - 18) // 16}" fill="#ffffff" fill-opacity="0.45"/>')
    if pressed:
        body += f'<rect x="4" y="{4 + dy}" width="{w - 8}" height="{h - 18}" rx="{r - 6}" fill="{shade}" fill-opacity="0.12"/>'
    write(MENUS, name, w, h, body, grad("g", top, bottom))


def round_button(name, icon, fill_top="#ffffff", fill_bottom="#dff3fb", edge="#2a86d8", size=150):
    c = size / 2
    body = (f'<circle cx="{c}" cy="{c + 5}" r="{c - 6}" fill="#0b3a5a" fill-opacity="0.25"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="url(#g)" stroke="{edge}" stroke-width="7"/>'
            f'<g transform="translate({c - 50} {c - 50})">{icon}</g>')
    write(MENUS, name, size, size, body, grad("g", fill_top, fill_bottom))


# Icons on a 100 x 100 grid.
GEAR = ''.join(f'<rect x="43" y="8" width="14" height="22" rx="4" fill="{INK}" transform="rotate({a} 50 50)"/>' for a in range(0, 360, 45)) + \
    f'<circle cx="50" cy="50" r="28" fill="{INK}"/><circle cx="50" cy="50" r="12" fill="#ffffff"/>'
TROPHY = ('<path d="M30 18 H70 V44 A20 20 0 0 1 30 44 Z" fill="#ffc83d" stroke="#d08a12" stroke-width="4"/>'
          '<path d="M30 24 H18 A12 14 0 0 0 32 48 M70 24 H82 A12 14 0 0 1 68 48" fill="none" stroke="#d08a12" stroke-width="5"/>'
          '<rect x="44" y="62" width="12" height="14" fill="#d08a12"/><rect x="30" y="76" width="40" height="10" rx="4" fill="#d08a12"/>')
BOOK = ('<path d="M14 26 Q32 18 50 28 V82 Q32 72 14 80 Z" fill="#ff9f8a" stroke="#c9543f" stroke-width="4"/>'
        '<path d="M86 26 Q68 18 50 28 V82 Q68 72 86 80 Z" fill="#ffd0c4" stroke="#c9543f" stroke-width="4"/>'
        '<path d="M24 40 Q34 36 42 40 M24 52 Q34 48 42 52 M58 40 Q66 36 76 40 M58 52 Q66 48 76 52" stroke="#c9543f" stroke-width="3" fill="none"/>')
MEDAL = ('<path d="M34 10 L46 44 L54 44 L66 10 Z" fill="#5ec8ff"/><path d="M34 10 L42 10 L52 40 L46 44 Z" fill="#2a86d8"/>'
         '<circle cx="50" cy="64" r="24" fill="#ffc83d" stroke="#d08a12" stroke-width="4"/>'
         '<path d="M50 50 L54 60 L64 60 L56 66 L59 76 L50 70 L41 76 L44 66 L36 60 L46 60 Z" fill="#fff1b8"/>')
BAG = ('<path d="M22 36 H78 L72 86 H28 Z" fill="#7cc47f" stroke="#4f9a53" stroke-width="4"/>'
       '<path d="M36 40 V30 A14 14 0 0 1 64 30 V40" fill="none" stroke="#4f9a53" stroke-width="6" stroke-linecap="round"/>'
       '<path d="M40 58 q10 -10 20 0 q-10 10 -20 0 z M60 58 l8 -6 v12 z" fill="#ffffff"/>')
CLOSE = '<path d="M28 28 L72 72 M72 28 L28 72" stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>'
HOME = (f'<path d="M16 50 L50 20 L84 50" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M28 46 V80 H72 V46" fill="{INK}"/><rect x="43" y="58" width="14" height="22" fill="#ffffff"/>')
RESTART = (f'<path d="M74 50 A24 24 0 1 1 64 30" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
           f'<path d="M56 14 L76 28 L54 40 Z" fill="{INK}"/>')


def swim_ring(cx, cy, r, width, main, stripe, stripes=4, shadow=True):
    out = ""
    if shadow:
        out += f'<circle cx="{cx + 3}" cy="{cy + 6}" r="{r}" fill="none" stroke="#0b3a5a" stroke-opacity="0.2" stroke-width="{width}"/>'
    out += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{main}" stroke-width="{width}"/>'
    circ = 2 * math.pi * r
    seg = circ / (stripes * 2)
    out += (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{stripe}" stroke-width="{width}" '
            f'stroke-dasharray="{seg:.1f} {seg:.1f}" transform="rotate(20 {cx} {cy})"/>')
    out += (f'<circle cx="{cx}" cy="{cy}" r="{r + width / 2 - 2}" fill="none" stroke="#000000" stroke-opacity="0.15" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - width / 2 + 2}" fill="none" stroke="#000000" stroke-opacity="0.15" stroke-width="3"/>'
            f'<path d="M{cx - r * 0.75:.1f} {cy - r * 0.45:.1f} A{r} {r} 0 0 1 {cx - r * 0.1:.1f} {cy - r * 0.88:.1f}" fill="none" '
            f'stroke="#ffffff" stroke-opacity="0.55" stroke-width="{width * 0.22:.1f}" stroke-linecap="round"/>')
    return out


def main():
    background("bg_home.svg", 1080, 1920)
    background("bg_loading.svg", 1080, 1920, "#8fd6ec", "#3f97c9")

    for w, h in [(920, 1160), (940, 1400), (880, 1180), (900, 980), (960, 1500)]:
        panel(w, h)
    panel(720, 150, "#ffe7a8", "#d9a441", "ribbon_720x150.svg")

    for name, top, bottom, edge in [("yellow", "#ffe070", "#ffb52e", "#c77d12"), ("blue", "#a8e4ff", "#5cb8f0", "#2a7cc0"),
                                    ("green", "#c2f0b0", "#7fd07f", "#3f9a4a"), ("orange", "#ffd0a8", "#ff9a66", "#d0602e")]:
        for w, h in [(560, 170), (420, 140), (780, 210)]:
            button(f"btn_{name}_{w}x{h}.svg", w, h, top, bottom, edge)
            button(f"btn_{name}_{w}x{h}_pressed.svg", w, h, top, bottom, edge, pressed=True)

    round_button("icon_settings.svg", GEAR)
    round_button("icon_ranking.svg", TROPHY)
    round_button("icon_story.svg", BOOK)
    round_button("icon_ach.svg", MEDAL)
    round_button("icon_shop.svg", BAG)
    round_button("icon_home.svg", HOME)
    round_button("icon_restart.svg", RESTART)
    round_button("icon_close.svg", CLOSE, "#ff8a7a", "#e5533f", "#b8382a", size=110)
    round_button("icon_settings_small.svg", GEAR, size=110)

    # The energy icon is a swim ring: energy is shown to the player as rings.
    write(MENUS, "icon_energy.svg", 120, 120, swim_ring(60, 58, 38, 22, "#ff5a4e", "#ffffff"))
    write(MENUS, "energy_bar.svg", 330, 120,
          '<rect x="4" y="14" width="322" height="96" rx="48" fill="#0b3a5a" fill-opacity="0.25"/>'
          '<rect x="4" y="8" width="322" height="96" rx="48" fill="#ffffff" fill-opacity="0.92" stroke="#2a86d8" stroke-width="6"/>'
          '<circle cx="276" cy="56" r="30" fill="#7cc47f" stroke="#4f9a53" stroke-width="4"/>'
          '<path d="M276 40 V72 M260 56 H292" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>')
    write(MENUS, "dot_red.svg", 44, 44, '<circle cx="22" cy="22" r="18" fill="#ff4d4d" stroke="#ffffff" stroke-width="5"/>')

    for name, main_c, stripe in [("red", "#ff5a4e", "#ffffff"), ("yellow", "#ffd84d", "#ff9f43"), ("green", "#7cc47f", "#ffffff"),
                                 ("blue", "#5ec8ff", "#ffffff"), ("pink", "#ff9ec7", "#ffffff")]:
        write(MENUS, f"ball_{name}.svg", 170, 170, swim_ring(85, 82, 58, 34, main_c, stripe))

    for name, icon in [("mode_endless.svg", swim_ring(50, 50, 30, 16, "#ff5a4e", "#ffffff", shadow=False)),
                       ("mode_level.svg", '<path d="M30 88 V14" stroke="#7a4a1f" stroke-width="8" stroke-linecap="round"/>'
                                          '<path d="M34 16 Q56 6 78 18 Q62 30 80 44 Q56 54 34 44 Z" fill="#ff5a4e" stroke="#c24f22" stroke-width="4"/>'),
                       ("mode_leisure.svg", '<circle cx="50" cy="50" r="22" fill="#ffd84d" stroke="#e0a52a" stroke-width="4"/>' +
                        ''.join(f'<rect x="47" y="6" width="6" height="16" rx="3" fill="#ffb52e" transform="rotate({a} 50 50)"/>' for a in range(0, 360, 45)))]:
        write(MENUS, name, 100, 100, icon)

    write(MENUS, "alert_bg.svg", 900, 130, '<rect x="4" y="4" width="892" height="122" rx="61" fill="#16324a" fill-opacity="0.85"/>'
          '<rect x="4" y="4" width="892" height="122" rx="61" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4"/>')
    write(MENUS, "score_bg.svg", 420, 150, '<rect x="4" y="8" width="412" height="138" rx="60" fill="#0d2f4a" fill-opacity="0.92" '
          'stroke="#ffffff" stroke-opacity="0.8" stroke-width="5"/>')
    # The leisure clock under the score: dark enough for white text on the brightest water (6:1).
    write(MENUS, "time_bg.svg", 320, 76, '<rect x="2" y="2" width="316" height="72" rx="36" fill="#0b3a5a" fill-opacity="0.72"/>')
    # The HUD's band: the pond's bank along the top; the pond's top wall stands on its lower edge.
    write(MENUS, "hud_band.svg", 1080, 400,
          '<rect width="1080" height="392" fill="#1f5a40"/>'
          '<path d="M0 360 Q90 346 180 360 T360 360 T540 360 T720 360 T900 360 T1080 360 V400 H0 Z" fill="#164632"/>'
          '<rect y="392" width="1080" height="8" fill="#e8f7ff" fill-opacity="0.85"/>')
    # Plates behind the combo's texts over the pond.
    write(MENUS, "combo_tip_bg.svg", 760, 150, '<rect x="4" y="4" width="752" height="142" rx="71" fill="#0d2f4a" fill-opacity="0.9" '
          'stroke="#ffe070" stroke-width="6"/>')
    write(MENUS, "combo_bar_bg.svg", 150, 34, '<rect x="2" y="2" width="146" height="30" rx="15" fill="#0d2f4a" fill-opacity="0.85" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3"/>')
    write(MENUS, "combo_bar_fill.svg", 150, 34, '<rect x="2" y="2" width="146" height="30" rx="15" fill="#ffffff"/>')
    write(MENUS, "die_duck_frame.svg", 340, 340, '<circle cx="170" cy="176" r="160" fill="#0b3a5a" fill-opacity="0.25"/>'
          '<circle cx="170" cy="168" r="156" fill="#bfe9ff" stroke="#ffffff" stroke-width="10"/>'
          '<path d="M40 210 q32 -18 65 0 t65 0 t65 0 t65 0" fill="none" stroke="#5fb3d9" stroke-width="6" opacity="0.6"/>')
    # Slow motion: icy edges around a clear pond, so the tint never hides the play.
    write(MENUS, "slowmo_vignette.svg", 1080, 1920, '<rect width="1080" height="1920" fill="url(#v)"/>',
          '<radialGradient id="v" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#bfefff" stop-opacity="0"/>'
          '<stop offset="0.85" stop-color="#9fe3ff" stop-opacity="0.45"/><stop offset="1" stop-color="#e6fbff" stop-opacity="0.85"/></radialGradient>')
    write(MENUS, "loading_ring.svg", 220, 220, swim_ring(110, 108, 72, 40, "#ffd84d", "#ff9f43"))

    # Effects.
    write(EFFECTS, "smoke_puff.svg", 64, 64, '<circle cx="32" cy="32" r="28" fill="#ffffff"/><circle cx="22" cy="24" r="12" fill="#ffffff" fill-opacity="0.8"/>')
    write(EFFECTS, "star.svg", 64, 64, '<path d="M32 4 L40 24 L62 26 L45 40 L50 61 L32 50 L14 61 L19 40 L2 26 L24 24 Z" fill="#ffffff"/>')
    for i, (r, a) in enumerate([(18, 1.0), (34, 0.95), (46, 0.75), (54, 0.4)]):
        spikes = ''.join(f'<path d="M64 64 L{64 + math.cos(math.radians(k * 45)) * r * 1.15:.1f} {64 + math.sin(math.radians(k * 45)) * r * 1.15:.1f}" '
                         f'stroke="#ffd84d" stroke-width="8" stroke-linecap="round" opacity="{a}"/>' for k in range(8))
        write(EFFECTS, f"bomb_blast_{i}.svg", 128, 128, spikes + f'<circle cx="64" cy="64" r="{r}" fill="#ff9f43" opacity="{a}"/>'
              f'<circle cx="64" cy="64" r="{r * 0.6:.1f}" fill="#fff3b0" opacity="{a}"/>')

    # The drowned duck's portrait: the pond's drowning look of each of the twelve ducks.
    pond = os.path.join(ROOT, "assets/art/pond/ducks")
    for i in range(1, 13):
        src = os.path.join(pond, f"duck{i}_danger_1.svg")
        if not os.path.exists(src):
            print(f"missing {src}; duckDie_{i} not written")
            continue
        svg = open(src).read()
        inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", svg.strip())
        write(DIE, f"duckDie_{i}.svg", 240, 240, f'<g transform="scale(2)">{inner}</g>')
        # The duck's portrait (its card photo and its avatar in the story chats): the same duck afloat and
        # well, close up on its head and what it wears, on a disc of its level's colour.
        src = os.path.join(pond, f"duck{i}_normal_0.svg")
        if os.path.exists(src):
            inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", open(src).read().strip())
            disc = ["#dcf5d2", "#d3ebfc", "#ffe6c7", "#f8d9f0"][(i - 1) // 3]
            write(DUCKS, f"DuckPhoto_{i}.svg", 340, 340,
                  f'<circle cx="170" cy="170" r="160" fill="{disc}"/>'
                  f'<g clip-path="url(#c)"><g transform="translate(170 190) scale(3.3) translate(-60 -40)">{inner}</g></g>'
                  '<circle cx="170" cy="170" r="158" fill="none" stroke="#ffffff" stroke-width="12"/>',
                  '<clipPath id="c"><circle cx="170" cy="170" r="160"/></clipPath>')

    # Quality badges of the duck card: one to four stars on a ribbon.
    for q, colour in enumerate(["#9fd3e8", "#7cc47f", "#ffb52e", "#ff6fa5"], start=1):
        stars = "".join(f'<path transform="translate({60 - (q - 1) * 13 + k * 26 - 12} 50) scale(0.38)" '
                        f'd="M32 4 L40 24 L62 26 L45 40 L50 61 L32 50 L14 61 L19 40 L2 26 L24 24 Z" fill="#fff6c8" '
                        f'stroke="#c77d12" stroke-width="4"/>' for k in range(q))
        write(DUCKS, f"Quality_{q}.svg", 120, 120, f'<circle cx="60" cy="60" r="54" fill="{colour}" stroke="#ffffff" stroke-width="8"/>{stars}')


if __name__ == "__main__":
    main()
