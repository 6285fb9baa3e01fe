#!/usr/bin/env python3
"""Writes the level mode's menus and their pooled rows:
  assets/menus/LevelInitMenu.json, LevelRewardMenu.json, LevelGameOverMenu.json, LevelGuideMenu.json,
  LevelConfigMenu.json (layouts)
  assets/templates/UiInitSkillItem.json, UiUpgradeSkillItem.json, UiEquipItem.json, UiLevelConfigItem.json,
  UiLevelSkillConfigItem.json (rows)
  assets/art/levelmenus/*.svg (cards, pills, slot frames, lock pictures)
Positions are canvas units (1080 x 1920), y up. Run from anywhere: python3 tools/make_level_menus.py"""
import os

from menu_kit import (T, A, FULL, INK, ROOT, button, contrast, image, rect, rgba, save_layout, save_template, stretch, t_image,
                      t_text, text, write_svg)
from menu_kit import menu_root as root
from menu_kit import shade as kit_shade

ART = os.path.join(ROOT, "assets/art/levelmenus")
L = "Assets/Art/levelmenus/"

BROWN = "#6b4310"
GREY = "#4e5d6b"
CREAM = "#fff8e8"
CARD = "#ffffff"
MONEY = "#a34a00"
WIN = "#2e7d32"
LOSE = "#b3261e"
BUFF = "#2e6b30"
DEBUFF = "#b3261e"
POOR = "#46525e"   # price text on a greyed (unaffordable) button
POOR_BTN = "#d6dde3"
SELECTED = "#fff1c9"


# Every text colour on the ground it is drawn on; nothing is written that a player cannot read.
for fg, bg in [(INK, CREAM), (GREY, CREAM), (MONEY, CREAM), (WIN, CREAM), (LOSE, CREAM), (INK, CARD), (GREY, CARD),
               (BUFF, CARD), (DEBUFF, CARD), (POOR, POOR_BTN), ("#ffffff", "#2f7d32"), (INK, SELECTED), (GREY, SELECTED),
               (BROWN, "#ffe7a8"), ("#ffffff", "#1d6fa8"), (MONEY, "#ffffff")]:
    assert contrast(fg, bg) >= 4.5, (fg, bg, contrast(fg, bg))


# ---------------------------------------------------------------- pictures
def svg(name, w, h, body):
    write_svg(ART, name, w, h, body)


