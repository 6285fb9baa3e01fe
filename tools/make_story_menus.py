#!/usr/bin/env python3
"""Writes the story's menus and pieces:
  assets/menus/StoryMenu.json, UnlockStoryMenu.json, StoryPrefaceMenu.json, StoryDialogueMenu.json (layouts)
  assets/templates/UiStoryChapterItem<N>.json (one row per chapter of assets/config/StoryData.json)
  assets/templates/StoryDialogueLeft.json, StoryDialogueRight.json (the chat bubbles)
  assets/art/story/*.svg (row cards, lock, badge, bubble corners and tails)
The chapters' lines live in assets/config/StoryData.json; the row titles below must follow it (the
script checks that every chapter has a row and names the same duck). Positions are canvas units
(1080 x 1920), y up. Run from anywhere: python3 tools/make_story_menus.py"""
import json
import os

from menu_kit import (T, A, INK, ROOT, button, image, menu_root, node, rect, require_readable, save_layout, save_template, stretch,
                      t_image, t_text, text, write_svg)

ART = os.path.join(ROOT, "assets/art/story")
S = "Assets/Art/story/"
DUCKS = "Assets/Art/Images/Ducks/"

DEEP = "#0b3049"  # labels straight on the pond background
BROWN = "#6b4310"
GREY = "#4e5d6b"
BAR = "#1d6fa8"
CHAT_BG = "#e6f2f7"
DUCK_BUBBLE, DUCK_TEXT = "#ffffff", "#22384a"
PLAYER_BUBBLE, PLAYER_TEXT = "#b5ebaa", "#1d3b12"
LOCK_CARD, LOCK_TEXT, LOCK_SCORE = "#dfe8ee", "#3d4f5f", "#a83c0c"

# One row per chapter, in chapter order: (duck id, title, teaser, the unlock offer may show its
# advertisement). Chapter 0 is the preface.
ROWS = [
    ("", T("StoryPrefaceMenu.Title"), T("UiStoryChapterItem0.Teaser"), False),
    ("Duck_1-1", T("UiStoryChapterItem1.Title"), T("UiStoryChapterItem1.Teaser"), False),
    ("Duck_1-2", T("UiStoryChapterItem2.Title"), T("UiStoryChapterItem2.Teaser"), False),
    ("Duck_1-3", T("UiStoryChapterItem3.Title"), T("UiStoryChapterItem3.Teaser"), False),
    ("Duck_2-1", T("UiStoryChapterItem4.Title"), T("UiStoryChapterItem4.Teaser"), True),
    ("Duck_2-2", T("UiStoryChapterItem5.Title"), T("UiStoryChapterItem5.Teaser"), False),
    ("Duck_2-3", T("UiStoryChapterItem6.Title"), T("UiStoryChapterItem6.Teaser"), True),
    ("Duck_4-1", T("UiStoryChapterItem7.Title"), T("UiStoryChapterItem7.Teaser"), False),
    ("Duck_4-3", T("UiStoryChapterItem8.Title"), T("UiStoryChapterItem8.Teaser"), False),
]


def photo_of(duck_id):
    level, variant = duck_id.split("_")[1].split("-")
    return f"{DUCKS}DuckPhoto_{(int(level) - 1) * 3 + int(variant)}.svg"


# Every text colour on the ground it is drawn on; the script refuses to write pictures players cannot read.
require_readable([(DEEP, "#9adcf0"), (DEEP, "#55acd9"), (DUCK_TEXT, DUCK_BUBBLE), (PLAYER_TEXT, PLAYER_BUBBLE), ("#ffffff", BAR), (INK, "#fff8e8"),
               (GREY, "#fff8e8"), (LOCK_TEXT, LOCK_CARD), (LOCK_SCORE, LOCK_CARD), (GREY, CHAT_BG), (BROWN, "#ffe7a8"),
               ("#ffffff", "#c0392b")])


# ---------------------------------------------------------------- pictures
def svg(name, w, h, body, defs=""):
    write_svg(ART, name, w, h, body, defs)


def card(name, w, h, fill, edge, stripe):
    svg(name, w, h, f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="40" fill="#0b3a5a" fill-opacity="0.18"/>'
                    f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="40" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
                    f'<rect x="4" y="4" width="24" height="{h - 14}" rx="12" fill="{stripe}"/>')


