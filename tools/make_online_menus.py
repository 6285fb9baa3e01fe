#!/usr/bin/env python3
"""Writes the online services' menus and pieces:
  assets/menus/RankingMenu.json, UpdateGameMenu.json, PlatformLoginMenu.json, AgeGateMenu.json,
  AchievementPageMenu.json (layouts)
  assets/templates/RankingItem.json (one leaderboard row)
  assets/art/online/*.svg (row and header cards, the input box, the placeholder portrait, medals)
The login, gate and achievement screens are the local platform stand-in's own screens, drawn by the game.
Positions are canvas units (1080 x 1920), y up. Run from anywhere: python3 tools/make_online_menus.py"""
import os

from menu_kit import (T, A, INK, ROOT, button, image, menu_root, node, rect, require_readable, save_layout, save_template, shade,
                      stretch, t_image, t_text, text, write_svg)

ART = os.path.join(ROOT, "assets/art/online")
O = "Assets/Art/online/"

DEEP = "#0b3049"  # labels straight on the pond background
BROWN = "#6b4310"
GREY = "#4e5d6b"
CREAM = "#fff8e8"
HEADER = "#e9f6fd"
PROBLEM = "#b3261e"
# Rank colours: first, second, third, everyone else; the unranked own rank.
RANK_COLOURS = ["#9a6200", "#56626e", "#9a4f1c", INK]
UNRANKED = "#b3261e"


# Every text colour on the ground it is drawn on; nothing is written that players cannot read.
require_readable([(c, CREAM) for c in RANK_COLOURS] + [(c, HEADER) for c in RANK_COLOURS] + [
        (UNRANKED, HEADER), (INK, CREAM), (GREY, CREAM), (PROBLEM, CREAM), (DEEP, "#9adcf0"), (DEEP, "#55acd9"),
        (BROWN, "#ffe7a8"), (BROWN, CREAM), (INK, "#ffffff"), (INK, HEADER), (GREY, HEADER), ("#1e6b2a", CREAM)])


# ---------------------------------------------------------------- pictures
def svg(name, w, h, body, defs=""):
    write_svg(ART, name, w, h, body, defs)


def card(name, w, h, fill, edge, stripe=None, r=40):
    body = (f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="{r}" fill="#0b3a5a" fill-opacity="0.18"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{r}" fill="{fill}" stroke="{edge}" stroke-width="6"/>')
    if stripe:
        body += f'<rect x="4" y="4" width="24" height="{h - 14}" rx="12" fill="{stripe}"/>'
    svg(name, w, h, body)


def medal(name, ribbon, disc, rim, star):
    svg(name, 120, 120,
        f'<path d="M38 8 L54 48 L66 48 L82 8 Z" fill="{ribbon}"/>'
        f'<circle cx="60" cy="74" r="38" fill="{rim}"/><circle cx="60" cy="74" r="30" fill="{disc}"/>'
        f'<path d="M60 52 L66 67 L82 68 L70 78 L74 94 L60 85 L46 94 L50 78 L38 68 L54 67 Z" fill="{star}"/>')


def write_art():
    card("row_card.svg", 1000, 170, CREAM, "#e2b86a", "#ffb52e")
    card("row_card_plain.svg", 1000, 170, CREAM, "#cfd9e0")
    card("header_card.svg", 1000, 230, HEADER, "#7fbfe6", r=48)
    card("panel_920x1160.svg", 920, 1160, CREAM, "#e2b86a", r=56)
    svg("input_box.svg", 760, 140, '<rect x="4" y="4" width="752" height="132" rx="30" fill="#ffffff" stroke="#2a86d8" stroke-width="6"/>')
    # Someone without a picture of their own: a duckling's head on the pond's blue.
    svg("portrait_placeholder.svg", 120, 120,
        '<circle cx="60" cy="60" r="58" fill="#d3ebfc"/>'
        '<circle cx="60" cy="64" r="34" fill="#ffd84d"/><circle cx="49" cy="57" r="5" fill="#22384a"/>'
        '<circle cx="71" cy="57" r="5" fill="#22384a"/><path d="M48 72 Q60 84 72 72 Q60 78 48 72 Z" fill="#ff8a3d"/>'
        '<path d="M56 30 Q60 18 66 28" fill="none" stroke="#ffd84d" stroke-width="6" stroke-linecap="round"/>')
    svg("portrait_ring.svg", 136, 136, '<circle cx="68" cy="68" r="66" fill="#ffffff"/><circle cx="68" cy="68" r="62" fill="none" '
                                       'stroke="#7fbfe6" stroke-width="4"/>')
    medal("medal_reached.svg", "#ff5a4e", "#ffd84d", "#d9a441", "#fff3b0")
    medal("medal_open.svg", "#b8c7d2", "#e3e9ee", "#b8c7d2", "#ffffff")


# ---------------------------------------------------------------- layouts (menu format)
def home_button():
    return {"type": "Button", "name": "CloseBtn", "anchor": [0, 1], "pos": [110, -150], "size": [150, 150],
            "picture": A + "icon_home.svg", "pressedColor": [0.85, 0.85, 0.85, 1],
            "children": [text("CloseLabel", T("common.home"), 40, (200, 60), (0, -108), color=DEEP)]}


def background():
    return stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"})


def title(t, y=-150, size=70):
    return [image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, y), (0.5, 1)),
            text("Title", t, size, (660, 110), (0, y + 4), (0.5, 1), BROWN)]