def card(name, w, h, fill, edge, r=34):
    svg(name, w, h, f'<rect x="6" y="10" width="{w - 12}" height="{h - 14}" rx="{r}" fill="#0b3a5a" fill-opacity="0.16"/>'
                    f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{r}" fill="{fill}" stroke="{edge}" stroke-width="5"/>')


def pill(name, w, h, fill, edge):
    svg(name, w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{fill}" stroke="{edge}" stroke-width="4"/>')


def write_art():
    card("panel_1000x1640.svg", 1000, 1640, CREAM, "#e2b86a", 56)
    card("skill_row.svg", 880, 96, CARD, "#c9dbe6", 28)
    card("skill_row_selected.svg", 880, 96, SELECTED, "#f0a81e", 28)
    card("offer_row.svg", 920, 196, CARD, "#c9dbe6", 30)
    card("slot_panel.svg", 460, 430, CARD, "#1d6fa8", 30)
    card("stat_row.svg", 860, 50, "#ffffff", "#e8eef2", 16)
    pill("money_pill.svg", 520, 84, "#ffffff", "#e2b86a")
    pill("buy.svg", 220, 96, "#2f7d32", "#ffffff")
    pill("buy_poor.svg", 220, 96, POOR_BTN, "#b8c7d2")
    pill("small_btn.svg", 240, 90, "#1d6fa8", "#ffffff")
    svg("select_on.svg", 56, 56, '<circle cx="28" cy="28" r="24" fill="#f0a81e" stroke="#ffffff" stroke-width="4"/>'
                                 '<path d="M16 29 L25 38 L41 19" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    svg("select_off.svg", 56, 56, '<circle cx="28" cy="28" r="23" fill="#ffffff" stroke="#98a9b6" stroke-width="4"/>')
    svg("slot_empty.svg", 190, 190, '<rect x="6" y="6" width="178" height="178" rx="30" fill="#ffffff" fill-opacity="0.6" '
                                    'stroke="#98a9b6" stroke-width="5" stroke-dasharray="16 10"/>'
                                    '<path d="M95 70 V120 M70 95 H120" stroke="#98a9b6" stroke-width="8" stroke-linecap="round"/>')
    # The level colour tints this ring only, so the slot's text stays on white.
    svg("slot_line.svg", 190, 190, '<rect x="7" y="7" width="176" height="176" rx="30" fill="none" stroke="#ffffff" stroke-width="12"/>')
    svg("slot_frame.svg", 190, 190, '<rect x="6" y="6" width="178" height="178" rx="30" fill="#ffffff" stroke="#ffffff" stroke-width="10"/>')
    svg("lock_on.svg", 80, 80, '<circle cx="40" cy="40" r="36" fill="#f0a81e"/>'
                               '<path d="M28 36 V28 A12 12 0 0 1 52 28 V36" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
                               '<rect x="22" y="35" width="36" height="28" rx="6" fill="#ffffff"/>')
    svg("lock_off.svg", 80, 80, '<circle cx="40" cy="40" r="35" fill="#ffffff" stroke="#98a9b6" stroke-width="4"/>'
                                '<path d="M28 36 V28 A12 12 0 0 1 50 24" fill="none" stroke="#98a9b6" stroke-width="6" stroke-linecap="round"/>'
                                '<rect x="22" y="35" width="36" height="28" rx="6" fill="#98a9b6"/>')


# ---------------------------------------------------------------- layout helpers (menu format)
def big_btn(name, colour, box, pos, label, size=56, **kw):
    color = BROWN if colour == "yellow" else "#ffffff"
    return button(name, f"{A}btn_{colour}_{box[0]}x{box[1]}.svg", box, pos, label=label, size=size, color=color, **kw)


def small_btn(name, pos, label, anchor=(0.5, 0.5), **kw):
    return button(name, L + "small_btn.svg", (240, 90), pos, anchor, label=label, size=40, pressed=False, **kw)


def settings_btn():
    return button("SettingBtn", A + "icon_settings.svg", (150, 150), (-100, -120), (1, 1), pressed=False)


def scroll(name, box, pos, spacing=8):
    return {"type": "ScrollView", "name": name, "anchor": [0.5, 0.5], "pos": list(pos), "size": list(box), "stack": True,
            "spacing": spacing, "paddingTop": 6, "paddingBottom": 6}


def shade():
    return kit_shade(0.6)


DIFFICULTIES = [10, 15, 20]  # LevelConfigData.difficultyLevelTotals, easiest first


def write_layouts():
    PW, PH = 1000, 1640
    # The statistics' values are short and thin ("[0]", "[1.2]") on white rows: darker than the menus' ink
    # so their antialiased strokes still read at 4.5:1.
    stat_value_colours = ["#123f5e", "#7a3700", "#1b5e20"]
    # Labels on the light green, orange and blue buttons (darkest end of their gradient): white reads at
    # under 2:1 there.
    label_on = {"green": ("#174a1d", "#7fd07f"), "orange": ("#6b2608", "#ff9a66"), "blue": ("#0f3a5c", "#5cb8f0")}
    for fg, bg in label_on.values():
        assert contrast(fg, bg) >= 4.5, (fg, bg, contrast(fg, bg))

    def light_btn(name, colour, box, pos, label):
        return dict(big_btn(name, colour, box, pos, label), textColor=label_on[colour][0])

    toggles = []
    for i, total in enumerate(DIFFICULTIES):
        toggles.append({"type": "Toggle", "name": f"Difficulty{total}", "anchor": [0.5, 0.5], "pos": [-130 + i * 240, 0],
                        "size": [220, 84], "group": "DifficultyToggle", "background": "Assets/Art/ui/toggle_bg.svg",
                        "checkmark": "Assets/Art/ui/toggle_check.svg",
                        "behaviours": [{"type": "UiLevelDifficultyToggle", "fields": {"levelTotal": total}}],
                        "children": [text("LevelText", T(f"LevelInitMenu.difficulty{total}"), 36, (130, 70), (58, 0), color=INK, align="left")]})
    save_layout("LevelInitMenu", root("LevelInitMenu", [
        stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
        image("Panel", L + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -80), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("ad.card.level.title"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
            text("LevelText", T("common.firstLevel"), 52, (400, 76), (0, 670), color=INK),
            text("SkillHint", T("LevelInitMenu.SkillHint"), 40, (800, 60), (0, 605), color=GREY),
            scroll("SkillContainer", (900, 850), (0, 150)),
            {"type": "ToggleGroup", "name": "DifficultyToggle", "anchor": [0.5, 0.5], "pos": [0, -330], "size": [900, 100],
             "children": [text("DifficultyLabel", T("LevelInitMenu.DifficultyLabel"), 44, (130, 70), (-370, 0), color=INK)] + toggles},
            text("DifficultyHint", T("LevelInitMenu.DifficultyHint"), 36, (800, 56), (0, -405), color=GREY),
            big_btn("StartBtn", "yellow", (560, 170), (0, -545), T("LevelInitMenu.StartBtn"), 64),
            text("EnergyNote", T("LevelInitMenu.EnergyNote"), 36, (700, 56), (0, -655), color=GREY),
            small_btn("GetAllBtn", (-230, -745), T("LevelInitMenu.GetAllBtn")),
            small_btn("GuideBtn", (230, -745), T("common.howToPlay")),
        ]),
        settings_btn(),
    ], defaultToggle="Difficulty10"))

    places = []
    for i, x in enumerate([-345, -115, 115, 345]):
        places.append({"type": "Panel", "name": f"EquipPlace{i}", "anchor": [0.5, 0.5], "pos": [x, 0], "size": [190, 190]})
    tips = [image(f"EquipTip{i}", L + "slot_empty.svg", (190, 190), (x, 0), raycast=False)
            for i, x in enumerate([-345, -115, 115, 345])]
    save_layout("LevelRewardMenu", root("LevelRewardMenu", [
        {"type": "Image", "name": "Bg", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "picture": A + "bg_home.svg",
         "behaviours": [{"type": "MenuBgEffect", "fields": {}}]},
        image("Panel", L + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -80), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("LevelText", T("common.firstLevel"), 76, (600, 120), (0, PH / 2 - 6), color=BROWN),
            text("ResultText", T("levelReward.won"), 64, (440, 96), (0, 660), color=WIN),
            small_btn("GuideBtn", (-360, 660), T("common.howToPlay")),
            small_btn("ConfigBtn", (360, 660), T("common.levelConfig")),
            image("MoneyPill", L + "money_pill.svg", (520, 84), (0, 575), raycast=False, children=[
                text("SurplusMoneyText", T("LevelRewardMenu.SurplusMoneyText"), 44, (480, 70), (0, 0), color=MONEY)]),
            text("ShopLabel", T("LevelRewardMenu.ShopLabel"), 44, (400, 64), (-290, 495), color=INK),
            text("LockHint", T("LevelRewardMenu.LockHint"), 34, (480, 56), (210, 495), color=GREY, align="right"),
            scroll("SkillContainer", (940, 640), (0, 150)),
            button("RefreshBtn", L + "small_btn.svg", (340, 96), (0, -225), pressed=False, children=[
                text("RefreshLabel", T("LevelRewardMenu.RefreshLabel"), 40, (120, 70), (-70, 0), color="#ffffff"),
                text("RefreshMoneyText", T("LevelRewardMenu.RefreshMoneyText"), 40, (140, 70), (70, 0), color="#ffffff")]),
            text("EquipLabel", T("LevelRewardMenu.EquipLabel"), 38, (860, 60), (0, -320), color=INK),
            big_btn("StartBtn", "yellow", (560, 170), (0, -685), T("LevelRewardMenu.StartBtn"), 64),
            light_btn("ReviveBtn", "green", (420, 140), (-230, -685), T("LevelRewardMenu.ReviveBtn")),
            light_btn("ResetBtn", "orange", (420, 140), (230, -685), T("LevelRewardMenu.ResetBtn")),
            # A tap outside the open equipment panel closes it: it lies over the whole menu but under the slots.
            {"type": "Button", "name": "UnSelectEquipBtn", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [1080, 3000],
             "color": [1, 1, 1, 0], "pressedColor": [1, 1, 1, 0], "active": False},
            {"type": "Panel", "name": "EquipTips", "anchor": [0.5, 0.5], "pos": [0, -450], "size": [900, 200], "children": tips},
            {"type": "Panel", "name": "EquipContainer", "anchor": [0.5, 0.5], "pos": [0, -450], "size": [900, 200], "children": places},
        ]),
        settings_btn(),
        # Blocks input while the background comes in.
        stretch({"type": "Image", "name": "Mask", "color": [1, 1, 1, 0]}),
    ]))

    save_layout("LevelGameOverMenu", root("LevelGameOverMenu", [
        {"type": "Image", "name": "Bg", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "picture": A + "bg_loading.svg",
         "behaviours": [{"type": "MenuBgEffect", "fields": {}}]},
        {"type": "Panel", "name": "TextContainer", "anchor": [0.5, 0.5], "pos": [0, 150], "size": [900, 980], "children": [
            image("Panel", A + "panel_900x980.svg", (900, 980), (0, 0)),
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, 470)),
            {"type": "Panel", "name": "SuccessObj", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [900, 980], "children": [
                text("SuccessTitle", T("LevelGameOverMenu.SuccessTitle"), 80, (680, 120), (0, 474), color=BROWN),
                text("SuccessNote", T("LevelGameOverMenu.SuccessNote"), 42, (800, 64), (0, 330), color=WIN)]},
            {"type": "Panel", "name": "FailObj", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [900, 980], "children": [
                text("FailTitle", T("LevelGameOverMenu.FailTitle"), 80, (680, 120), (0, 474), color=BROWN),
                text("FailNote", T("LevelGameOverMenu.FailNote"), 42, (800, 64), (0, 330), color=LOSE)]},
            text("ScoreLabel", T("LevelGameOverMenu.ScoreLabel"), 46, (380, 70), (-190, 150), align="left"),
            text("ScoreText", "0", 86, (420, 110), (190, 150), color=MONEY, align="right"),
            text("LevelLabel", T("LevelGameOverMenu.LevelLabel"), 46, (380, 70), (-190, -40), align="left"),
            text("LevelText", "1", 64, (420, 110), (190, -40), align="right"),
            text("Note", T("LevelGameOverMenu.Note"), 38, (800, 60), (0, -300), color=GREY),
        ]},
        {"type": "Panel", "name": "BtnContainer", "anchor": [0.5, 0], "pos": [0, 300], "size": [960, 150], "children": [
            light_btn("BackBtn", "blue", (420, 140), (-230, 0), T("common.backHome")),
            big_btn("ResetBtn", "yellow", (420, 140), (230, 0), T("LevelGameOverMenu.ResetBtn")),
        ]},
    ]))

    PW2, PH2 = 920, 1160
    pages = []
    for i, (title, body) in enumerate(GUIDE_PAGES):
        pages.append({"type": "Panel", "name": f"Page{i}", "anchor": [0.5, 0.5], "pos": [0, 40], "size": [820, 860], "children": [
            text("PageTitle", title, 56, (800, 80), (0, 380), color=BROWN),
            text("PageBody", body, 42, (800, 720), (0, -40), align="left", valign="top", lineSpacing=1.3)]})
    save_layout("LevelGuideMenu", root("LevelGuideMenu", [
        shade(),
        image("Panel", A + f"panel_{PW2}x{PH2}.svg", (PW2, PH2), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH2 / 2 - 10)),
            text("Title", T("common.howToPlay"), 80, (600, 120), (0, PH2 / 2 - 6), color=BROWN),
            button("CloseBtn2", A + "icon_close.svg", (110, 110), (PW2 / 2 - 40, PH2 / 2 - 40), pressed=False),
            {"type": "Panel", "name": "PageList", "anchor": [0.5, 0.5], "pos": [0, 0], "size": [820, 860], "children": pages},
            small_btn("PreBtn", (-270, -480), T("LevelGuideMenu.PreBtn")),
            text("PageText", "1/5", 44, (200, 70), (0, -480), color=INK),
            small_btn("NextBtn", (270, -480), T("LevelGuideMenu.NextBtn")),
        ]),
    ], closeBtn="CloseBtn2"))

    PW3, PH3 = 940, 1400
    save_layout("LevelConfigMenu", root("LevelConfigMenu", [
        shade(),
        image("Panel", A + f"panel_{PW3}x{PH3}.svg", (PW3, PH3), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH3 / 2 - 10)),
            text("Title", T("common.levelConfig"), 80, (600, 120), (0, PH3 / 2 - 6), color=BROWN),
            button("CloseBtn2", A + "icon_close.svg", (110, 110), (PW3 / 2 - 40, PH3 / 2 - 40), pressed=False),
            scroll("ConfigContainer", (880, 800), (0, 150), spacing=4),
            text("SkillLabel", T("LevelConfigMenu.SkillLabel"), 40, (800, 60), (0, -290), color=INK),
            scroll("SkillConfigContainer", (880, 330), (0, -500), spacing=4),
        ]),
    ], closeBtn="CloseBtn2", colors=[rgba(c) for c in stat_value_colours]))