def write_art():
    card("row_open.svg", 960, 210, "#fff8e8", "#e2b86a", "#ffb52e")
    card("row_preface.svg", 960, 210, "#fff8e8", "#7cc47f", "#4fb85a")
    card("row_locked.svg", 960, 210, LOCK_CARD, "#b8c7d2", "#98a9b6")
    svg("lock.svg", 120, 120, '<circle cx="60" cy="60" r="56" fill="#ffffff" stroke="#98a9b6" stroke-width="5"/>'
                              '<path d="M42 54 V42 A18 18 0 0 1 78 42 V54" fill="none" stroke="#5d6f7d" stroke-width="9" stroke-linecap="round"/>'
                              '<rect x="34" y="52" width="52" height="40" rx="9" fill="#5d6f7d"/><circle cx="60" cy="70" r="6" fill="#ffffff"/>'
                              '<rect x="57" y="72" width="6" height="12" rx="3" fill="#ffffff"/>')
    svg("lock_big.svg", 220, 220, '<circle cx="110" cy="110" r="104" fill="#dfe8ee" stroke="#ffffff" stroke-width="10"/>'
                                  '<path d="M76 100 V78 A34 34 0 0 1 144 78 V100" fill="none" stroke="#5d6f7d" stroke-width="16" stroke-linecap="round"/>'
                                  '<rect x="62" y="96" width="96" height="74" rx="16" fill="#5d6f7d"/><circle cx="110" cy="128" r="11" fill="#ffffff"/>'
                                  '<rect x="104" y="132" width="12" height="22" rx="6" fill="#ffffff"/>')
    svg("badge_new.svg", 120, 64, '<rect x="2" y="2" width="116" height="60" rx="30" fill="#c0392b" stroke="#ffffff" stroke-width="4"/>')
    svg("book.svg", 150, 150, '<circle cx="75" cy="75" r="70" fill="#e8f7e4" stroke="#ffffff" stroke-width="8"/>'
                              '<path d="M30 48 Q52 38 75 50 V112 Q52 100 30 108 Z" fill="#ffffff" stroke="#4f9a53" stroke-width="5"/>'
                              '<path d="M120 48 Q98 38 75 50 V112 Q98 100 120 108 Z" fill="#ffffff" stroke="#4f9a53" stroke-width="5"/>'
                              '<path d="M40 64 Q52 60 64 64 M40 78 Q52 74 64 78 M86 64 Q98 60 110 64 M86 78 Q98 74 110 78" '
                              'stroke="#7cc47f" stroke-width="4" fill="none"/>')
    # Quarter discs: each fills only its own corner, so no edge is drawn twice over the body.
    for name, cx, cy in [("tl", 64, 64), ("tr", 0, 64), ("bl", 64, 0), ("br", 0, 0)]:
        svg(f"bubble_corner_{name}.svg", 64, 64, f'<circle cx="{cx}" cy="{cy}" r="64" fill="#ffffff"/>')
    svg("bubble_tail_left.svg", 34, 40, '<path d="M34 0 L0 6 Q22 16 34 40 Z" fill="#ffffff"/>')
    svg("bubble_tail_right.svg", 34, 40, '<path d="M0 0 L34 6 Q12 16 0 40 Z" fill="#ffffff"/>')
    svg("avatar_ring.svg", 150, 150, '<circle cx="75" cy="75" r="72" fill="#ffffff"/>')
    # The player's avatar: the lifeguard is the one with the swim rings.
    svg("avatar_player.svg", 136, 136, '<circle cx="68" cy="68" r="66" fill="#d3ebfc"/>'
                                       '<circle cx="68" cy="70" r="36" fill="none" stroke="#ff5a4e" stroke-width="22"/>'
                                       '<circle cx="68" cy="70" r="36" fill="none" stroke="#ffffff" stroke-width="22" '
                                       'stroke-dasharray="28.3 28.3" transform="rotate(20 68 70)"/>'
                                       '<path d="M44 50 A36 36 0 0 1 66 34" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
                                       'stroke-width="6" stroke-linecap="round"/>')
    svg("chat_start.svg", 820, 760, '<rect x="6" y="14" width="808" height="740" rx="56" fill="#0b3a5a" fill-opacity="0.16"/>'
                                    '<rect x="4" y="4" width="812" height="740" rx="56" fill="#ffffff" stroke="#b8d9ea" stroke-width="6"/>')


