#!/usr/bin/env python3
"""Writes the layouts of the reward offers and of the stand-ins' screens:
  assets/menus/AdvPopupMenu.json (the video / share offer for swim rings and for a revive)
  assets/menus/AdPhaseMenu.json (the advertisement of the local advertising stand-in)
  assets/menus/ShareDialogMenu.json (the desktop's share dialog)
(the UI scene, tools/menu_kit.py, draws them above the other menus and under the alert line).
Pictures: tools/make_ad_art.py. Positions are canvas units (1080 x 1920), y up.
Run from anywhere: python3 tools/make_ad_menus.py"""
from menu_kit import A, INK, button, image, label_colour, menu_root, panel, save_layout, save_ui_scene, shade, stretch, text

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
        text("Title", "免费领取", 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        {"type": "Button", "name": "CloseBtn2", "anchor": [0.5, 0.5], "pos": [PW / 2 - 40, PH / 2 - 40], "size": [110, 110],
         "picture": A + "icon_close.svg", "pressedColor": [0.85, 0.85, 0.85, 1]},
        panel("Container", [
            panel("RingAdvContainer", [
                image("RingIcon", A + "icon_energy.svg", (220, 220), (-90, 60)),
                text("RingCountText", "+15", 110, (260, 150), (150, 60), color="#c0401a"),
                text("RingTip", "补充泳圈，马上开一局", 46, (760, 70), (0, -100)),
            ], pos=(0, 110), size=(800, 380)),
            panel("ReviveAdvContainer", [
                image("ReviveIcon", "Assets/Art/Images/Ducks/DuckPhoto_1.svg", (230, 230), (0, 60)),
                text("AdvTipText", "复活溺水旱鸭子", 56, (760, 90), (0, -100)),
            ], pos=(0, 110), size=(800, 380)),
            icon_button("VideoBtn", "btn_green_560x170", (620, 170), (0, -180), "icon_video.svg", "看视频领取", 56, extra=[
                text("VideoCountLabel", "剩余次数", 30, (200, 44), (190, -104), color=GREY, raycast=False),
                text("VideoCountText", "10", 34, (80, 44), (280, -104), color=GREY, raycast=False)]),
            icon_button("ShareBtn", "btn_blue_560x170", (620, 170), (0, -180), "icon_share.svg", "分享游戏领取", 56, extra=[
                text("ShareTipText", "分享后回到游戏即可领取", 30, (500, 44), (0, -104), color=GREY, raycast=False)]),
            text("WaitTip", "视频正在准备中，请稍后再来", 48, (760, 120), (0, -180), color=GREY),
        ], pos=(0, -20), size=(860, 700)),
        panel("ExhaustObj", [
            image("ExhaustIcon", A + "icon_energy.svg", (200, 200), (0, 110), color=[1, 1, 1, 0.55]),
            text("ExhaustText", "今天的视频和分享次数都用完啦\n明天再来吧", 54, (780, 200), (0, -120), lineSpacing=1.3),
        ], pos=(0, -20), size=(860, 700), active=False),
    ]),
]))

# ---------------- The desktop share dialog.
PW, PH = 940, 1400
save_layout("ShareDialogMenu", menu_root("ShareDialogMenu", [
    shade(0.7),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", "分享游戏", 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        image("PictureFrame", None, (388, 680), (0, 230), color=[0.89, 0.72, 0.42, 1]),
        image("Picture", None, (360, 640), (0, 230), raycast=False, preserveAspect=True),
        text("PathText", "图片已保存到：", 30, (860, 150), (0, -190), color=GREY, lineSpacing=1.15),
        text("HintText", "打开文件夹，把图片分享给好友，再回到游戏领取奖励", 40, (840, 130), (0, -330), lineSpacing=1.15),
        button("OpenFolderBtn", "btn_green_560x170", (560, 150), (-150, -530), children=[
            image("OpenFolderIcon", AD + "icon_folder.svg", (80, 80), (-200, 0), raycast=False),
            text("OpenFolderLabel", "打开文件夹", 48, (360, 100), (40, 0), color=label_colour("btn_green_560x170"), raycast=False)]),
        button("DoneBtn", "btn_yellow_420x140", (300, 150), (290, -530), label="完成", size=52, color=BROWN),
    ]),
]))

# ---------------- The stand-in advertisement: full screen, over everything but the alert line.
save_layout("AdPhaseMenu", menu_root("AdPhaseMenu", [
    stretch({"type": "Image", "name": "Bg", "color": [0.04, 0.09, 0.16, 1]}),
    text("AdLabel", "广告", 40, (120, 64), (90, -150), color="#c5d3e0", anchor=[0, 1]),
    image("Card", AD + "ad_endless.svg", (860, 1100), (0, 120)),
    text("CardTitle", "无尽模式", 72, (800, 100), (0, -300), color=INK),
    text("CardText", "救起更多小鸭，挑战你的最高分！", 44, (800, 70), (0, -380), color=GREY),
    text("CountdownText", "", 52, (800, 80), (0, -640), color="#ffffff"),
    text("RewardTip", "奖励已到账，点右上角关闭", 44, (800, 70), (0, -730), color="#ffe070", active=False),
    {"type": "Button", "name": "AdCloseBtn", "anchor": [1, 1], "pos": [-90, -150], "size": [120, 120],
     "picture": A + "icon_close.svg", "pressedColor": [0.85, 0.85, 0.85, 1], "active": False},
]))

save_ui_scene()
print("ok")
