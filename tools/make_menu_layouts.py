#!/usr/bin/env python3
"""Writes the menu and HUD layouts (assets/menus/*.json). Edit the layouts here and run it again:
python3 tools/make_menu_layouts.py"""
from menu_kit import (A, INK, LABEL_ON, button, image, label_colour, menu_root, root, save_layout, save_ui_scene, shade, stretch,
                      text, with_behaviour)
UI = "Assets/Art/ui/"
BROWN = LABEL_ON["yellow"]
NAVY = "#0d2f4a"


def round_btn(name, icon, pos, anchor, label=None, size=150, label_size=40, label_color=NAVY, children=None):
    kids = list(children or [])
    if label:
        kids.append(text(name + "Label", label, label_size, (240, 60), (0, -size / 2 - 34), color=label_color))
    return button(name, icon, (size, size), pos, anchor, pressed=False, children=kids or None)

def plate_text(name, pic, box, pos, t, size, color, anchor=(0.5, 0.5)):
    """A text drawn on its own dark plate (one object: showing or hiding it shows or hides both)."""
    return with_behaviour(image(name, pic, box, pos, anchor, raycast=False, active=False), "UiText", text=t, fontSize=size, color=color)

def close_btn(panel_w, panel_h):
    return button("CloseBtn2", "icon_close", (110, 110), (panel_w / 2 - 40, panel_h / 2 - 40), pressed=False)

# ---------------- HUD
save_layout("GameUi", root("GameUi", [
    stretch({"type": "Image", "name": "PropEffectBg", "picture": A + "slowmo_vignette.svg", "raycast": False}),
    # The band (ScreenBands::kHudBand = 200 units under the safe top) reaches up over the safe margin too.
    {"type": "Image", "name": "HudBand", "picture": A + "hud_band.svg", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0],
     "pos": [0, -200], "size": [0, 400], "raycast": False},
    {"type": "Panel", "name": "UiContainer", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
        image("ScoreBg", A + "score_bg.svg", (420, 150), (0, -100), (0.5, 1), raycast=False),
        text("ScoreText", "0", 96, (400, 130), (0, -96), (0.5, 1), "#ffffff"),
        button("SettingsBtn", "icon_settings_small", (110, 110), (-80, -100), (1, 1), pressed=False),
        # The leisure game's time left; LeisureTimeView shows it only in a leisure game.
        with_behaviour({"type": "Panel", "name": "LeisureTime", "anchor": [0.5, 1], "pos": [0, -225], "size": [320, 76], "children": [
            image("LeisureTimeBg", A + "time_bg.svg", (320, 76), (0, 0), raycast=False, active=False, children=[
                text("LeisureTimeText", "剩余 0:00", 44, (300, 66), (0, 0), color="#ffffff"),
            ]),
        ]}, "LeisureTimeView"),
    ]},
    # The combo row: sliders fill left to right under their label; the tip and the reward points show
    # during a combo reward on dark plates, the waiting effect while the reward ducks are made.
    {"type": "Panel", "name": "ComboRewardProgress", "anchor": [0, 1], "pivot": [0, 1], "pos": [28, -48], "size": [300, 110], "children": [
        text("ComboLabel", "连击进度", 40, (300, 54), (150, -27), (0, 1), "#ffe070"),
        *[{"type": "Slider", "name": f"ComboProgressSlider_{i}", "anchor": [0, 0], "pivot": [0, 0], "pos": [i * 100, 8], "size": [90, 40],
           "value": 0, "interactable": False, "background": A + "combo_bar_bg.svg", "fill": A + "combo_bar_fill.svg",
           "fillColor": "#ffd84d"} for i in range(3)]]},
    plate_text("ComboAchieveTip", A + "combo_tip_bg.svg", (760, 150), (0, 500), "连击奖励！", 84, "#ffe070"),
    plate_text("WaitRewardEffect", A + "combo_tip_bg.svg", (760, 150), (0, 150), "奖励小鸭要来啦！", 60, "#ffffff"),
    plate_text("RewardScoreText", A + "score_bg.svg", (420, 150), (0, -290), "0", 88, "#ffe070", anchor=(0.5, 1)),
], "GameUi"))

