#!/usr/bin/env python3
"""Writes the menu and HUD layouts (assets/menus/*.json). Edit the layouts here and run it again:
python3 tools/make_menu_layouts.py"""
from menu_kit import (T, A, INK, LABEL_ON, button, image, label_colour, menu_root, root, save_layout, save_ui_scene, shade, stretch,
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
                text("LeisureTimeText", T("GameUi.LeisureTimeText"), 44, (300, 66), (0, 0), color="#ffffff"),
            ]),
        ]}, "LeisureTimeView"),
    ]},
    # The combo row: sliders fill left to right under their label; the tip and the reward points show
    # during a combo reward on dark plates, the waiting effect while the reward ducks are made.
    {"type": "Panel", "name": "ComboRewardProgress", "anchor": [0, 1], "pivot": [0, 1], "pos": [28, -48], "size": [300, 110], "children": [
        text("ComboLabel", T("combo.progress"), 40, (300, 54), (150, -27), (0, 1), "#ffe070"),
        *[{"type": "Slider", "name": f"ComboProgressSlider_{i}", "anchor": [0, 0], "pivot": [0, 0], "pos": [i * 100, 8], "size": [90, 40],
           "value": 0, "interactable": False, "background": A + "combo_bar_bg.svg", "fill": A + "combo_bar_fill.svg",
           "fillColor": "#ffd84d"} for i in range(3)]]},
    plate_text("ComboAchieveTip", A + "combo_tip_bg.svg", (760, 150), (0, 500), T("GameUi.ComboAchieveTip"), 84, "#ffe070"),
    plate_text("WaitRewardEffect", A + "combo_tip_bg.svg", (760, 150), (0, 150), T("GameUi.WaitRewardEffect"), 60, "#ffffff"),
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
    text("Title", T("common.gameName"), 170, (900, 220), (0, -430), (0.5, 1), "#0f3f66"),
    text("SubTitle", T("HomeMenu.SubTitle"), 50, (900, 80), (0, -600), (0.5, 1), NAVY),
    with_behaviour(button("StartGameBtn", "btn_yellow_560x170", (560, 170), (0, 700), (0.5, 0), T("common.startGame"), 72, BROWN), "ScaleAnim"),
    round_btn("RankingBtn", "icon_ranking", (-345, 430), (0.5, 0), T("common.leaderboard")),
    round_btn("StoryBtn", "icon_story", (-115, 430), (0.5, 0), T("HomeMenu.StoryBtnLabel"), children=[
        with_behaviour(image("StoryBtnTip", A + "dot_red.svg", (44, 44), (52, 52), raycast=False), "ScaleAnim", scaleRange=[0.85, 1.15])]),
    round_btn("ShowAchBtn", "icon_ach", (115, 430), (0.5, 0), T("common.achievements")),
    round_btn("ShowShopBtn", "icon_shop", (345, 430), (0.5, 0), T("HomeMenu.ShowShopBtnLabel")),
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
    text("Title", T("GameModeMenu.Title"), 80, (680, 120), (0, -296), (0.5, 1), BROWN),
    mode_btn("EndlessModeBtn", "btn_yellow_780x210", "mode_endless.svg", T("ad.card.endless.title"), T("GameModeMenu.EndlessModeBtnSub"), 330),
    mode_btn("LevelModeBtn", "btn_blue_780x210", "mode_level.svg", T("ad.card.level.title"), T("GameModeMenu.LevelModeBtnSub"), 60),
    mode_btn("LeisureModeBtn", "btn_green_780x210", "mode_leisure.svg", T("common.leisureMode"), T("GameModeMenu.LeisureModeBtnSub"), -210),
    round_btn("BackBtn", "icon_home", (0, 250), (0.5, 0), T("GameModeMenu.BackBtnLabel")),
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
        text("TitleText", T("GameOverMenu.TitleText"), 80, (680, 120), (0, 474), color=BROWN),
        with_behaviour(plate_text("NewBestTip", A + "combo_tip_bg.svg", (440, 100), (0, 345), T("GameOverMenu.NewBestTip"), 56, "#ffe070"), "ScaleAnim",
                       scaleRange=[0.95, 1.05]),
        *row("Score", T("common.gameScore"), "ScoreText", 230, True),
        *row("History", T("common.bestScore"), "HistoryScoreText", 40, False),
        *row("DuckCount", T("common.ducksRescued"), "DuckCountText", -150, False),
        text("Note", T("GameOverMenu.Note"), 38, (800, 60), (0, -340), color="#55606b"),
    ]},
    # The drowned duck is always shown: beside the revive offer, or alone (smaller) under the scores.
    {"type": "Panel", "name": "DieDuck", "anchor": [0.5, 0.5], "pos": [-250, -480], "size": [340, 340], "children": [
        image("DieDuckFrame", A + "die_duck_frame.svg", (340, 340), (0, 0)),
        image("DieDuckImg", None, (240, 240), (0, 0), raycast=False, preserveAspect=True, color=[1, 1, 1, 0]),
    ]},
    {"type": "Panel", "name": "ReviveContainer", "anchor": [0.5, 0.5], "pos": [0, -480], "size": [900, 380], "children": [
        text("ReviveTip", T("GameOverMenu.ReviveTip"), 52, (480, 80), (190, 90), color=NAVY),
        button("ReviveBtn", "btn_green_420x140", (420, 140), (190, -40), label=T("GameOverMenu.ReviveBtn"), size=56),
    ]},
    {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0], "pos": [0, 170], "size": [960, 150], "children": [
        button("BackBtn", "btn_blue_420x140", (420, 140), (-230, 0), label=T("common.backHome"), size=56),
        button("ResetBtn", "btn_yellow_420x140", (420, 140), (230, 0), label=T("GameOverMenu.ResetBtn"), size=56, color=BROWN),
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

ON_OFF = [("On", T("LeisureMenu.on"), 1), ("Off", T("LeisureMenu.off"), 0)]
FEW_MANY = lambda few, many: [("None", T("LeisureMenu.none"), 0), ("Few", T("LeisureMenu.few"), few), ("Many", T("LeisureMenu.many"), many)]
ROW_Y = [560, 450, 340, 230, 120, 0, -110, -220, -330, -440]
PW, PH = 960, 1500
save_layout("LeisureMenu", menu_root("LeisureMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -20), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", T("common.leisureMode"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        text("Hint", T("LeisureMenu.Hint"), 38, (860, 60), (0, 650), color="#5b6b7a"),
        leisure_row("GameTimeConfigItem", T("LeisureMenu.GameTimeConfigItemLabel"), [("2", "2", 120), ("3", "3", 180), ("5", "5", 300), ("10", "10", 600)], "5", ROW_Y[0]),
        leisure_row("IsHasComboRewardConfigItem", T("common.comboReward"), ON_OFF, "On", ROW_Y[1]),
        leisure_row("ComboWaitTimeConfigItem", T("LeisureMenu.ComboWaitTimeConfigItemLabel"), [("1_5", "1.5", 1.5), ("2", "2", 2), ("3", "3", 3)], "3", ROW_Y[2]),
        leisure_row("DuckLifeTimeExtendConfigItem", T("LeisureMenu.DuckLifeTimeExtendConfigItemLabel"), [("0", "+0", 0), ("5", "+5", 5), ("10", "+10", 10)], "0", ROW_Y[3]),
        leisure_row("IsHasDuckProp", T("LeisureMenu.IsHasDuckPropLabel"), ON_OFF, "On", ROW_Y[4]),
        {"type": "Panel", "name": "RateConfigItems", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [900, 1200], "children": [
            leisure_row("BombRate", T("LeisureMenu.BombRateLabel"), FEW_MANY(0.15, 0.4), "Few", ROW_Y[5], "Bomb"),
            leisure_row("MeteoriteRate", T("LeisureMenu.MeteoriteRateLabel"), FEW_MANY(0.1, 0.3), "Few", ROW_Y[6], "Meteorite"),
            leisure_row("TentacleRate", T("LeisureMenu.TentacleRateLabel"), FEW_MANY(0.15, 0.4), "Few", ROW_Y[7], "Tentacle"),
            leisure_row("Duck3Rate", T("LeisureMenu.Duck3RateLabel"), FEW_MANY(0.1, 0.25), "None", ROW_Y[8], "Duck_3-1"),
            leisure_row("Duck4Rate", T("LeisureMenu.Duck4RateLabel"), FEW_MANY(0.08, 0.2), "None", ROW_Y[9], "Duck_4-1"),
        ]},
        text("EnergyNote", T("LeisureMenu.EnergyNote"), 38, (700, 60), (0, -528), color="#5b6b7a"),
        button("StartBtn", "btn_yellow_560x170", (520, 158), (0, -655), label=T("common.startGame"), size=64, color=BROWN),
    ]),
    round_btn("SettingBtn", "icon_settings", (-100, -120), (1, 1)),
]))