def panel_title(t, ph, size=64):
    return [image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, ph / 2 - 10)),
            text("Title", t, size, (660, 110), (0, ph / 2 - 6), color=BROWN)]


def write_layouts():
    save_layout("RankingMenu", menu_root("RankingMenu", [
        background(),
        *title(T("common.leaderboard")),
        home_button(),
        image("SelfCard", O + "header_card.svg", (1000, 230), (0, -310), (0.5, 1), pivot=[0.5, 1], children=[
            text("RankLabel", T("RankingMenu.RankLabel"), 40, (300, 60), (-250, 50), color=GREY),
            text("CurrentRankingText", "100+", 80, (420, 110), (-250, -30)),
            text("ScoreLabel", T("common.bestScore"), 40, (300, 60), (250, 50), color=GREY),
            text("CurrentMaxScoreText", "0", 80, (420, 110), (250, -30)),
        ]),
        text("TipText", "", 40, (960, 60), (0, -580), (0.5, 1), DEEP, active=False),
        {"type": "ScrollView", "name": "ScrollView", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "pos": [0, 30], "size": [-40, 1270], "stack": True, "spacing": 16, "paddingTop": 10, "paddingBottom": 30},
    ], rankingTextColors=RANK_COLOURS, failRankingTextColor=UNRANKED, closeBtn="CloseBtn"))

    PW, PH = 900, 980
    save_layout("UpdateGameMenu", menu_root("UpdateGameMenu", [
        shade(),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            *panel_title(T("UpdateGameMenu.Title"), PH),
            text("TitleText", "", 52, (780, 90), (0, 300), color=INK),
            text("UpdateNoteText", "", 42, (780, 420), (0, 20), color=GREY, align="left", valign="top", lineSpacing=1.25),
            button("UpdateBtn", "btn_green_560x170", (560, 170), (0, -250), label=T("UpdateGameMenu.UpdateBtn"), size=60),
            button("LaterBtn", "btn_blue_420x140", (420, 140), (0, -410), label=T("UpdateGameMenu.LaterBtn"), size=52),
        ]),
    ], closeBtn="LaterBtn"))

    PW, PH = 920, 1160
    save_layout("PlatformLoginMenu", menu_root("PlatformLoginMenu", [
        background(),
        shade(),
        image("Panel", O + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            *panel_title(T("PlatformLoginMenu.Title"), PH),
            text("IntroText", T("PlatformLoginMenu.IntroText"), 44, (780, 150), (0, 330), color=INK,
                 lineSpacing=1.25),
            text("NicknameLabel", T("PlatformLoginMenu.NicknameLabel"), 40, (200, 60), (-290, 200), color=GREY, align="left"),
            image("InputBox", O + "input_box.svg", (760, 140), (0, 100), raycast=False, children=[
                text("NicknameText", "", 56, (700, 100), (0, 0), color=INK, align="left"),
            ]),
            text("HintText", T("PlatformLoginMenu.HintText"), 36, (780, 60), (0, 0), color=GREY),
            text("ProblemText", "", 40, (780, 60), (0, -70), color=PROBLEM),
            button("ConfirmBtn", "btn_green_560x170", (560, 170), (0, -220), label=T("PlatformLoginMenu.ConfirmBtn"), size=64),
            button("QuitBtn", "btn_orange_420x140", (420, 140), (0, -410), label=T("common.quitGame"), size=52),
        ]),
    ]))

    save_layout("AgeGateMenu", menu_root("AgeGateMenu", [
        background(),
        shade(),
        image("Panel", O + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            *panel_title(T("AgeGateMenu.Title"), PH),
            text("GateText", T("AgeGateMenu.GateText"),
                 44, (780, 640), (0, 130), color=INK, align="left", valign="top", lineSpacing=1.25),
            button("EnterBtn", "btn_green_560x170", (560, 170), (0, -280), label=T("AgeGateMenu.EnterBtn"), size=64),
            button("QuitBtn", "btn_orange_420x140", (420, 140), (0, -460), label=T("common.quitGame"), size=52),
        ]),
    ]))

    rows = []
    for i in range(8):
        rows.append(image(f"AchItem_{i}", O + "row_card_plain.svg", (1000, 170), (0, -i * 182), (0.5, 1), pivot=[0.5, 1], children=[
            image("ReachedMark", O + "medal_reached.svg", (120, 120), (100, 5), (0, 0.5), raycast=False),
            image("OpenMark", O + "medal_open.svg", (120, 120), (100, 5), (0, 0.5), raycast=False, active=False),
            text("Name", "", 48, (560, 70), (190, 30), (0, 0.5), INK, pivot=[0, 0.5], align="left"),
            text("Desc", "", 36, (600, 56), (190, -36), (0, 0.5), GREY, pivot=[0, 0.5], align="left"),
            text("State", "", 40, (200, 60), (-40, 5), (1, 0.5), "#1e6b2a", pivot=[1, 0.5], align="right"),
        ]))
    save_layout("AchievementPageMenu", menu_root("AchievementPageMenu", [
        background(),
        *title(T("common.achievements")),
        home_button(),
        text("CountText", "", 44, (800, 70), (0, -280), (0.5, 1), DEEP),
        {"type": "Panel", "name": "List", "anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -370], "size": [1000, 1460], "children": rows},
    ], closeBtn="CloseBtn"))


# ---------------------------------------------------------------- the row template (object format)
def write_templates():
    row = {
        "name": "RankingItem",
        "behaviours": [
            rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 170), pivot=(0.5, 1)),
            {"type": "UiRankingItem", "fields": {"headImg": "Card/HeadImg", "username": "Card/Username", "scoreText": "Card/ScoreText",
                                                 "noText": "Card/NoText", "rankingText": "Card/RankingText",
                                                 "placeholder": O + "portrait_placeholder.svg"}},
        ],
        "children": [
            node("Card", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                          {"type": "UiImage", "fields": {"picture": O + "row_card.svg", "raycast": False}}], [
                t_text("NoText", rect((0, 0.5), (50, 40), (130, 44), pivot=(0, 0.5)), "NO.", 32, INK, "center", spacing=None),
                t_text("RankingText", rect((0, 0.5), (50, -18), (130, 80), pivot=(0, 0.5)), "1", 64, INK, "center", spacing=None),
                t_image("HeadRing", rect((0, 0.5), (196, 5), (136, 136), pivot=(0, 0.5)), O + "portrait_ring.svg"),
                t_image("HeadImg", rect((0, 0.5), (204, 5), (120, 120), pivot=(0, 0.5)), O + "portrait_placeholder.svg", aspect=True),
                t_text("Username", rect((0, 0.5), (360, 5), (410, 80), pivot=(0, 0.5)), "", 48, INK, spacing=None),
                t_text("ScoreText", rect((1, 0.5), (-40, 5), (200, 80), pivot=(1, 0.5)), "0", 56, BROWN, "right", spacing=None),
            ]),
        ],
    }
    save_template("RankingItem", row)


if __name__ == "__main__":
    write_art()
    write_layouts()
    write_templates()
    print("ok")
