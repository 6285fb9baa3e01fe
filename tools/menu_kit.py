"""The pieces every layout generator builds with: menu nodes (layout format), template nodes (object
format), text colours that must stay readable, SVG and JSON writing, and the UI scene's menu list.
The generators in tools/ import it; positions are canvas units (1080 x 1920), y up."""
import json
import os
import re

from gen_root import ROOT

MENUS = os.path.join(ROOT, "assets/menus")
TEMPLATES = os.path.join(ROOT, "assets/templates")
TEXT_TABLE = os.path.join(ROOT, "assets/text/zh.json")
A = "Assets/Art/menus/"
INK = "#1d5f8a"
PRESSED_TINT = [0.85, 0.85, 0.85, 1]
# Labels are dark on the light button faces (at least 4.5:1 on every part of the face).
LABEL_ON = {"yellow": "#5a3608", "blue": "#0b2e55", "green": "#114a1c", "orange": "#5a1f05"}
# A menu keeps its buttons and texts inside the safe area of a tall phone; these full-screen layers
# (backgrounds, shades, the home balls that fly over the whole screen) stay outside it.
FULL_SCREEN = {"Bg", "Shade", "PropEffectBg", "BallLayer"}

# The UI scene: every layout under one canvas, in drawing order (later ones lie over earlier ones:
# pop-ups over full menus, the alert line over everything). The leaderboard lies under the loading
# screen (which covers it until its rows are in); the update notice, the platform's own screens, the
# reward offer, the share dialog and the advertisement lie over it.
UI_SCENE = ["GameUi", "LevelUi", "HomeMenu", "GameModeMenu", "GameOverMenu", "LeisureMenu", "LeisureGameOverMenu",
            "LevelInitMenu", "LevelRewardMenu", "LevelGameOverMenu", "LevelMenu", "SettingsMenu", "LevelGuideMenu",
            "LevelConfigMenu", "LevelRuleMenu", "BossCardMenu", "OtherMsgMenu", "StoryMenu", "UnlockStoryMenu", "StoryPrefaceMenu",
            "StoryDialogueMenu", "DuckMsgMenu", "RankingMenu", "ShopMenu", "FreeFishMenu", "FishRewardMenu", "PrivacyMenu",
            "LoadingMenu", "UpdateGameMenu", "PlatformLoginMenu", "AgeGateMenu", "AchievementPageMenu", "AdvPopupMenu",
            "ShareDialogMenu", "AdPhaseMenu", "Alert"]


# ---------------------------------------------------------------- texts
class Key(str):
    """A text of the table: its Chinese text to the generator (to measure, to check), its key in what is
    written (a layout's "textKey")."""

    def __new__(cls, key, text):
        s = super().__new__(cls, text)
        s.key = key
        return s


def _unique_pairs(pairs):
    texts = {}
    for k, v in pairs:
        if k in texts:
            raise SystemExit(f"{TEXT_TABLE}: key {k!r} is given twice")
        texts[k] = v
    return texts


with open(TEXT_TABLE, encoding="utf-8") as _f:
    TEXTS = json.load(_f, object_pairs_hook=_unique_pairs)


def T(key):
    """The table's text of `key` (assets/text/zh.json, where the player-facing texts are written)."""
    if key not in TEXTS:
        raise SystemExit(f"{TEXT_TABLE}: no text {key!r}")
    return Key(key, TEXTS[key])


def table_of(language):
    """Another language's texts by key (assets/text/<language>.json), for what a generator draws into a
    picture of that language; a key it lacks stops the generator."""
    path = os.path.join(ROOT, f"assets/text/{language}.json")
    with open(path, encoding="utf-8") as f:
        texts = json.load(f, object_pairs_hook=_unique_pairs)

    def text_of(key):
        if key not in texts:
            raise SystemExit(f"{path}: no text {key!r}")
        return texts[key]
    return text_of


_CJK = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")


