#!/usr/bin/env python3
"""Writes the level overlay: assets/menus/LevelUi.json (layout) and assets/art/level/*.svg.
The overlay lies over the pond during a level: hit points and armor at the top left under the combo
row, the countdown left of the settings button, the boss bar under the score, the life-danger marker
(red edges and a mark on the hit points) and the boss warning. Nothing in it takes touches, and
everything but the short warning stays in the top strip, so the pond stays free.
Positions are canvas units (1080 x 1920), y up. Run from anywhere: python3 tools/make_level_overlay.py"""
import os

import menu_kit as kit
from menu_kit import T, ROOT, require_readable, rgba, save_layout, stretch, write_svg

ART = os.path.join(ROOT, "assets/art/level")
L = "Assets/Art/level/"

PILL = "#ffffff"
HP_TEXT = "#a3122a"
ARMOR_TEXT = "#124a8a"
COUNT_TEXT = "#0b3049"
WARN_BG, WARN_TEXT = "#b71c1c", "#ffffff"
BOSS_LABEL = "#3d2a12"
# The boss's states, calm to raging: the bar's fill and its number (drawn on the white pill).
BOSS_COLOURS = ["#c62828", "#b04500", "#7b1fa2"]


# Every text colour on the ground it is drawn on; the script refuses to write what players cannot read.
require_readable([(HP_TEXT, PILL), (ARMOR_TEXT, PILL), (COUNT_TEXT, PILL), (WARN_TEXT, WARN_BG), (BOSS_LABEL, PILL)] + \
        [(c, PILL) for c in BOSS_COLOURS])


# ---------------------------------------------------------------- pictures
def svg(name, w, h, body, defs=""):
    write_svg(ART, name, w, h, body, defs)


def pill(name, w, h, edge):
    r = h / 2
    svg(name, w, h + 6, f'<rect x="2" y="6" width="{w - 4}" height="{h - 2}" rx="{r}" fill="#0b3a5a" fill-opacity="0.22"/>'
                        f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r - 2}" fill="{PILL}" stroke="{edge}" stroke-width="4"/>')


HEART = "M50 86 C20 64 6 48 6 31 C6 17 17 8 29 8 C39 8 46 14 50 22 C54 14 61 8 71 8 C83 8 94 17 94 31 C94 48 80 64 50 86 Z"
SHIELD = "M50 6 L88 20 V46 C88 70 71 86 50 94 C29 86 12 70 12 46 V20 Z"


def write_art():
    pill("pill_hp.svg", 160, 76, "#f08a9a")
    pill("pill_armor.svg", 140, 76, "#8ab8f0")
    pill("pill_boss.svg", 760, 92, "#e0b070")
    svg("heart.svg", 100, 100, f'<path d="{HEART}" fill="#e8344e" stroke="#a3122a" stroke-width="5"/>'
                               '<path d="M24 22 Q32 16 40 22" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" fill="none" stroke-linecap="round"/>')
    svg("shield.svg", 100, 100, f'<path d="{SHIELD}" fill="#3d8fe0" stroke="#124a8a" stroke-width="5"/>'
                                '<path d="M50 18 V82 M26 44 H74" stroke="#ffffff" stroke-opacity="0.55" stroke-width="7" stroke-linecap="round"/>')
    # The countdown: a white dial, the running second as a pie over it, the number on top.
    svg("countdown_bg.svg", 130, 136, '<circle cx="65" cy="71" r="62" fill="#0b3a5a" fill-opacity="0.22"/>'
                                      '<circle cx="65" cy="65" r="62" fill="#ffffff" stroke="#2a86d8" stroke-width="6"/>')
    svg("countdown_fill.svg", 130, 130, '<circle cx="65" cy="65" r="50" fill="#ffd84d"/>')
    svg("countdown_core.svg", 130, 130, '<circle cx="65" cy="65" r="40" fill="#ffffff"/>')
    svg("boss_icon.svg", 100, 100, '<circle cx="50" cy="54" r="40" fill="#6b2fa0" stroke="#3d1466" stroke-width="5"/>'
                                   '<path d="M22 34 Q12 14 30 8 Q30 26 40 24 Z M78 34 Q88 14 70 8 Q70 26 60 24 Z" fill="#3d1466"/>'
                                   '<circle cx="36" cy="50" r="9" fill="#ffe070"/><circle cx="64" cy="50" r="9" fill="#ffe070"/>'
                                   '<circle cx="36" cy="51" r="4" fill="#1a0a2e"/><circle cx="64" cy="51" r="4" fill="#1a0a2e"/>'
                                   '<path d="M34 72 Q50 62 66 72" stroke="#ffe070" stroke-width="5" fill="none" stroke-linecap="round"/>')
    svg("bar_bg.svg", 400, 40, '<rect x="1" y="1" width="398" height="38" rx="19" fill="#e9e2d6" stroke="#c9b89a" stroke-width="2"/>')
    # White, so the boss's state colour tints it.
    svg("bar_fill.svg", 400, 40, '<rect x="3" y="3" width="394" height="34" rx="17" fill="#ffffff"/>')
    # Red edges with a clear middle: the pond stays visible while it says "careful".
    svg("danger_vignette.svg", 1080, 1920,
        '<rect width="1080" height="1920" fill="url(#v)"/>',
        '<radialGradient id="v" cx="0.5" cy="0.5" r="0.75" gradientTransform="translate(0.5 0.5) scale(1 0.5625) translate(-0.5 -0.5)">'
        '<stop offset="0.62" stop-color="#e8344e" stop-opacity="0"/><stop offset="0.9" stop-color="#e8344e" stop-opacity="0.3"/>'
        '<stop offset="1" stop-color="#b71c1c" stop-opacity="0.5"/></radialGradient>')
    svg("danger_mark.svg", 56, 56, '<circle cx="28" cy="28" r="25" fill="#b71c1c" stroke="#ffffff" stroke-width="4"/>'
                                   '<rect x="24" y="12" width="8" height="22" rx="4" fill="#ffffff"/><circle cx="28" cy="42" r="5" fill="#ffffff"/>')
    svg("warning_banner.svg", 780, 150, f'<rect x="4" y="12" width="772" height="134" rx="30" fill="#3a0a0a" fill-opacity="0.3"/>'
                                        f'<rect x="4" y="4" width="772" height="134" rx="30" fill="{WARN_BG}" stroke="#ffd84d" stroke-width="6"/>'
                                        '<path d="M60 110 L100 36 L140 110 Z M640 110 L680 36 L720 110 Z" fill="#ffd84d"/>'
                                        f'<rect x="96" y="58" width="8" height="28" rx="4" fill="{WARN_BG}"/><circle cx="100" cy="98" r="5" fill="{WARN_BG}"/>'
                                        f'<rect x="676" y="58" width="8" height="28" rx="4" fill="{WARN_BG}"/><circle cx="680" cy="98" r="5" fill="{WARN_BG}"/>')