# ---------------------------------------------------------------- layouts (menu format)
def write_layouts():
    save_layout("StoryMenu", menu_root("StoryMenu", [
        stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, -150), (0.5, 1)),
        text("Title", T("StoryMenu.Title"), 70, (660, 110), (0, -146), (0.5, 1), BROWN),
        button("CloseBtn", None, (150, 150), (110, -150), (0, 1), picture=A + "icon_home.svg", pressedColor=[0.85, 0.85, 0.85, 1],
               children=[text("CloseLabel", T("common.home"), 40, (200, 60), (0, -108), color=DEEP)]),
        # The preface's row sits apart, above the chapters.
        {"type": "Panel", "name": "PrefaceSlot", "anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -300], "size": [1000, 210]},
        text("ListTitle", T("StoryMenu.ListTitle"), 44, (800, 70), (0, -560), (0.5, 1), DEEP),
        {"type": "ScrollView", "name": "List", "anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 40], "size": [1000, 1290],
         "stack": True, "spacing": 24, "paddingTop": 10, "paddingBottom": 30},
    ]))

    PW, PH = 900, 980
    save_layout("UnlockStoryMenu", menu_root("UnlockStoryMenu", [
        stretch({"type": "Image", "name": "Shade", "color": [0.03, 0.14, 0.24, 0.6]}),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("UnlockStoryMenu.Title"), 64, (660, 110), (0, PH / 2 - 6), color=BROWN),
            button("CloseBtn2", None, (110, 110), (PW / 2 - 40, PH / 2 - 40), picture=A + "icon_close.svg", pressedColor=[0.85, 0.85, 0.85, 1]),
            image("LockBig", S + "lock_big.svg", (220, 220), (0, 210), raycast=False),
            text("TipText", T("UnlockStoryMenu.TipText"), 64, (780, 100), (0, 30), color=INK),
            text("HintText", T("UnlockStoryMenu.HintText"), 42, (780, 70), (0, -60), color=GREY),
            text("LevelTipText", "", 42, (780, 70), (0, -130), color=GREY, active=False),
            button("UnlockBtn", "btn_green_560x170", (560, 170), (0, -250), label=T("UnlockStoryMenu.UnlockBtn"), size=54, active=False),
            button("OkBtn", "btn_yellow_420x140", (420, 140), (0, -400), label=T("common.gotIt"), size=56, color=BROWN),
        ]),
    ]))

    PW, PH = 960, 1500
    save_layout("StoryPrefaceMenu", menu_root("StoryPrefaceMenu", [
        stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -40), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("StoryPrefaceMenu.Title"), 70, (660, 110), (0, PH / 2 - 6), color=BROWN),
            # The page itself: a tap on it brings the text out faster.
            {"type": "Button", "name": "SpeedUpBtn", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "color": [1, 1, 1, 0],
             "pressedColor": [1, 1, 1, 0]},
            text("PrefaceText", "", 44, (820, 1130), (0, 60), align="left", valign="top", lineSpacing=1.3, color="#2b3a4a"),
            text("SpeedUpTip", T("StoryPrefaceMenu.SpeedUpTip"), 40, (800, 70), (0, -PH / 2 + 130), color=GREY),
            button("CloseBtn", "btn_blue_560x170", (560, 170), (0, -PH / 2 + 130), label=T("common.backToStories"), size=56),
        ]),
        # About twenty characters a second, a reading pace; a tap brings the rest out in a moment.
    ], updateTextSpeed=0.05, updateTextSpeedUp=0.005))

    save_layout("StoryDialogueMenu", menu_root("StoryDialogueMenu", [
        stretch({"type": "Image", "name": "Bg", "color": CHAT_BG}),
        # The chat: a tap anywhere on it does what the next button does; drags scroll it.
        {"type": "ScrollView", "name": "ScrollView", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -440], "pos": [0, 20],
         "stack": True, "spacing": 6, "paddingTop": 30, "paddingBottom": 40, "children": [
             {"type": "Panel", "name": "DialogueOverObj", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 300], "active": False,
              "children": [
                  text("OverText", T("StoryDialogueMenu.OverText"), 42, (800, 70), (0, 90), color=GREY),
                  button("OverBackBtn", "btn_blue_420x140", (420, 140), (0, -40), label=T("common.backToStories"), size=48),
              ]},
         ]},
        {"type": "Button", "name": "TapArea", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "color": [1, 1, 1, 0],
         "pressedColor": [1, 1, 1, 0]},
        # Top bar: back, the duck's name, the duck's card.
        {"type": "Image", "name": "TopBar", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200], "color": BAR,
         "children": [
             # The bar's colour reaches up over the safe margin of a tall phone, so the chat never shows above it.
             {"type": "Image", "name": "TopBarReach", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0], "size": [0, 240],
              "color": BAR, "raycast": False},
             {"type": "Button", "name": "StoryCloseBtn", "anchor": [0, 0.5], "pivot": [0, 0.5], "pos": [30, 0], "size": [220, 120],
              "color": BAR, "pressedColor": "#15557f", "text": T("StoryDialogueMenu.StoryCloseBtn"), "fontSize": 48, "textColor": "#ffffff"},
             text("TitleText", "", 60, (520, 100), (0, 0), color="#ffffff"),
             {"type": "Button", "name": "ScanBtn", "anchor": [1, 0.5], "pivot": [1, 0.5], "pos": [-30, 0], "size": [250, 120],
              "color": BAR, "pressedColor": "#15557f", "children": [
                  image("ScanImg", None, (100, 100), (-70, 0), raycast=False, preserveAspect=True, color=[1, 1, 1, 1]),
                  text("ScanLabel", T("StoryDialogueMenu.ScanLabel"), 44, (110, 70), (55, 0), color="#ffffff"),
              ]},
         ]},
        button("NextDialogueBtn", "btn_blue_560x170", (560, 170), (0, 130), (0.5, 0), label=T("StoryDialogueMenu.NextDialogueBtn"), size=56, active=False),
        {"type": "Panel", "name": "StartTalkContainer", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -200], "pos": [0, -100],
         "children": [
             image("StartCard", S + "chat_start.svg", (820, 760), (0, 40), children=[
                 image("StartPhotoRing", S + "avatar_ring.svg", (300, 300), (0, 180), raycast=False),
                 image("StartPhoto", None, (280, 280), (0, 180), raycast=False, preserveAspect=True, color=[1, 1, 1, 1]),
                 text("StartTalkText", "", 54, (740, 90), (0, -40), color=INK),
                 button("StartTalkBtn", "btn_green_560x170", (560, 170), (0, -220), label=T("StoryDialogueMenu.StartTalkBtn"), size=60),
             ]),
         ]},
    ]))