# ---------------- Home
balls = [("red", 210, 1480), ("yellow", 850, 1260), ("green", 280, 1040), ("blue", 800, 820), ("pink", 190, 560), ("yellow", 900, 330)]
save_layout("HomeMenu", menu_root("HomeMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
    {"type": "Panel", "name": "BallLayer", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
        image(f"Ball_{i + 1}", A + f"ball_{c}.svg", (170, 170), (x, y), (0, 0), raycast=False) for i, (c, x, y) in enumerate(balls)]},
    button("RingBtn", "energy_bar", (330, 120), (40, -60), (0, 1), pressed=False, pivot=[0, 1], children=[
        image("EnergyIcon", A + "icon_energy.svg", (110, 110), (62, 0), (0, 0.5), raycast=False),
        text("EnergyText", "5", 64, (110, 90), (165, 0), (0, 0.5), INK),
    ]),
    round_btn("SettingsBtn", "icon_settings", (-100, -120), (1, 1)),
    text("Title", "漂浮湖", 170, (900, 220), (0, -430), (0.5, 1), "#0f3f66"),
    text("SubTitle", "快用泳圈救起落水的小鸭子！", 50, (900, 80), (0, -600), (0.5, 1), NAVY),
    with_behaviour(button("StartGameBtn", "btn_yellow_560x170", (560, 170), (0, 700), (0.5, 0), "开始游戏", 72, BROWN), "ScaleAnim"),
    round_btn("RankingBtn", "icon_ranking", (-345, 430), (0.5, 0), "排行榜"),
    round_btn("StoryBtn", "icon_story", (-115, 430), (0.5, 0), "故事", children=[
        with_behaviour(image("StoryBtnTip", A + "dot_red.svg", (44, 44), (52, 52), raycast=False), "ScaleAnim", scaleRange=[0.85, 1.15])]),
    round_btn("ShowAchBtn", "icon_ach", (115, 430), (0.5, 0), "成就"),
    round_btn("ShowShopBtn", "icon_shop", (345, 430), (0.5, 0), "商店"),
    text("VersionText", "", 32, (320, 50), (-30, 26), (1, 0), NAVY, pivot=[1, 0], align="right"),
]))

# ---------------- Mode
def mode_btn(name, pic, icon, title, sub, y):
    return button(name, pic, (780, 210), (0, y), (0.5, 0.5), pressed=True, children=[
        image(name + "Icon", A + icon, (120, 120), (-270, 6), raycast=False),
        text(name + "Title", title, 70, (440, 90), (70, 30), color=label_colour(pic), align="left"),
        text(name + "Sub", sub, 38, (440, 56), (70, -42), color=label_colour(pic), align="left"),
    ])
save_layout("GameModeMenu", menu_root("GameModeMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
    image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, -300), (0.5, 1)),
    text("Title", "选择模式", 80, (680, 120), (0, -296), (0.5, 1), BROWN),
    mode_btn("EndlessModeBtn", "btn_yellow_780x210", "mode_endless.svg", "无尽模式", "消耗1个泳圈，挑战最高分", 330),
    mode_btn("LevelModeBtn", "btn_blue_780x210", "mode_level.svg", "关卡模式", "闯过一关又一关", 60),
    mode_btn("LeisureModeBtn", "btn_green_780x210", "mode_leisure.svg", "休闲模式", "自由设置，轻松玩", -210),
    round_btn("BackBtn", "icon_home", (0, 250), (0.5, 0), "返回首页"),
]))