# ---------------- Leisure results
save_layout("LeisureGameOverMenu", menu_root("LeisureGameOverMenu", [
    with_behaviour(stretch({"type": "Image", "name": "Bg", "picture": A + "bg_loading.svg"}), "MenuBgEffect"),
    {"type": "Panel", "name": "TextContainer", "anchor": [0.5, 0.5], "pos": [0, 150], "size": [900, 980], "children": [
        image("Panel", A + "panel_900x980.svg", (900, 980), (0, 0)),
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, 470)),
        text("TitleText", T("LeisureGameOverMenu.TitleText"), 80, (680, 120), (0, 474), color=BROWN),
        *row("Score", T("common.gameScore"), "ScoreText", 230, True),
        *row("DuckCount", T("common.ducksRescued"), "DuckCountText", 40, False),
        *row("DieDuckCount", T("LeisureGameOverMenu.DieDuckCountLabel"), "DieDuckCountText", -150, False),
        text("Note", T("LeisureGameOverMenu.Note"), 38, (800, 60), (0, -340), color="#5b6b7a"),
    ]},
    {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0], "pos": [0, 300], "size": [960, 150], "children": [
        button("BackBtn", "btn_blue_420x140", (420, 140), (-230, 0), label=T("common.backHome"), size=56),
        button("ResetBtn", "btn_yellow_420x140", (420, 140), (230, 0), label=T("LeisureGameOverMenu.ResetBtn"), size=56, color=BROWN),
    ]},
]))