# ---------------------------------------------------------------- templates (object format)
def chapter_label(index):
    return T(f"UiStoryChapterItem.chapter{index}")


def row_template(index, duck, title, teaser, can_unlock):
    portrait = photo_of(duck) if duck else S + "book.svg"
    open_children = [
        t_image("PhotoRing", rect((0, 0.5), (50, 5), (150, 150), pivot=(0, 0.5)), S + "avatar_ring.svg"),
        t_image("Photo", rect((0, 0.5), (56, 5), (138, 138), pivot=(0, 0.5)), portrait, aspect=True),
        t_text("Chapter", rect((0, 1), (230, -30), (300, 56), pivot=(0, 1)), chapter_label(index), 38, GREY),
        t_text("Title", rect((0, 1), (230, -82), (680, 70), pivot=(0, 1)), title if duck else T("common.gameName"), 54, INK),
        t_text("Teaser", rect((0, 1), (230, -150), (690, 50), pivot=(0, 1)), teaser, 36, GREY),
        node("NewStoryTip", [rect((1, 1), (-30, -24), (120, 64), pivot=(1, 1)),
                             {"type": "UiImage", "fields": {"picture": S + "badge_new.svg", "raycast": False}}],
             [t_text("Label", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), T("UiStoryChapterItem.new"), 38, "#ffffff", align="center")],
             active=False),
    ]
    locked_children = [
        t_image("Lock", rect((0, 0.5), (65, 5), (120, 120), pivot=(0, 0.5)), S + "lock.svg"),
        t_text("Chapter", rect((0, 1), (230, -30), (300, 56), pivot=(0, 1)), chapter_label(index), 38, LOCK_TEXT),
        t_text("Title", rect((0, 1), (230, -90), (360, 70), pivot=(0, 1)), T("UiStoryChapterItem.unknownTitle"), 54, LOCK_TEXT),
        t_text("ScoreLabel", rect((1, 1), (-50, -40), (300, 50), pivot=(1, 1)), T("UiStoryChapterItem.scoreLabel"), 36, LOCK_TEXT, align="right"),
        t_text("ScoreText", rect((1, 1), (-50, -96), (300, 76), pivot=(1, 1)), "0", 64, LOCK_SCORE, align="right"),
    ]
    card_picture = S + ("row_preface.svg" if index == 0 else "row_open.svg")
    return {
        "name": f"UiStoryChapterItem{index}",
        "behaviours": [
            rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-40, 210), pivot=(0.5, 1)),
            {"type": "UiStoryChapterItem", "fields": {"img": "Img", "lockImg": "LockImg", "newStoryTip": "Img/NewStoryTip",
                                                      "btn": "Img", "lockBtn": "LockImg", "unLockScoreText": "LockImg/ScoreText",
                                                      "isCanUnlock": can_unlock}},
        ],
        "children": [
            # The open card clicks with its own sound (a different one when the chapter must wait).
            node("Img", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                         {"type": "UiImage", "fields": {"picture": card_picture}},
                         {"type": "UiButton", "fields": {"pressedColor": [0.88, 0.88, 0.88, 1]}}], open_children),
            node("LockImg", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                             {"type": "UiImage", "fields": {"picture": S + "row_locked.svg"}},
                             {"type": "UiButton", "fields": {"pressedColor": [0.88, 0.88, 0.88, 1]}},
                             {"type": "BtnClickAudio"}], locked_children, active=False),
        ],
    }