def write_list_layouts():
    """The level list and the rule panel: built and tested, but no control of the game opens them."""
    PW, PH = 940, 1400
    save_layout("LevelMenu", root("LevelMenu", [
        stretch({"type": "Image", "name": "Bg", "picture": A + "bg_home.svg"}),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, -40), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("Title", T("LevelMenu.Title"), 80, (600, 120), (0, PH / 2 - 6), color=BROWN),
            {"type": "ScrollView", "name": "Container", "anchor": [0.5, 0.5], "pos": [0, -20], "size": [860, 1120], "stack": True,
             "spacing": 8, "paddingTop": 6, "paddingBottom": 6},
        ]),
        button("BackBtn", A + "icon_home.svg", (150, 150), (110, -120), (0, 1), pressed=False),
    ]))
    PW, PH = 900, 980
    save_layout("LevelRuleMenu", root("LevelRuleMenu", [
        shade(),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("TitleText", T("LevelRuleMenu.TitleText"), 76, (600, 120), (0, PH / 2 - 6), color=BROWN),
            text("RuleText", "", 44, (780, 560), (0, 60), align="left", valign="top", lineSpacing=1.3),
            big_btn("StartBtn", "yellow", (420, 140), (0, -360), T("LevelRuleMenu.StartBtn")),
        ]),
    ]))