# ---------------- Game over
row = lambda name, label, value_name, y, big: [
    text(name + "Label", label, 46, (380, 70), (-190, y), color=INK, align="left"),
    text(value_name, "0", 86 if big else 64, (420, 110), (190, y), color="#b8400c" if big else INK, align="right"),
]
save_layout("GameOverMenu", menu_root("GameOverMenu", [
    with_behaviour(stretch({"type": "Image", "name": "Bg", "picture": A + "bg_loading.svg"}), "MenuBgEffect"),
    {"type": "Panel", "name": "TextContainer", "anchor": [0.5, 0.5], "pos": [0, 250], "size": [900, 980], "children": [
        image("Panel", A + "panel_900x980.svg", (900, 980), (0, 0)),
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, 470)),
        text("TitleText", "游戏结束", 80, (680, 120), (0, 474), color=BROWN),
        with_behaviour(plate_text("NewBestTip", A + "combo_tip_bg.svg", (440, 100), (0, 345), "新纪录！", 56, "#ffe070"), "ScaleAnim",
                       scaleRange=[0.95, 1.05]),
        *row("Score", "本局得分", "ScoreText", 230, True),
        *row("History", "最高分", "HistoryScoreText", 40, False),
        *row("DuckCount", "救起小鸭", "DuckCountText", -150, False),
        text("Note", "每局结束，得分都会计入总分", 38, (800, 60), (0, -340), color="#55606b"),
    ]},
    # The drowned duck is always shown: beside the revive offer, or alone (smaller) under the scores.
    {"type": "Panel", "name": "DieDuck", "anchor": [0.5, 0.5], "pos": [-250, -480], "size": [340, 340], "children": [
        image("DieDuckFrame", A + "die_duck_frame.svg", (340, 340), (0, 0)),
        image("DieDuckImg", None, (240, 240), (0, 0), raycast=False, preserveAspect=True, color=[1, 1, 1, 0]),
    ]},
    {"type": "Panel", "name": "ReviveContainer", "anchor": [0.5, 0.5], "pos": [0, -480], "size": [900, 380], "children": [
        text("ReviveTip", "小鸭子落水了！", 52, (480, 80), (190, 90), color=NAVY),
        button("ReviveBtn", "btn_green_420x140", (420, 140), (190, -40), label="复活继续", size=56),
    ]},
    {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0], "pos": [0, 170], "size": [960, 150], "children": [
        button("BackBtn", "btn_blue_420x140", (420, 140), (-230, 0), label="回到首页", size=56),
        button("ResetBtn", "btn_yellow_420x140", (420, 140), (230, 0), label="再来一局", size=56, color=BROWN),
    ]},
]))

# ---------------- Leisure setup: one row per rule, each a toggle group whose toggles carry their value.
# Rate rows name the body they add; their values are the weight the body reaches at the end of the game,
# relative to the normal duck at 1 (so 0.4 means about two bodies in every seven spawns late in a game).
def leisure_row(name, label, choices, default, y, str_key=""):
    toggles = []
    for i, (tname, tlabel, value) in enumerate(choices):
        toggles.append(with_behaviour(
            {"type": "Toggle", "name": name + tname, "anchor": [0, 0.5], "pivot": [0, 0.5], "pos": [300 + i * 150, 0],
             "size": [148, 64], "group": name, "background": UI + "toggle_bg.svg", "checkmark": UI + "toggle_check.svg",
             "text": tlabel, "fontSize": 34, "textColor": INK},
            "LeisureConfigItemKey", strKey=str_key, numKey=value))
    return with_behaviour({"type": "ToggleGroup", "name": name, "anchor": [0.5, 0.5], "pos": [0, y], "size": [900, 100], "children": [
        text(name + "Label", label, 38, (290, 80), (6, 0), (0, 0.5), pivot=[0, 0.5], align="left"),
        *toggles]}, "LeisureConfigItem", defaultToggle=name + default)