# ---------------- Settings
PW, PH = 920, 1160
save_layout("SettingsMenu", menu_root("SettingsMenu", [
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", T("SettingsMenu.Title"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        close_btn(PW, PH),
        text("SoundLabel", T("SettingsMenu.SoundLabel"), 52, (200, 80), (-300, 400), align="left"),
        {"type": "Slider", "name": "SoundSlider", "anchor": [0.5, 0.5], "pos": [90, 400], "size": [500, 40], "value": 1,
         "background": UI + "slider_bg.svg", "fill": UI + "slider_fill.svg", "handle": UI + "slider_handle.svg", "handleSize": [76, 76]},
        text("MusicLabel", T("SettingsMenu.MusicLabel"), 52, (200, 80), (-300, 270), align="left"),
        {"type": "Slider", "name": "MusicSlider", "anchor": [0.5, 0.5], "pos": [90, 270], "size": [500, 40], "value": 1,
         "background": UI + "slider_bg.svg", "fill": UI + "slider_fill.svg", "handle": UI + "slider_handle.svg", "handleSize": [76, 76]},
        {"type": "Toggle", "name": "OpenWallSide", "anchor": [0.5, 0.5], "pos": [0, 140], "size": [720, 90],
         "background": UI + "toggle_bg.svg", "checkmark": UI + "toggle_check.svg", "text": T("SettingsMenu.OpenWallSide"), "fontSize": 44, "textColor": INK},
        {"type": "Toggle", "name": "OpenSelectBoot", "anchor": [0.5, 0.5], "pos": [0, 20], "size": [720, 90],
         "background": UI + "toggle_bg.svg", "checkmark": UI + "toggle_check.svg", "text": T("SettingsMenu.OpenSelectBoot"), "fontSize": 44, "textColor": INK},
        # The language: its label names it in both languages, the button shows the one chosen.
        text("LanguageLabel", T("SettingsMenu.LanguageLabel"), 48, (380, 90), (-170, -100), align="left"),
        button("LanguageBtn", "btn_blue_420x140", (320, 100), (200, -100), label=T("language.name.zh"), size=48),
        # Shown only while a level-mode run is on: the run's statistics.
        button("LevelConfigBtn", "btn_blue_420x140", (360, 110), (0, -225), label=T("common.levelConfig"), size=48, active=False),
        button("MsgBtn", "btn_blue_560x170", (560, 170), (0, -385), label=T("common.about"), size=60),
        button("BackBtn", "btn_orange_560x170", (560, 170), (0, -385), label=T("common.backHome"), size=60),
    ]),
], isPause=True))

# ---------------- Information page
PW, PH = 940, 1400
save_layout("OtherMsgMenu", menu_root("OtherMsgMenu", [
    shade(),
    image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
        image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
        text("Title", T("common.about"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
        close_btn(PW, PH),
        text("MsgText", T("OtherMsgMenu.MsgText"),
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
        text("Title", T("PrivacyMenu.Title"), 62, (660, 120), (0, PH / 2 - 6), color=BROWN),
        text("PrivacyText", T("PrivacyMenu.PrivacyText"),
             44, (820, 900), (0, 90), align="left", valign="top", lineSpacing=1.25),
        button("AgreeBtn", "btn_green_560x170", (560, 170), (0, -430), label=T("PrivacyMenu.AgreeBtn"), size=64),
        button("Refuse", "btn_orange_420x140", (420, 140), (0, -620), label=T("PrivacyMenu.Refuse"), size=52),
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
        text("NumberText", T("DuckMsgMenu.NumberText"), 50, (700, 80), (0, -40), align="left"),
        text("AgeText", T("DuckMsgMenu.AgeText"), 50, (700, 80), (0, -140), align="left"),
        text("WeightText", T("DuckMsgMenu.WeightText"), 50, (700, 80), (0, -240), align="left"),
        text("StateText", T("DuckMsgMenu.StateText"), 50, (700, 80), (0, -340), align="left"),
    ]),
]))

# ---------------- Loading
save_layout("LoadingMenu", menu_root("LoadingMenu", [
    stretch({"type": "Image", "name": "Bg", "picture": A + "bg_loading.svg"}),
    image("LoadingRing", A + "loading_ring.svg", (220, 220), (0, 80)),
    text("LoadingText", T("LoadingMenu.LoadingText"), 56, (600, 90), (0, -90), color=NAVY),
], show=True))

# ---------------- Alert line
save_layout("Alert", root("Alert", [
    image("AlertLine", A + "alert_bg.svg", (900, 130), (0, 120), (0.5, 0.5), raycast=False, children=[
        stretch(text("AlertText", "", 44, (0, 0), (0, 0), color="#ffffff"), (-60, -10)),
    ]),
], "AlertControl"))
save_ui_scene()
print("ok")