def write_boss_card():
    """The card of the first boss a player meets (once per data folder): how to hurt it, how it strikes.
    It pauses the fight beneath it until its button is pressed."""
    PW, PH = 900, 980
    save_layout("BossCardMenu", root("BossCardMenu", [
        shade(),
        image("Panel", A + f"panel_{PW}x{PH}.svg", (PW, PH), (0, 0), children=[
            image("TitleRibbon", A + "ribbon_720x150.svg", (720, 150), (0, PH / 2 - 10)),
            text("TitleText", T("BossCardMenu.Title"), 76, (600, 120), (0, PH / 2 - 6), color=BROWN),
            text("BodyText", T("BossCardMenu.Body"), 42, (780, 600), (0, 50), align="left", valign="top", lineSpacing=1.3),
            big_btn("OkBtn", "yellow", (420, 140), (0, -360), T("BossCardMenu.OkBtn")),
        ]),
    ], isPause=True))


GUIDE_PAGES = [
    (T("LevelGuideMenu.PageTitle"), T("LevelGuideMenu.PageBody")),
    (T("LevelGuideMenu.PageTitle2"), T("LevelGuideMenu.PageBody2")),
    (T("LevelGuideMenu.PageTitle3"), T("LevelGuideMenu.PageBody3")),
    (T("LevelGuideMenu.PageTitle4"), T("LevelGuideMenu.PageBody4")),
    (T("common.boss"), T("LevelGuideMenu.PageBody5")),
]