def rounded_frame(colour, r=28):
    """A bubble body of any size from plain rectangles and four round corners, so it never stretches."""
    corners = []
    for name, a in [("tl", (0, 1)), ("tr", (1, 1)), ("bl", (0, 0)), ("br", (1, 0))]:
        corners.append(t_image("Corner" + name.upper(), rect(a, (0, 0), (r, r), pivot=a), S + f"bubble_corner_{name}.svg", colour))
    return [t_image("BodyH", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, -2 * r)), color=colour),
            t_image("BodyTop", rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-2 * r, r), pivot=(0.5, 1)), color=colour),
            t_image("BodyBottom", rect(anchor_min=(0, 0), anchor_max=(1, 0), size=(-2 * r, r), pivot=(0.5, 0)), color=colour)] + corners


def bubble_template(side):
    left = side == "Left"
    x_anchor = 0 if left else 1
    sign = 1 if left else -1
    colour, ink = (DUCK_BUBBLE, DUCK_TEXT) if left else (PLAYER_BUBBLE, PLAYER_TEXT)
    tail = t_image("Tail", rect((x_anchor, 1), (sign * 6, -22), (34, 40), pivot=(1 - x_anchor, 1)),
                   S + ("bubble_tail_left.svg" if left else "bubble_tail_right.svg"), colour)
    text_node = t_text("Text", rect((x_anchor, 1), (sign * 50, -28), (100, 56), pivot=(x_anchor, 1)), "", 44, ink, valign="top",
                       spacing=1.2)
    frame = node("Frame", [rect((x_anchor, 1), (sign * 200, -20), (200, 112), pivot=(x_anchor, 1))],
                 [tail] + rounded_frame(colour) + [text_node])
    head_picture = None if left else S + "avatar_player.svg"
    head = t_image("Head", rect((x_anchor, 1), (sign * 40, -18), (136, 136), pivot=(x_anchor, 1)), head_picture, aspect=True)
    fields = {"dialogueContainer": "Frame", "dialogueText": "Frame/Text", "minHeight": 180, "textMaxWidth": 640,
              # The ducks chat a little quicker than the defaults; the player's own lines quicker still.
              "defaultPlaySpeed": 0.08 if left else 0.05, "maxPlaySpeed": 0.03 if left else 0.02,
              "paddingX": 50, "paddingY": 28, "margin": 20}
    if left:
        fields["dialogueImg"] = "Head"
    return {
        "name": f"StoryDialogue{side}",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(0, 180), pivot=(0.5, 1)),
                       {"type": "StoryDialogueItem", "fields": fields}],
        "children": [head, frame],
    }


def write_templates():
    with open(os.path.join(ROOT, "assets/config/StoryData.json")) as f:
        chapters = json.load(f)["data"]["storyChapters"]
    assert len(chapters) == len(ROWS), f"{len(chapters)} chapters but {len(ROWS)} rows"
    for i, (chapter, row) in enumerate(zip(chapters, ROWS)):
        assert chapter["duckId"] == row[0], f"chapter {i} is told with {chapter['duckId']!r}, its row shows {row[0]!r}"
        save_template(f"UiStoryChapterItem{i}", row_template(i, *row))
    save_template("StoryDialogueLeft", bubble_template("Left"))
    save_template("StoryDialogueRight", bubble_template("Right"))


if __name__ == "__main__":
    write_art()
    write_layouts()
    write_templates()
    print("ok")
