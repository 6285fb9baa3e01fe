#!/usr/bin/env python3
"""Writes the layouts of the reward offers and of the stand-ins' screens:
  assets/menus/AdvPopupMenu.json (the video / share offer for swim rings and for a revive)
  assets/menus/AdPhaseMenu.json (the advertisement of the local advertising stand-in)
  assets/menus/ShareDialogMenu.json (the desktop's share dialog)
(the UI scene, tools/menu_kit.py, draws them above the other menus and under the alert line).
Pictures: tools/make_ad_art.py. Positions are canvas units (1080 x 1920), y up.
Run from anywhere: python3 tools/make_ad_menus.py"""
from menu_kit import T, A, INK, button, image, label_colour, menu_root, panel, save_layout, save_ui_scene, shade, stretch, text

AD = "Assets/Art/ads/"
BROWN = "#6b4310"
GREY = "#4e5d6b"


def icon_button(name, pic, box, pos, icon, label, size, extra=None):
    """A wide button with an icon on its left and its label right of it."""
    w, h = box
    kids = [image(name + "Icon", AD + icon, (96, 96), (-w / 2 + 90, 0), raycast=False),
            text(name + "Label", label, size, (w - 230, h - 30), (50, 0), color=label_colour(pic), raycast=False)]
    return button(name, pic, box, pos, children=kids + (extra or []))


# ---------------- The offer: a ring refill or a revive, for a video or a share.
PW, PH = 900, 800
save_layout("AdvPopupMenu", menu_root("AdvPopupMenu", [
    shade(0.6),
    image("Panel", AD + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -20), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", T("common.getFree"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        {"type": "Button", "name": "CloseBtn2", "anchor": [0.5, 0.5], "pos": [PW / 2 - 40, PH / 2 - 40], "size": [110, 110],
         "picture": A + "icon_close.svg", "pressedColor": [0.85, 0.85, 0.85, 1]},
        panel("Container", [
            panel("RingAdvContainer", [
                image("RingIcon", A + "icon_energy.svg", (220, 220), (-90, 60)),
                text("RingCountText", "+15", 110, (260, 150), (150, 60), color="#c0401a"),
                text("RingTip", T("AdvPopupMenu.RingTip"), 46, (760, 70), (0, -100)),
            ], pos=(0, 110), size=(800, 380)),
            panel("ReviveAdvContainer", [
                image("ReviveIcon", "Assets/Art/Images/Ducks/DuckPhoto_1.svg", (230, 230), (0, 60)),
                text("AdvTipText", T("adOffer.revive"), 56, (760, 90), (0, -100)),
            ], pos=(0, 110), size=(800, 380)),
            icon_button("VideoBtn", "btn_green_560x170", (620, 170), (0, -180), "icon_video.svg", T("AdvPopupMenu.VideoBtnLabel"), 56, extra=[
                text("VideoCountLabel", T("AdvPopupMenu.VideoCountLabel"), 30, (200, 44), (190, -104), color=GREY, raycast=False),
                text("VideoCountText", "10", 34, (80, 44), (280, -104), color=GREY, raycast=False)]),
            icon_button("ShareBtn", "btn_blue_560x170", (620, 170), (0, -180), "icon_share.svg", T("AdvPopupMenu.ShareBtnLabel"), 56, extra=[
                text("ShareTipText", T("AdvPopupMenu.ShareTipText"), 30, (500, 44), (0, -104), color=GREY, raycast=False)]),
            text("WaitTip", T("AdvPopupMenu.WaitTip"), 48, (760, 120), (0, -180), color=GREY),
        ], pos=(0, -20), size=(860, 700)),
        panel("ExhaustObj", [
            image("ExhaustIcon", A + "icon_energy.svg", (200, 200), (0, 110), color=[1, 1, 1, 0.55]),
            text("ExhaustText", T("AdvPopupMenu.ExhaustText"), 54, (780, 200), (0, -120), lineSpacing=1.3),
        ], pos=(0, -20), size=(860, 700), active=False),
    ]),
]))

# ---------------- The desktop share dialog.
PW, PH = 940, 1400
save_layout("ShareDialogMenu", menu_root("ShareDialogMenu", [
    shade(0.7),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", T("ShareDialogMenu.Title"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        image("PictureFrame", None, (388, 680), (0, 230), color=[0.89, 0.72, 0.42, 1]),
        image("Picture", None, (360, 640), (0, 230), raycast=False, preserveAspect=True),
        text("PathText", T("ShareDialogMenu.PathText"), 30, (860, 150), (0, -190), color=GREY, lineSpacing=1.15),
        text("HintText", T("share.hintOpenFolder"), 40, (840, 130), (0, -330), lineSpacing=1.15),
        button("OpenFolderBtn", "btn_green_560x170", (560, 150), (-150, -530), children=[
            image("OpenFolderIcon", AD + "icon_folder.svg", (80, 80), (-200, 0), raycast=False),
            text("OpenFolderLabel", T("ShareDialogMenu.OpenFolderLabel"), 48, (360, 100), (40, 0), color=label_colour("btn_green_560x170"), raycast=False)]),
        button("DoneBtn", "btn_yellow_420x140", (300, 150), (290, -530), label=T("ShareDialogMenu.DoneBtn"), size=52, color=BROWN),
    ]),
]))

# ---------------- The stand-in advertisement: full screen, over everything but the alert line.
save_layout("AdPhaseMenu", menu_root("AdPhaseMenu", [
    stretch({"type": "Image", "name": "Bg", "color": [0.04, 0.09, 0.16, 1]}),
    text("AdLabel", T("AdPhaseMenu.AdLabel"), 40, (120, 64), (90, -150), color="#c5d3e0", anchor=[0, 1]),
    image("Card", AD + "ad_endless.svg", (860, 1100), (0, 120)),
    text("CardTitle", T("ad.card.endless.title"), 72, (800, 100), (0, -300), color=INK),
    text("CardText", T("ad.card.endless.text"), 44, (800, 70), (0, -380), color=GREY),
    text("CountdownText", "", 52, (800, 80), (0, -640), color="#ffffff"),
    text("RewardTip", T("AdPhaseMenu.RewardTip"), 44, (800, 70), (0, -730), color="#ffe070", active=False),
    {"type": "Button", "name": "AdCloseBtn", "anchor": [1, 1], "pos": [-90, -150], "size": [120, 120],
     "picture": A + "icon_close.svg", "pressedColor": [0.85, 0.85, 0.85, 1], "active": False},
]))

save_ui_scene()
print("ok")