# ---------------------------------------------------------------- row templates (object format)
def write_templates():
    save_template("UiInitSkillItem", {
        "name": "UiInitSkillItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 96), pivot=(0.5, 1)),
                       {"type": "UiInitSkillItem", "fields": {"selectSprite": L + "skill_row_selected.svg",
                                                              "unSelectSprite": L + "skill_row.svg"}}],
        "children": [
            t_image("Btn", rect(**FULL), L + "skill_row.svg", button=True, children=[
                t_image("Mark", rect((0, 0.5), (24, 0), (56, 56), pivot=(0, 0.5)), L + "select_off.svg"),
                t_text("DescText", rect((0, 0.5), (96, 0), (610, 80), pivot=(0, 0.5)), "", 30, INK),
                t_text("RecommendText", rect((1, 0.5), (-18, 0), (142, 70), pivot=(1, 0.5)), "", 28, GREY, align="right"),
            ]),
        ],
    })
    save_template("UiUpgradeSkillItem", {
        "name": "UiUpgradeSkillItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 196), pivot=(0.5, 1)),
                       {"type": "UiUpgradeSkillItem", "fields": {"debuffColor": rgba(DEBUFF), "buffColor": rgba(BUFF),
                                                                 "affordPicture": L + "buy.svg", "poorPicture": L + "buy_poor.svg",
                                                                 "affordColor": rgba("#ffffff"), "poorColor": rgba(POOR)}}],
        "children": [
            t_image("Card", rect(**FULL), L + "offer_row.svg", children=[
                t_image("Img", rect((0, 0.5), (24, 0), (130, 130), pivot=(0, 0.5))),
                t_text("DescText", rect((0, 1), (176, -22), (470, 100), pivot=(0, 1)), "", 34, INK, wrap=True, valign="top",
                       spacing=1.15),
                t_text("BuffText", rect((0, 0), (176, 20), (480, 50), pivot=(0, 0)), "", 30, DEBUFF),
                t_image("LockBtn", rect((1, 1), (-24, -12), (70, 70), pivot=(1, 1)), button=True, color=[1, 1, 1, 0], children=[
                    t_image("LockImg", rect(**FULL), L + "lock_on.svg", active=False),
                    t_image("UnlockImg", rect(**FULL), L + "lock_off.svg"),
                ]),
                t_image("BuyBtn", rect((1, 0.5), (-24, -32), (220, 96), pivot=(1, 0.5)), L + "buy.svg", button=True, children=[
                    t_text("MoneyText", rect(**FULL), T("UiUpgradeSkillItem.MoneyText"), 40, "#ffffff", align="center"),
                ]),
            ]),
        ],
    })
    slot_lines = [("RecoveryText", 115), ("CdText", 60), ("RangeText", 5), ("OtherText", -50)]
    save_template("UiEquipItem", {
        "name": "UiEquipItem",
        "behaviours": [rect((0.5, 0.5), (0, 0), (190, 190)), {"type": "UiEquipItem", "fields": {}}],
        "children": [
            t_image("Btn", rect(**FULL), L + "slot_frame.svg", button=True, children=[
                t_image("EquipLineImg", rect((0.5, 0.5), (0, 0), (190, 190)), L + "slot_line.svg"),
                t_image("EquipImg", rect((0.5, 0.5), (0, 14), (120, 120))),
                t_text("LevelText", rect((0.5, 0), (0, 8), (160, 44), pivot=(0.5, 0)), "Lv1", 34, INK, align="center"),
            ]),
            t_image("ConfigContaienr", rect((0.5, 0), (0, 200), (460, 430), pivot=(0.5, 0)), L + "slot_panel.svg", raycast=True,
                    active=False, children=[
                        t_text("NameText", rect((0.5, 1), (0, -20), (420, 56), pivot=(0.5, 1)), "", 40, INK, align="center"),
                        *[t_text(n, rect((0, 0.5), (28, y), (410, 50), pivot=(0, 0.5)), "", 32, GREY) for n, y in slot_lines],
                        t_image("UpgradeBtn", rect((0.5, 0), (-110, 24), (190, 90), pivot=(0.5, 0)), L + "small_btn.svg", button=True,
                                children=[t_text("UpgradeLabel", rect(**FULL), T("common.upgrade"), 38, "#ffffff", align="center")]),
                        # In the upgrade button's place at the last level: why there is no upgrade.
                        t_text("MaxText", rect((0.5, 0), (-110, 24), (190, 90), pivot=(0.5, 0)), T("UiEquipItem.MaxText"), 34, GREY, align="center"),
                        t_image("RecoveryBtn", rect((0.5, 0), (110, 24), (190, 90), pivot=(0.5, 0)), L + "small_btn.svg", button=True,
                                children=[t_text("RecoveryLabel", rect(**FULL), T("UiEquipItem.RecoveryLabel"), 38, "#ffffff", align="center")]),
                    ]),
        ],
    })
    save_template("UiLevelItem", {
        "name": "UiLevelItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 90), pivot=(0.5, 1)),
                       {"type": "UiLevelItem", "fields": {}}],
        "children": [t_image("Btn", rect(**FULL), L + "skill_row.svg", button=True, children=[
            t_text("LevelText", rect(**FULL), "1", 40, INK, align="center")])],
    })
    save_template("UiLevelConfigItem", {
        "name": "UiLevelConfigItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 46), pivot=(0.5, 1)),
                       {"type": "UiLevelConfigItem", "fields": {}}],
        "children": [t_image("RowBg", rect(**FULL), L + "stat_row.svg", children=[
            t_text("FiledText", rect((0, 0.5), (24, 0), (560, 44), pivot=(0, 0.5)), "", 32, GREY),
            t_text("ValueText", rect((1, 0.5), (-24, 0), (240, 44), pivot=(1, 0.5)), "", 32, INK, align="right")])],
    })
    save_template("UiLevelSkillConfigItem", {
        "name": "UiLevelSkillConfigItem",
        "behaviours": [rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(-20, 46), pivot=(0.5, 1)),
                       {"type": "UiLevelSkillConfigItem", "fields": {}}],
        "children": [t_image("RowBg", rect(**FULL), L + "stat_row.svg", children=[
            t_text("SkillText", rect((0, 0.5), (24, 0), (810, 44), pivot=(0, 0.5)), "", 30, INK)])],
    })


if __name__ == "__main__":
    write_art()
    write_layouts()
    write_list_layouts()
    write_boss_card()
    write_templates()
    print("ok")