# ---------------------------------------------------------------- layout
# Nothing in the overlay takes touches; its pictures are the level art.
def text(name, t, size, box, pos, anchor=(0.5, 0.5), color="#000000", **kw):
    return kit.text(name, t, size, box, pos, anchor, color, raycast=False, **kw)


def image(name, pic, box, pos, anchor=(0.5, 0.5), children=None, **kw):
    return kit.image(name, L + pic, box, pos, anchor, raycast=False, **({"children": children} if children else {}), **kw)


def panel(name, anchor, pos, size, children, active=True, pivot=None):
    return kit.panel(name, children, pos, size, anchor, **({"pivot": list(pivot)} if pivot else {}),
                     **({} if active else {"active": False}))


def write_layout():
    top_left = (0, 1)
    layout = {"type": "Panel", "name": "LevelUi", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
              "behaviours": [{"type": "LevelOverlay", "fields": {"bossHpColors": [rgba(c, 1.0) for c in BOSS_COLOURS]}}],
              "children": [{"type": "Panel", "name": "UiContainer", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
                  # Under everything else of the overlay: the edges only.
                  stretch({"type": "Panel", "name": "LifeDangerObj", "active": False, "children": [
                      stretch(image("DangerVignette", "danger_vignette.svg", (0, 0), (0, 0))),
                      image("DangerMark", "danger_mark.svg", (56, 56), (186, -104), top_left),
                  ]}),
                  # Hit points and armor, left under the combo row.
                  image("HpPill", "pill_hp.svg", (160, 82), (108, -138), top_left, children=[
                      image("HpIcon", "heart.svg", (58, 58), (-40, 3)),
                      text("HpText", "8", 50, (80, 70), (28, 3), color=HP_TEXT),
                  ]),
                  panel("ArmorTextObj", top_left, (268, -138), (140, 82), [
                      image("ArmorPill", "pill_armor.svg", (140, 82), (0, 0)),
                      image("ArmorIcon", "shield.svg", (54, 54), (-34, 3)),
                      text("ArmorText", "0", 50, (70, 70), (24, 3), color=ARMOR_TEXT),
                  ], active=False),
                  # The level's seconds, left of the settings button.
                  panel("CountdownObj", (1, 1), (-205, -95), (130, 136), [
                      image("CountdownBg", "countdown_bg.svg", (130, 136), (0, 0)),
                      image("CountdownImg", "countdown_fill.svg", (130, 130), (0, 3), fill="radial", fillOrigin="top",
                            fillClockwise=False),
                      image("CountdownCore", "countdown_core.svg", (130, 130), (0, 3)),
                      text("CountdownText", "60", 46, (90, 70), (0, 3), color=COUNT_TEXT),
                  ]),
                  # The boss's hit points, under the score, once the boss is there.
                  panel("BossHpObj", (0.5, 1), (0, -245), (760, 98), [
                      image("BossPill", "pill_boss.svg", (760, 98), (0, 0)),
                      image("BossIcon", "boss_icon.svg", (74, 74), (-330, 3)),
                      text("BossLabel", T("common.boss"), 40, (100, 60), (-252, 3), color=BOSS_LABEL),
                      {"type": "Slider", "name": "BossHpSlide", "anchor": [0.5, 0.5], "pos": [30, 3], "size": [400, 40], "value": 1,
                       "interactable": False, "background": L + "bar_bg.svg", "fill": L + "bar_fill.svg", "fillColor": BOSS_COLOURS[0]},
                      text("BossHpText", "400", 44, (120, 60), (300, 3), color=BOSS_COLOURS[0]),
                  ], active=False),
                  # The warning in the last seconds before the boss: under the top strip, gone when it comes.
                  panel("BossWarining", (0.5, 1), (0, -330), (780, 150), [
                      image("WarningBanner", "warning_banner.svg", (780, 150), (0, 0)),
                      text("WarningText", T("LevelUi.WarningText"), 58, (480, 90), (0, 4), color=WARN_TEXT),
                  ], active=False),
              ]}]}
    save_layout("LevelUi", layout)


write_art()
write_layout()
print("ok")