def keyed(value, where="?"):
    """`value` with every table text of a "text" field written as "textKey"; a Chinese text that is not
    from the table stops the generator (it would be a text no translation can reach)."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if k == "text" and isinstance(v, Key):
                out["textKey"] = v.key
            elif k == "text" and isinstance(v, str) and _CJK.search(v):
                raise SystemExit(f"{where}: text {v!r} is not from the text table (use T(key))")
            else:
                out[k] = keyed(v, where)
        return out
    if isinstance(value, list):
        return [keyed(v, where) for v in value]
    return value


# ---------------------------------------------------------------- files
def write_json(path, value, indent=1):
    with open(path, "w") as f:
        json.dump(keyed(value, path), f, ensure_ascii=False, indent=indent)
        f.write("\n")


def save_layout(name, node):
    write_json(os.path.join(MENUS, name + ".json"), node)


def save_template(name, tree):
    write_json(os.path.join(TEMPLATES, name + ".json"), tree)


def save_ui_scene():
    write_json(os.path.join(MENUS, "UiScene.json"), {"layouts": UI_SCENE})


def write_svg(folder, name, w, h, body, defs=None):
    """A picture drawn at the size its widget shows; `defs` (when given) goes in its own element."""
    os.makedirs(folder, exist_ok=True)
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
    with open(os.path.join(folder, name), "w") as f:
        f.write(head + (f"<defs>{defs}</defs>" if defs is not None else "") + f"{body}</svg>\n")


# ---------------------------------------------------------------- colours
def luminance(hex_colour):
    h = hex_colour.lstrip("#")
    channels = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    lin = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def require_readable(pairs):
    """Every (text colour, ground) pair reads at 4.5:1 or better; nothing is written that players cannot read."""
    for fg, bg in pairs:
        assert contrast(fg, bg) >= 4.5, (fg, bg, contrast(fg, bg))


def rgba(hex_colour, alpha=1, digits=4):
    """A colour as behaviour fields take it: [r, g, b, a] in 0..1."""
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, digits) for i in (0, 2, 4)] + [alpha]


def label_colour(pic):
    """The label colour for a button face named like btn_<colour>_<w>x<h>; white on anything else."""
    return next((c for name, c in LABEL_ON.items() if f"_{name}_" in (pic or "")), "#ffffff")


# ---------------------------------------------------------------- layout format (menus)
def root(name, children, behaviour=None, **fields):
    """A full-screen layout. `behaviour` names the behaviour type that runs it (the menu class), made
    with `fields` when the UI scene is assembled. Its buttons and texts go into a SafeArea panel (clear
    of a tall phone's notch and home bar); only the FULL_SCREEN layers cover the whole screen."""
    outside = [c for c in children if c.get("name") in FULL_SCREEN]
    inside = [c for c in children if c.get("name") not in FULL_SCREEN]
    for c in outside:
        if c.get("name") == "Bg": c["cover"] = True  # keeps its proportions on any screen
    safe = {"type": "Panel", "name": "SafeArea", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": inside,
            "behaviours": [{"type": "SafeArea", "fields": {}}]}
    n = {"type": "Panel", "name": name, "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": outside + [safe]}
    if behaviour: n["behaviours"] = [{"type": behaviour, "fields": fields}]
    return n


def menu_root(name, children, **fields):
    """A menu run by the class of its own name, hidden at start and not pausing a game unless `fields` say so."""
    return root(name, children, name, **{"show": False, "isPause": False, **fields})


def with_behaviour(node, behaviour, **fields):
    node.setdefault("behaviours", []).append({"type": behaviour, "fields": fields})
    return node


def stretch(node, inset=(0, 0), pos=None):
    """Fills its parent less `inset`; `pos` shifts it."""
    node.pop("anchor", None)
    node.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": list(inset)})
    if pos is not None: node["pos"] = list(pos)
    else: node.pop("pos", None)
    return node


def panel(name, children, pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), **kw):
    n = {"type": "Panel", "name": name, "anchor": list(anchor), "pos": list(pos), "size": list(size), "children": children}
    n.update(kw)
    return n


def text(name, t, size, box, pos, anchor=(0.5, 0.5), color=INK, **kw):
    n = {"type": "Text", "name": name, "anchor": list(anchor), "pos": list(pos), "size": list(box), "text": t, "fontSize": size,
         "color": color}
    n.update(kw)
    return n


def image(name, pic, box, pos, anchor=(0.5, 0.5), **kw):
    n = {"type": "Image", "name": name, "anchor": list(anchor), "pos": list(pos), "size": list(box)}
    if pic: n["picture"] = pic
    n.update(kw)
    return n


def face_picture(pic):
    """A button face by its name in the menus' art (btn_green_560x170) or by its full path."""
    return pic if pic.endswith(".svg") else A + pic + ".svg"


def button(name, pic, box, pos, anchor=(0.5, 0.5), label=None, size=60, color=None, children=None, pressed=True, **kw):
    """A button on face `pic` (none: the caller gives its look in `kw`); pressed, it shows the face's
    _pressed picture, or a grey tint with `pressed=False`. The label is `color`, else dark on the face."""
    n = {"type": "Button", "name": name, "anchor": list(anchor), "pos": list(pos), "size": list(box)}
    if pic:
        n["picture"] = face_picture(pic)
        if pressed: n["pressedPicture"] = n["picture"].replace(".svg", "_pressed.svg")
        else: n["pressedColor"] = PRESSED_TINT
    if label is not None:
        n.update({"text": label, "fontSize": size, "textColor": color or label_colour(pic)})
    if children: n["children"] = children
    n.update(kw)
    return n


def shade(alpha=0.55):
    return stretch({"type": "Image", "name": "Shade", "color": [0.03, 0.14, 0.24, alpha]})


# ---------------------------------------------------------------- object format (templates)
def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_min=None, anchor_max=None, pivot=None):
    fields = {"size": list(size), "pos": list(pos)}
    if anchor_min is not None:
        fields["anchorMin"], fields["anchorMax"] = list(anchor_min), list(anchor_max)
    else:
        fields["anchor"] = list(anchor)
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "UiRect", "fields": fields}


FULL = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def node(name, behaviours, children=None, active=True):
    n = {"name": name, "behaviours": behaviours}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def t_image(name, r, picture=None, color=None, raycast=False, children=None, aspect=False, button=False, active=True):
    """An image object; with `button` it takes touches, tints when pressed and clicks."""
    fields = {"raycast": raycast or button}
    if picture:
        fields["picture"] = picture
    if color:
        fields["color"] = color
    if aspect:
        fields["preserveAspect"] = True
    behaviours = [r, {"type": "UiImage", "fields": fields}]
    if button:
        behaviours += [{"type": "UiButton", "fields": {"pressedColor": PRESSED_TINT}}, {"type": "BtnClickAudio"}]
    return node(name, behaviours, children, active)


def t_text(name, r, value, size, color, align="left", valign="middle", wrap=False, spacing=1.0, active=True):
    """A text object; `spacing=None` leaves the line spacing to the text's default."""
    fields = {"text": value, "fontSize": size, "color": color, "align": align, "valign": valign, "wrap": wrap}
    if spacing is not None:
        fields["lineSpacing"] = spacing
    return node(name, [r, {"type": "UiText", "fields": fields}], active=active)
