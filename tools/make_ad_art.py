#!/usr/bin/env python3
"""Writes the pictures of the advertisement phase and of sharing:
  assets/art/ads/ad_endless.svg, ad_level.svg, ad_dress.svg (the cards the stand-in advertisement shows)
  assets/art/ads/icon_video.svg, icon_share.svg, icon_folder.svg (button icons), panel_900x800.svg (the offer)
  assets/art/share/share_endless.svg, share_level.svg, share_dress.svg (portrait cards the player shares)
Ducks and rings are drawn as in the pond. Run from anywhere: python3 tools/make_ad_art.py"""
import os

from gen_root import ROOT

from menu_kit import T, table_of

ADS = os.path.join(ROOT, "assets/art/ads")
SHARE = os.path.join(ROOT, "assets/art/share")
FONT = "WenQuanYi Micro Hei, sans-serif"

DUCKS = [("#ffd84d", "#e0b52a"), ("#ffffff", "#c9d3da"), ("#ffb0c4", "#e07b98"), ("#a6e3ff", "#5fb3dc")]
RINGS = ["#ff5a4e", "#ffb13b", "#4ec46a", "#4e8cff"]


def duck(x, y, s, body, dark, hat=None, rot=0):
    """A duck seen from above, about 120 * s wide, centred on (x, y)."""
    hat_svg = ""
    if hat == "bow":
        hat_svg = ('<path d="M48 14 L60 20 L72 14 L72 26 L60 20 L48 26 Z" fill="#ff4f7b" stroke="#c22c55" stroke-width="2"/>'
                   '<circle cx="60" cy="20" r="4" fill="#c22c55"/>')
    elif hat == "crown":
        hat_svg = '<path d="M46 20 L50 6 L56 16 L60 4 L64 16 L70 6 L74 20 Z" fill="#ffd84d" stroke="#b8860b" stroke-width="2.5" stroke-linejoin="round"/>'
    elif hat == "cap":
        hat_svg = '<path d="M44 22 Q46 6 60 5 Q74 6 76 22 Z" fill="#4e8cff" stroke="#2d5fbf" stroke-width="2.5"/><rect x="56" y="2" width="8" height="6" rx="3" fill="#ffffff"/>'
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s}) translate(-60 -60)">'
            f'<ellipse cx="60" cy="74" rx="36" ry="38" fill="#0b3a5a" opacity="0.18"/>'
            f'<path d="M50 100 L60 116 L70 100 Z" fill="{dark}"/>'
            f'<ellipse cx="60" cy="70" rx="29" ry="35" fill="{body}" stroke="{dark}" stroke-width="3"/>'
            f'<ellipse cx="33" cy="74" rx="9" ry="22" fill="{dark}"/><ellipse cx="87" cy="74" rx="9" ry="22" fill="{dark}"/>'
            f'<circle cx="60" cy="36" r="20" fill="{body}" stroke="{dark}" stroke-width="3"/>'
            f'<path d="M52 50 Q60 60 68 50 Q60 46 52 50 Z" fill="#ff9f43" stroke="#e07b1f" stroke-width="2"/>'
            f'<circle cx="51" cy="31" r="4" fill="#1f2430"/><circle cx="69" cy="31" r="4" fill="#1f2430"/>'
            f'<circle cx="52.5" cy="29.5" r="1.4" fill="#fff"/><circle cx="70.5" cy="29.5" r="1.4" fill="#fff"/>'
            f'<circle cx="45" cy="40" r="3.5" fill="#ff8fa3" opacity="0.6"/><circle cx="75" cy="40" r="3.5" fill="#ff8fa3" opacity="0.6"/>'
            f'{hat_svg}</g>')


def ring(x, y, s, colour):
    """A swim ring, about 72 * s across, centred on (x, y)."""
    return (f'<g transform="translate({x} {y}) scale({s}) translate(-50 -50)">'
            f'<circle cx="50" cy="54" r="34" fill="#0b3a5a" opacity="0.15"/>'
            f'<circle cx="50" cy="50" r="30" fill="none" stroke="{colour}" stroke-width="16"/>'
            f'<circle cx="50" cy="50" r="30" fill="none" stroke="#ffffff" stroke-width="16" stroke-dasharray="23.6 23.6" transform="rotate(20 50 50)"/>'
            f'<circle cx="50" cy="50" r="36" fill="none" stroke="#000" stroke-opacity="0.15" stroke-width="3"/>'
            f'<circle cx="50" cy="50" r="24" fill="none" stroke="#000" stroke-opacity="0.15" stroke-width="3"/>'
            f'<path d="M27.5 36.5 A30 30 0 0 1 47 23.6" fill="none" stroke="#fff" stroke-opacity="0.55" stroke-width="3.5" stroke-linecap="round"/></g>')