ON_OFF = [("On", "开", 1), ("Off", "关", 0)]
FEW_MANY = lambda few, many: [("None", "无", 0), ("Few", "少", few), ("Many", "多", many)]
ROW_Y = [560, 450, 340, 230, 120, 0, -110, -220, -330, -440]
PW, PH = 960, 1500
save_layout("LeisureMenu", menu_root("LeisureMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -20), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", "休闲模式", 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        text("Hint", "选好规则再开始，特殊物体会随时间越来越多", 38, (860, 60), (0, 650), color="#5b6b7a"),
        leisure_row("GameTimeConfigItem", "时长（分钟）", [("2", "2", 120), ("3", "3", 180), ("5", "5", 300), ("10", "10", 600)], "5", ROW_Y[0]),
        leisure_row("IsHasComboRewardConfigItem", "连击奖励", ON_OFF, "On", ROW_Y[1]),
        leisure_row("ComboWaitTimeConfigItem", "连击间隔（秒）", [("1_5", "1.5", 1.5), ("2", "2", 2), ("3", "3", 3)], "3", ROW_Y[2]),
        leisure_row("DuckLifeTimeExtendConfigItem", "小鸭多活（秒）", [("0", "+0", 0), ("5", "+5", 5), ("10", "+10", 10)], "0", ROW_Y[3]),
        leisure_row("IsHasDuckProp", "道具小鸭", ON_OFF, "On", ROW_Y[4]),
        {"type": "Panel", "name": "RateConfigItems", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [900, 1200], "children": [
            leisure_row("BombRate", "炸弹", FEW_MANY(0.15, 0.4), "Few", ROW_Y[5], "Bomb"),
            leisure_row("MeteoriteRate", "陨石", FEW_MANY(0.1, 0.3), "Few", ROW_Y[6], "Meteorite"),
            leisure_row("TentacleRate", "触手", FEW_MANY(0.15, 0.4), "Few", ROW_Y[7], "Tentacle"),
            leisure_row("Duck3Rate", "3级小鸭", FEW_MANY(0.1, 0.25), "None", ROW_Y[8], "Duck_3-1"),
            leisure_row("Duck4Rate", "4级小鸭", FEW_MANY(0.08, 0.2), "None", ROW_Y[9], "Duck_4-1"),
        ]},
        text("EnergyNote", "开始游戏消耗1个泳圈", 38, (700, 60), (0, -528), color="#5b6b7a"),
        button("StartBtn", "btn_yellow_560x170", (520, 158), (0, -655), label="开始游戏", size=64, color=BROWN),
    ]),
    round_btn("SettingBtn", "icon_settings", (-100, -120), (1, 1)),
]))

# ---------------- Leisure results
save_layout("LeisureGameOverMenu", menu_root("LeisureGameOverMenu", [
    with_behaviour(stretch({"type": "Image", "name": "Bg", "picture": A + "bg_loading.svg"}), "MenuBgEffect"),
    {"type": "Panel", "name": "TextContainer", "anchor": [0.5, 0.5], "pos": [0, 150], "size": [900, 980], "children": [
        image("Panel", A + "panel_900x980.svg", (900, 980), (0, 0)),
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, 470)),
        text("TitleText", "时间到！", 80, (680, 120), (0, 474), color=BROWN),
        *row("Score", "本局得分", "ScoreText", 230, True),
        *row("DuckCount", "救起小鸭", "DuckCountText", 40, False),
        *row("DieDuckCount", "落水小鸭", "DieDuckCountText", -150, False),
        text("Note", "休闲模式的得分不计入总分", 38, (800, 60), (0, -340), color="#5b6b7a"),
    ]},
    {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0], "pos": [0, 300], "size": [960, 150], "children": [
        button("BackBtn", "btn_blue_420x140", (420, 140), (-230, 0), label="回到首页", size=56),
        button("ResetBtn", "btn_yellow_420x140", (420, 140), (230, 0), label="再玩一局", size=56, color=BROWN),
    ]},
]))

# ---------------- Settings
PW, PH = 920, 1160
save_layout("SettingsMenu", menu_root("SettingsMenu", [
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", "设置", 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        close_btn(PW, PH),
        text("SoundLabel", "音效", 52, (200, 80), (-300, 370), align="left"),
        {"type": "Slider", "name": "SoundSlider", "anchor": [0.5, 0.5], "pos": [90, 370], "size": [500, 40], "value": 1,
         "background": UI + "slider_bg.svg", "fill": UI + "slider_fill.svg", "handle": UI + "slider_handle.svg", "handleSize": [76, 76]},
        text("MusicLabel", "音乐", 52, (200, 80), (-300, 220), align="left"),
        {"type": "Slider", "name": "MusicSlider", "anchor": [0.5, 0.5], "pos": [90, 220], "size": [500, 40], "value": 1,
         "background": UI + "slider_bg.svg", "fill": UI + "slider_fill.svg", "handle": UI + "slider_handle.svg", "handleSize": [76, 76]},
        {"type": "Toggle", "name": "OpenWallSide", "anchor": [0.5, 0.5], "pos": [0, 60], "size": [720, 90],
         "background": UI + "toggle_bg.svg", "checkmark": UI + "toggle_check.svg", "text": "上下墙壁避开屏幕边缘", "fontSize": 44, "textColor": INK},
        {"type": "Toggle", "name": "OpenSelectBoot", "anchor": [0.5, 0.5], "pos": [0, -70], "size": [720, 90],
         "background": UI + "toggle_bg.svg", "checkmark": UI + "toggle_check.svg", "text": "拿起泳圈时提示可救的小鸭", "fontSize": 44, "textColor": INK},
        # Shown only while a level-mode run is on: the run's statistics.
        button("LevelConfigBtn", "btn_blue_420x140", (360, 110), (0, -200), label="本局属性", size=48, active=False),
        button("MsgBtn", "btn_blue_560x170", (560, 170), (0, -350), label="关于游戏", size=60),
        button("BackBtn", "btn_orange_560x170", (560, 170), (0, -350), label="回到首页", size=60),
    ]),
], isPause=True))

