#!/usr/bin/env python3
"""Writes the tutorial's tip card templates assets/templates/GuideTip0..6.json.

Each card is a shaded full screen (so a stray touch does not reach the pond while the card is read), a
panel with a title, a small picture strip, one short lesson and a button; the combo-reward card also has
a skip button. Positions are canvas units (1080 x 1920), y up, from the panel's centre.
"""
import os

from menu_kit import T, LABEL_ON, TEMPLATES, node, rect, write_json

ART = "Assets/Art/"
POND = ART + "pond/"
DUCK = POND + "ducks/duck1_normal_0.svg"


def image(name, picture, pos, size, color=None):
    fields = {"picture": picture, "raycast": False, "preserveAspect": True}
    if color:
        fields["color"] = color
    return node(name, [rect(pos=pos, size=size), {"type": "UiImage", "fields": fields}])


def text(name, value, pos, size, font, color, wrap=True):
    return node(name, [rect(pos=pos, size=size), {"type": "UiText", "fields": {
        "text": value, "fontSize": font, "color": color, "wrap": wrap, "raycast": False, "lineSpacing": 1.15}}])


def button(name, label, colour, pos, size, active=True):
    w, h = size
    picture = f"{ART}menus/btn_{colour}_{w}x{h}.svg"
    return node(name, [
        rect(pos=pos, size=size),
        {"type": "UiImage", "fields": {"picture": picture}},
        {"type": "UiButton", "fields": {"pressedPicture": picture.replace(".svg", "_pressed.svg")}},
        {"type": "BtnClickAudio"},
    ], [node("Text", [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)),
                      {"type": "UiText", "fields": {"text": label, "fontSize": 64, "color": LABEL_ON[colour], "raycast": False}}])],
        active)


def duck(name, x, y, size=150):
    return [image(name, DUCK, (x, y), (size, size)),
            image(name + "Badge", POND + "badge_1.svg", (x + size * 0.31, y - size * 0.31), (size * 0.44, size * 0.44))]


def ring(name, level, x, y, size=150):
    return [image(name, f"{POND}ring_{level}.svg", (x, y), (size, size))]


def arrow(name, x, y):
    return [image(name, ART + "guide/arrow.svg", (x, y), (110, 84))]


def tap(name, x, y):
    return [image(name, ART + "guide/tap.svg", (x, y), (90, 90))]


def combo_bar(name, x, y, fill):
    return [image(name, ART + "menus/combo_bar_bg.svg", (x, y), (200, 60)),
            *([image(name + "Fill", ART + "menus/combo_bar_fill.svg", (x, y), (200, 60), "#ffd84d")] if fill else [])]


PICTURE_Y = 250

CARDS = [
    # (title, lesson, picture, button, skip)
    (T("GuideTip0.Title"), T("GuideTip0.Lesson"),
     duck("Duck", -230, PICTURE_Y) + [image("Drown", POND + "drown.svg", (0, PICTURE_Y), (170, 170)),
                                      image("DrownDuck", POND + "ducks/duck1_danger_0.svg", (0, PICTURE_Y), (140, 140)),
                                      image("Mark", POND + "danger_2.svg", (-50, PICTURE_Y + 60), (70, 70))]
     + ring("Ring", 1, 230, PICTURE_Y), T("common.gotIt"), False),
    (T("GuideTip1.Title"), T("GuideTip1.Lesson"),
     ring("Ring", 1, -200, PICTURE_Y) + arrow("Arrow", 0, PICTURE_Y) + duck("Duck", 200, PICTURE_Y), T("common.gotIt"), False),
    (T("GuideTip2.Title"), T("GuideTip2.Lesson"),
     ring("RingA", 1, -300, PICTURE_Y, 130) + ring("RingB", 1, -150, PICTURE_Y, 130) + arrow("Arrow", 30, PICTURE_Y)
     + ring("RingBig", 2, 220, PICTURE_Y, 170), T("common.gotIt"), False),
    (T("GuideTip3.Title"), T("GuideTip3.Lesson"),
     ring("RingBig", 2, -230, PICTURE_Y, 170) + tap("Tap", -160, PICTURE_Y - 60) + arrow("Arrow", -20, PICTURE_Y)
     + ring("RingA", 1, 160, PICTURE_Y, 130) + ring("RingB", 1, 310, PICTURE_Y, 130), T("common.gotIt"), False),
    (T("GuideTip4.Title"), T("GuideTip4.Lesson"),
     duck("DuckA", -330, PICTURE_Y, 120) + duck("DuckB", -200, PICTURE_Y, 120) + duck("DuckC", -70, PICTURE_Y, 120)
     + arrow("Arrow", 80, PICTURE_Y) + combo_bar("Bar", 270, PICTURE_Y, True), T("common.gotIt"), False),
    (T("common.comboReward"), T("GuideTip5.Lesson"),
     combo_bar("BarA", -260, PICTURE_Y, True) + combo_bar("BarB", -40, PICTURE_Y, True) + arrow("Arrow", 140, PICTURE_Y)
     + duck("DuckA", 250, PICTURE_Y + 45, 90) + duck("DuckB", 350, PICTURE_Y + 45, 90)
     + duck("DuckC", 250, PICTURE_Y - 50, 90) + duck("DuckD", 350, PICTURE_Y - 50, 90), T("GuideTip5.Text"), True),
    (T("GuideTip6.Title"), T("GuideTip6.Lesson"),
     duck("DuckA", -200, PICTURE_Y) + ring("Ring", 1, 0, PICTURE_Y) + duck("DuckB", 200, PICTURE_Y), T("GuideTip6.Text"), False),
]


def card(index, title, lesson, picture, label, skip):
    if skip:
        # The combo row and the pointer above it must stay in plain view while this card is read.
        shade_rect = rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, -300), pivot=(0.5, 0))
    else:
        shade_rect = rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))
    shade = node("Shade", [shade_rect, {"type": "UiImage", "fields": {"color": [0.03, 0.14, 0.24, 0.55], "raycast": True}}])
    buttons = [button("Btn", label, "green", (-230 if skip else 0, -430), (420 if skip else 560, 140 if skip else 170))]
    if skip:
        buttons.append(button("SkipBtn", T("GuideTip5.Text2"), "orange", (230, -430), (420, 140), active=False))
    panel = node("Panel", [rect(pos=(0, -40), size=(920, 1160)), {"type": "UiImage", "fields": {"picture": ART + "menus/panel_920x1160.svg"}}], [
        image("TitleRibbon", ART + "menus/ribbon_720x150.svg", (0, 570), (720, 150)),
        text("Title", title, (0, 574), (600, 120), 80, "#6b4310", wrap=False),
        *picture,
        text("Lesson", lesson, (0, -70), (840, 400), 52, "#1d5f8a"),
        *buttons,
    ])
    fields = {"btn": "Panel/Btn"}
    if skip:
        fields["skipBtn"] = "Panel/SkipBtn"
    return {
        "name": f"GuideTip{index}",
        "behaviours": [rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0)), {"type": "GuideTip", "fields": fields}],
        "children": [shade, panel],
    }


def main():
    for i, (title, lesson, picture, label, skip) in enumerate(CARDS):
        write_json(os.path.join(TEMPLATES, f"GuideTip{i}.json"), card(i, title, lesson, picture, label, skip), indent=2)


if __name__ == "__main__":
    main()