def pond(x, y, w, h, r=60):
    """The walled pond: water with ripples inside a wooden rim."""
    ripples = "".join(
        f'<path d="M{x + 60 + (i % 3) * w / 3} {y + 90 + i * h / 7} q30 -14 60 0 t60 0" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"/>'
        for i in range(6))
    return (f'<rect x="{x - 18}" y="{y - 18}" width="{w + 36}" height="{h + 36}" rx="{r + 14}" fill="#c98f45" stroke="#8a5a22" stroke-width="8"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#water)"/>{ripples}')


def text(x, y, t, size, colour, weight="bold", anchor="middle", stroke=None):
    st = f' stroke="{stroke}" stroke-width="{size / 9:.1f}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" fill="{colour}" '
            f'text-anchor="{anchor}"{st}>{t}</text>')


DEFS = ('<defs><linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6fd3f5"/>'
        '<stop offset="1" stop-color="#2f9fd6"/></linearGradient>'
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#bfefff"/>'
        '<stop offset="1" stop-color="#7fd0f0"/></linearGradient>'
        '<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b4d9c"/>'
        '<stop offset="1" stop-color="#7b5fc4"/></linearGradient>'
        '<linearGradient id="rose" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe3ec"/>'
        '<stop offset="1" stop-color="#ffc2d4"/></linearGradient></defs>')


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{DEFS}{body}</svg>\n'


def save(folder, name, content):
    with open(os.path.join(folder, name), "w") as f:
        f.write(content)


def tentacle(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M0 0 C-40 -80 40 -140 0 -220 C-20 -260 30 -280 40 -250" fill="none" stroke="#8e44ad" stroke-width="34" stroke-linecap="round"/>'
            f'<path d="M0 0 C-40 -80 40 -140 0 -220" fill="none" stroke="#c39bd3" stroke-width="10" stroke-dasharray="2 26" stroke-linecap="round"/></g>')


# What each mode looks like in the pond, drawn into a box (x, y, w, h).
def endless_scene(x, y, w, h):
    items = [pond(x, y, w, h)]
    spots = [(0.25, 0.22, 0), (0.7, 0.3, 1), (0.45, 0.55, 2), (0.2, 0.75, 3), (0.78, 0.72, 0)]
    for i, (fx, fy, c) in enumerate(spots):
        items.append(duck(x + fx * w, y + fy * h, 1.5, *DUCKS[c], rot=(i * 37) % 60 - 30))
    for i, (fx, fy) in enumerate([(0.55, 0.18), (0.2, 0.48), (0.75, 0.5), (0.5, 0.85)]):
        items.append(ring(x + fx * w, y + fy * h, 1.4, RINGS[i % 4]))
    return "".join(items)


def level_scene(x, y, w, h):
    items = [pond(x, y, w, h), tentacle(x + w * 0.5, y + h * 0.62, 1.1), tentacle(x + w * 0.22, y + h * 0.9, 0.8),
             tentacle(x + w * 0.8, y + h * 0.88, 0.8)]
    for i, (fx, fy) in enumerate([(0.22, 0.2), (0.75, 0.22), (0.3, 0.5)]):
        items.append(duck(x + fx * w, y + fy * h, 1.4, *DUCKS[i]))
    for i, (fx, fy) in enumerate([(0.55, 0.3), (0.78, 0.52)]):
        items.append(ring(x + fx * w, y + fy * h, 1.5, RINGS[i + 2]))
    return "".join(items)


def dress_scene(x, y, w, h):
    items = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="60" fill="url(#rose)" stroke="#e07b98" stroke-width="8"/>']
    # Three dressed ducks on their rings, the middle one raised like a winner on a stand.
    for i, (fx, hat, lift) in enumerate([(0.2, "bow", 0), (0.5, "crown", 0.12), (0.8, "cap", 0)]):
        cx, cy = x + fx * w, y + h * (0.56 - lift)
        items.append(f'<ellipse cx="{cx}" cy="{cy + 150}" rx="130" ry="30" fill="#e07b98" opacity="0.35"/>')
        items.append(ring(cx, cy + 50, 3.1, RINGS[i]))
        items.append(duck(cx, cy, 2.3, *DUCKS[i], hat=hat))
    for i in range(9):
        sx, sy = x + 60 + (i * 97) % (w - 120), y + 60 + (i * 53) % 120
        items.append(f'<path d="M{sx} {sy - 14} L{sx + 4} {sy - 4} L{sx + 14} {sy} L{sx + 4} {sy + 4} L{sx} {sy + 14} L{sx - 4} {sy + 4} L{sx - 14} {sy} L{sx - 4} {sy - 4} Z" fill="#ffffff" opacity="0.9"/>')
    return "".join(items)