LINKS = ('<a href="https://floatmere.example/terms">《用户协议》</a>和<a href="https://floatmere.example/privacy">《隐私政策》</a>')

# ---------------- Information page
PW, PH = 940, 1400
save_layout("OtherMsgMenu", menu_root("OtherMsgMenu", [
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", "关于游戏", 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        close_btn(PW, PH),
        text("MsgText", "《漂浮湖》是一款轻松的救援小游戏：把泳圈拖到同等级的小鸭子身上救起它，"
                        "两个相同的泳圈可以合成更大的泳圈，连续救援还能触发连击奖励。\n\n"
                        "你的游戏进度和设置只保存在这台设备上。\n\n详细内容请阅读" + LINKS + "。",
             44, (800, 980), (0, -60), align="left", valign="top", lineSpacing=1.25),
    ]),
]))

# ---------------- Privacy
PW, PH = 960, 1500
save_layout("PrivacyMenu", menu_root("PrivacyMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", "用户协议与隐私政策", 62, (660, 120), (0, PH / 2 - 6), color=BROWN),
        text("PrivacyText", "欢迎来到漂浮湖！开始游戏前，请仔细阅读" + LINKS + "。\n\n"
                            "我们只在这台设备上保存你的游戏进度与设置（最高分、泳圈数量、音量等），"
                            "不会收集你的个人信息。\n\n点击“同意”即表示你已阅读并同意上述协议；"
                            "如果不同意，游戏将会退出。",
             44, (820, 900), (0, 90), align="left", valign="top", lineSpacing=1.25),
        button("AgreeBtn", "btn_green_560x170", (560, 170), (0, -430), label="同意", size=64),
        button("Refuse", "btn_orange_420x140", (420, 140), (0, -620), label="不同意", size=52),
    ]),
]))

# ---------------- Duck card
PW, PH = 880, 1180
save_layout("DuckMsgMenu", menu_root("DuckMsgMenu", [
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        close_btn(PW, PH),
        image("PhotoFrame", A + "die_duck_frame.svg", (420, 420), (0, 260)),
        image("DuckPhtotImg", None, (340, 340), (0, 260), raycast=False, preserveAspect=True, color=[1, 1, 1, 0]),
        image("QualityImg", None, (120, 120), (250, 420), raycast=False, preserveAspect=True, color=[1, 1, 1, 0]),
        text("NumberText", "编号: ", 50, (700, 80), (0, -40), align="left"),
        text("AgeText", "年龄: 1岁", 50, (700, 80), (0, -140), align="left"),
        text("WeightText", "重量: ", 50, (700, 80), (0, -240), align="left"),
        text("StateText", "状态: ", 50, (700, 80), (0, -340), align="left"),
    ]),
]))

# ---------------- Loading
save_layout("LoadingMenu", menu_root("LoadingMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_loading.svg"}),
    image("LoadingRing", A + "loading_ring.svg", (220, 220), (0, 80)),
    text("LoadingText", "加载中…", 56, (600, 90), (0, -90), color=NAVY),
], show=True))

# ---------------- Alert line
save_layout("Alert", root("Alert", [
    image("AlertLine", A + "alert_bg.svg", (900, 130), (0, 120), (0.5, 0.5), raycast=False, children=[
        stretch(text("AlertText", "", 44, (0, 0), (0, 0), color="#ffffff"), (-60, -10)),
    ]),
], "AlertControl"))
save_ui_scene()
print("ok")