# Advertisement cards: 860 x 1100, the picture above a label band (the menu writes the words).
CW, CH = 860, 1100
for name, scene, bg in [("ad_endless", endless_scene, "url(#sky)"), ("ad_level", level_scene, "url(#dusk)"),
                        ("ad_dress", dress_scene, "#fff4f7")]:
    body = (f'<rect x="0" y="0" width="{CW}" height="{CH}" rx="48" fill="{bg}"/>' + scene(70, 70, CW - 140, CH - 300) +
            f'<rect x="0" y="{CH - 180}" width="{CW}" height="180" rx="0" fill="#ffffff" fill-opacity="0.92"/>'
            f'<rect x="4" y="4" width="{CW - 8}" height="{CH - 8}" rx="46" fill="none" stroke="#ffffff" stroke-width="8"/>')
    save(ADS, name + ".svg", svg(CW, CH, body))

# The offer's panel, in the style of the menus' panels, sized to the offer.
PW, PH = 900, 800
save(ADS, f"panel_{PW}x{PH}.svg",
     f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW}" height="{PH}" viewBox="0 0 {PW} {PH}">'
     f'<rect x="8" y="16" width="{PW - 16}" height="{PH - 20}" rx="56" fill="#0b3a5a" fill-opacity="0.22"/>'
     f'<rect x="6" y="6" width="{PW - 12}" height="{PH - 18}" rx="56" fill="#fff8e8" stroke="#e2b86a" stroke-width="10"/>'
     f'<rect x="30" y="26" width="{PW - 60}" height="60" rx="30" fill="#ffffff" fill-opacity="0.55"/></svg>\n')

# Button icons, in the dark ink of the labels beside them (white on these light buttons is unreadable).
GREEN_INK, BLUE_INK = "#114a1c", "#0b2e55"
save(ADS, "icon_video.svg", svg(100, 100, f'<rect x="10" y="22" width="60" height="56" rx="12" fill="{GREEN_INK}"/>'
                                     f'<path d="M72 40 L92 28 L92 72 L72 60 Z" fill="{GREEN_INK}"/>'
                                     '<path d="M32 38 L52 50 L32 62 Z" fill="#ffffff"/>'))
save(ADS, "icon_share.svg", svg(100, 100, f'<circle cx="26" cy="50" r="13" fill="{BLUE_INK}"/><circle cx="74" cy="24" r="13" fill="{BLUE_INK}"/>'
                                     f'<circle cx="74" cy="76" r="13" fill="{BLUE_INK}"/><path d="M26 50 L74 24 M26 50 L74 76" stroke="{BLUE_INK}" stroke-width="8"/>'))
save(ADS, "icon_folder.svg", svg(100, 100, '<path d="M8 26 Q8 18 16 18 L40 18 L48 28 L84 28 Q92 28 92 36 L92 78 Q92 86 84 86 L16 86 Q8 86 8 78 Z" '
                                      f'fill="{GREEN_INK}"/>'))

# Share cards: the whole portrait screen, 1080 x 1920. Their words are drawn into the picture, so each
# language has pictures of its own: share_endless.svg in Chinese, share_endless_en.svg in English.
SW, SH = 1080, 1920
english = table_of("en")
for suffix, words in [("", lambda t: t), ("_en", lambda t: english(t.key))]:
    for name, scene, bg, line1, line2, ink in [
            ("share_endless", endless_scene, "url(#sky)", T("share.card.endless.line1"), T("share.card.endless.line2"), "#1d5f8a"),
            ("share_level", level_scene, "url(#dusk)", T("share.card.level.line1"), T("share.card.level.line2"), "#ffffff"),
            ("share_dress", dress_scene, "#fff4f7", T("share.card.dress.line1"), T("share.card.dress.line2"), "#8a2c4d")]:
        title_fill = "#ffffff"
        # Latin words are wider than Chinese characters: the English card's are a size smaller.
        body = (f'<rect width="{SW}" height="{SH}" fill="{bg}"/>' +
                text(SW / 2, 250, words(T("common.gameName")), 190 if not suffix else 150, title_fill, stroke="#1b5c99") +
                (text(SW / 2, 350, "FLOATMERE", 54, title_fill, stroke="#1b5c99") if not suffix else "") +
                scene(110, 440, SW - 220, 1000) +
                text(SW / 2, 1600, words(line1), 62 if not suffix else 52, ink) +
                text(SW / 2, 1700, words(line2), 54 if not suffix else 48, ink, weight="normal") +
                f'<rect x="{SW / 2 - 300}" y="1770" width="600" height="96" rx="48" fill="#ffd84d" stroke="#e0a526" stroke-width="6"/>' +
                text(SW / 2, 1835, words(T("share.card.button")), 50 if not suffix else 44, "#6b4310"))
        save(SHARE, name + suffix + ".svg", svg(SW, SH, body))
print("ok")
