#!/usr/bin/env python3
"""Writes the lobby scene (assets/scenes/Lobby.json) and its skin-strip element prefab.

The lobby is laid out on a portrait phone's canvas (720 x 1280 units, scaled to fit whole on any
screen, so it stays right in landscape): the rank at the top, the player's hole on a street in
the middle (drawn in 3D behind the canvas), the skin strip and the mode menu above the play
button at the bottom. Run it after changing the layout and commit its output.
"""
import json
from pathlib import Path

from common import obj
from props import BUILDINGS, KINDS, LOOKS, person

ASSETS = Path(__file__).resolve().parents[2] / "assets"
WHITE = [1, 1, 1, 1]
DARK = [0.08, 0.09, 0.12, 0.82]
PAGE = 220  # canvas units: one skin of the strip


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def image(color=WHITE, sprite="", **kw):
    c = {"type": "Image", "color": color, "sprite": sprite}
    c.update(kw)
    return c


def text(t, size=36, color=WHITE, bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color,
            "fontStyle": "Bold" if bold else "Normal", "alignment": align, "raycastTarget": False}


def button(action, target="@lobby", sound=None):
    """A button; `sound` names its click sound when it is not the plain click."""
    b = {"type": "Button", "onClickTarget": target, "onClickAction": action}
    if sound:
        b["clickSound"] = sound
    return b


def label(name, t, size=36, color=WHITE, bold=True, rect_size=(300, 60), pos=(0, 0), **kw):
    return obj(name, [rect(pos=pos, size=rect_size), text(t, size, color, bold)], **kw)


# The street runs across the view behind the hole (along x); the camera looks along +z.
NEAR_KERB, FAR_KERB = 10.5, 20.5  # z of the road's edges
PAVEMENT = 4.5  # width of each pavement
WALKS = [NEAR_KERB - PAVEMENT / 2, FAR_KERB + PAVEMENT / 2]  # z of the pedestrians' paths
LANES = [NEAR_KERB + 2.5, FAR_KERB - 2.5]  # z of the eastbound and westbound lanes
WALK_HALF, DRIVE_HALF = 12, 40  # half lengths of the straight paths along x
BACK = FAR_KERB + PAVEMENT + 7  # z of the houses' middles
# The houses across the street, turned to face it: kind, colour, x, z. The first four have a
# door that people come out of and go into.
HOUSES = [("house10", 0, -15, BACK), ("house12", 2, -3, BACK + 1), ("house9", 3, 9, BACK),
          ("house11", 1, 20, BACK + 0.5), ("house13", 0, -28, BACK + 2),
          ("house10", 2, 32, BACK)]
DOORS = [(x, z - BUILDINGS[int(kind[5:])][1] / 2 - 0.3) for kind, _, x, z in HOUSES[:4]]


def scenery(name, kind, variant, x, z, turn):
    """One of the city's models, as it looks in the city but only to be looked at: in the
    lobby nothing is swallowed or pushed, so it carries no body or collider for the physics to
    keep account of."""
    model, colours = KINDS[kind][0], KINDS[kind][5]
    return obj(name, position=[x, 0, z], rotation=[0, turn, 0],
               children=model(colours[variant % len(colours)]))


def street():
    """The lobby's street behind the hole: a plaza in front, a road between pavements, lawns
    with houses, trees and lamps beyond, all seen from above and behind."""
    def strip(name, z0, z1, color, h=1.0, half=DRIVE_HALF + 20):
        return obj(name, position=[0, -h / 2, (z0 + z1) / 2], components=[
            {"type": "MeshRenderer", "mesh": "Box", "size": [2 * half, h, z1 - z0],
             "color": color, "cutByOpenings": True}])
    paving = [0.78, 0.77, 0.74, 1]
    parts = [
        strip("Plaza", -40, NEAR_KERB - PAVEMENT, [0.7, 0.72, 0.66, 1]),
        strip("PavementNear", NEAR_KERB - PAVEMENT, NEAR_KERB, paving, 1.1),
        strip("Road", NEAR_KERB, FAR_KERB, [0.33, 0.34, 0.37, 1]),
        strip("PavementFar", FAR_KERB, FAR_KERB + PAVEMENT, paving, 1.1),
        strip("Lawn", FAR_KERB + PAVEMENT, 120, [0.56, 0.7, 0.45, 1]),
    ]
    middle = (NEAR_KERB + FAR_KERB) / 2
    for i, x in enumerate(range(-60, 61, 8)):
        parts.append(obj(f"Line{i}", position=[x, 0.01, middle], components=[
            {"type": "MeshRenderer", "mesh": "Box", "size": [3.5, 0.02, 0.35],
             "color": [0.95, 0.9, 0.6, 1]}]))
    for i, (kind, v, x, z) in enumerate(HOUSES):
        parts.append(scenery(f"House{i}", kind, v, x, z, 180))
    for i, (kind, v, x, z, turn) in enumerate([
            ("tree", 0, -22, FAR_KERB + PAVEMENT + 1.5, 0), ("tree", 1, 3, FAR_KERB + 3, 0),
            ("tree", 2, 15, FAR_KERB + PAVEMENT + 1.5, 0), ("tree", 1, -11, 1, 0),
            ("tree", 0, 12, -1, 0), ("lamp", 0, -7, NEAR_KERB - 0.6, 0),
            ("lamp", 0, 8, NEAR_KERB - 0.6, 0), ("lamp", 0, -9, FAR_KERB + 0.6, 180),
            ("bench", 0, -6.5, NEAR_KERB - PAVEMENT - 1.2, 180),
            ("bench", 1, 6.5, NEAR_KERB - PAVEMENT - 1.2, 180)]):
        parts.append(scenery(f"{kind.title()}{i}", kind, v, x, z, turn))
    return obj("Street", children=parts)


def street_traffic():
    """The pooled pedestrians and cars of the street and the paths they take. People come out
    of one house, walk the far pavement and go into another, or stroll along the near pavement;
    cars drive both lanes from well outside the view."""
    def path(name, points):
        return obj(name, id=name.lower(), components=[
            {"type": "SplinePath", "points": [round(v, 3) for p in points for v in p]}])
    y, walk = 0.05, WALKS[1]
    def door_to_door(a, b):
        (xa, za), (xb, zb) = DOORS[a], DOORS[b]
        return [(xa, y, za), (xa, y, walk), (xb, y, walk), (xb, y, zb)]
    walks = [path(f"Walk{a}{b}", door_to_door(a, b)) for a, b in [(1, 2), (2, 1), (0, 1), (3, 2)]]
    walks += [path("StrollEast", [(-WALK_HALF, y, WALKS[0]), (WALK_HALF, y, WALKS[0])]),
              path("StrollWest", [(WALK_HALF, y, WALKS[0]), (-WALK_HALF, y, WALKS[0])])]
    drives = [path("DriveEast", [(-DRIVE_HALF, 0, LANES[0]), (DRIVE_HALF, 0, LANES[0])]),
              path("DriveWest", [(DRIVE_HALF, 0, LANES[1]), (-DRIVE_HALF, 0, LANES[1])])]
    pools = [
        obj("WalkingCharacterPool", id="walkerpool", components=[
            {"type": "ObjectPool", "m_prefab": "prefabs/traffic/pedestrian.json",
             "reallocationSize": 6}]),
        obj("MovingCarPool", id="carpool", components=[
            {"type": "ObjectPool", "m_prefab": "prefabs/traffic/moving_car.json",
             "reallocationSize": 4}]),
    ]
    return obj("Traffic", components=[{"type": "LobbyMovables", "references": {
        "walkingCharacterPool": "@walkerpool", "movingCarPool": "@carpool",
        "characterSplines": ["@" + w["id"] for w in walks],
        "carSplines": ["@" + d["id"] for d in drives]}}],
        children=[obj("WalkPaths", children=walks), obj("DrivePaths", children=drives)] + pools)


BYSTANDER_CLIPS = ["animations/idle.json", "animations/wave.json"]


def bystander():
    """A figure standing about: one of four looks and one of the standing clips, drawn when
    the lobby starts."""
    looks = [person(i, shirt, trousers, i == 0) for i, (shirt, trousers) in enumerate(LOOKS)]
    return obj("Bystander", components=[
        {"type": "RandomSkinCharacter", "references": {
            "skins": [f"@look{i}" for i in range(len(looks))]}},
        {"type": "RandomAnimationCharacter", "references": {
            "animations": BYSTANDER_CLIPS, "animator": "@figure"}}], children=[
        obj("Figure", id="figure", components=[
            {"type": "AnimationPlayer", "controller": BYSTANDER_CLIPS[0]}], children=looks)])


def bystanders():
    return obj("Bystanders", children=[
        obj("Bystander0", prefab="prefabs/bystander.json", position=[-4.4, 0, 5.0],
            rotation=[0, 205, 0]),
        obj("Bystander1", prefab="prefabs/bystander.json", position=[4.3, 0, 2.6],
            rotation=[0, 150, 0])])


def lobby_hole():
    """The player's hole, wearing the profile's skin on its rim."""
    return obj("PlayerHole", id="playerhole", position=[0, 0, 3], children=[
        obj("Opening", id="opening", scale=[4, 1, 4],
            components=[{"type": "GroundOpening", "radius": 0.5, "depth": 10.0}]),
        obj("Skin", id="holeskin", components=[{"type": "SpriteRenderer", "sprite": ""}]),
    ], components=[{"type": "HoleRim", "references": {"skin": "@holeskin",
                                                      "opening": "@opening"}}])


def rank_widget():
    bar = obj("XpBar", id="xpbar", components=[
        rect(size=(340, 30)), image([1, 1, 1, 1], imageType="Filled", fillMethod="Horizontal",
                                    fillAmount=0, cornerRadius=15)])
    popup = obj("RankUp", id="rankup", children=[
        obj("Fade", id="rankfade", components=[
            rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0.7])]),
        obj("Popup", id="rankpopup", components=[rect(size=(520, 560)), image(DARK,
                                                                             cornerRadius=30)],
            children=[
                label("Title", "RANK UP!", 52, [1, 0.85, 0.3, 1], pos=(0, 200)),
                obj("OldMedal", id="oldmedal", components=[rect(pos=(0, 20), size=(220, 220)),
                                                           image()]),
                obj("NewMedal", id="newmedal", components=[rect(pos=(0, 20), size=(220, 220)),
                                                           image()]),
                obj("Ok", id="rankok", components=[
                    rect(pos=(0, -200), size=(240, 90)), image([0.3, 0.75, 0.35, 1],
                                                               cornerRadius=24),
                    button("CALLBACK_BUTTON_HideRankUp", "@rank")],
                    children=[label("Label", "OK", 40)]),
            ]),
    ])
    return obj("Rank", id="rank", components=[
        rect((0.5, 1), pos=(0, -120), size=(560, 150)), image(DARK, cornerRadius=28),
        {"type": "UIPlayerRank", "references": {
            "medalImage": "@medal", "xpBar": "@xpbar", "xpText": "@xptext",
            "rankUpObject": "@rankup", "rankUpPopup": "@rankpopup", "fadeImage": "@rankfade",
            "rankUpMedal": "@oldmedal", "rankUpNextMedal": "@newmedal",
            "rankUpButton": "@rankok"}}], children=[
        obj("Medal", id="medal", components=[rect(pos=(-200, 0), size=(130, 130)), image()]),
        obj("BarBack", components=[rect(pos=(60, -10), size=(340, 30)),
                                   image([0.2, 0.2, 0.25, 1], cornerRadius=15)],
            children=[bar]),
        obj("XpText", id="xptext", components=[rect(pos=(60, 35), size=(340, 40)),
                                               text("", 30, WHITE, True)]),
    ]), popup


# The cards as the lobby shows them until a feature switch builds the menu: the play button's
# mode (BattleRoyale) first, as the classic one.
AUTHORED_CARDS = [("BattleRoyale", "TXT_GM_CLASSIC", "TXT_GM_BATTLE_DESC"),
                  ("Timer", "TXT_GM_TIMER", "TXT_GM_TIMER_DESC"),
                  ("SpeedRun", "TXT_GM_SOLORUN", "TXT_GM_SOLORUN_DESC"),
                  ("Multiplayer", "TXT_GM_MULTI", "TXT_GM_MULTI_DESC")]


def mode_menu():
    cards = []
    for i, (mode, title, desc) in enumerate(AUTHORED_CARDS):
        cards.append(obj(f"Card{i}", id=f"card{i}", components=[
            rect((0, 0.5), pos=(20 + i * 300, 0), size=(280, 300), pivot=(0, 0.5)),
            image([0, 0, 0, 1], cornerRadius=24),
            {"type": "UIGameModeSlot", "icon": f"@cardicon{i}", "background": f"@card{i}",
             "titleText": f"@cardtitle{i}", "descText": f"@carddesc{i}", "tick": f"@cardtick{i}",
             "mode": mode, "titleKey": title, "descKey": desc},
            button("CALLBACK_BUTTON_OnClick", f"@card{i}", "ui_card")], children=[
            obj("Icon", id=f"cardicon{i}", components=[rect(pos=(0, 80), size=(90, 90)),
                                                       image(sprite="Circle")]),
            obj("Title", id=f"cardtitle{i}", components=[rect(pos=(0, -10), size=(260, 50)),
                                                         text("", 34, WHITE, True)]),
            obj("Desc", id=f"carddesc{i}", components=[rect(pos=(0, -90), size=(250, 110)),
                                                       {**text("", 22), "wrap": True}]),
            obj("Tick", id=f"cardtick{i}", active=False,
                components=[rect(pos=(110, 120), size=(40, 40)), image(sprite="Circle")]),
        ]))
    opened = obj("ModeMenuOpen", id="modemenuopen", active=False, components=[
        rect((0.5, 0), pos=(0, 560), size=(700, 420)), image(DARK, cornerRadius=30)], children=[
        obj("Viewport", id="modeviewport", components=[
            rect((0, 0), anchor_max=(1, 1), pos=(0, -20), size=(-20, -80)),
            {"type": "RectMask2D"}, image([0, 0, 0, 0.01])], children=[
            obj("Cards", id="modecards", components=[
                rect((0, 0.5), size=(1220, 300), pivot=(0, 0.5))], children=cards)]),
        obj("Close", components=[rect((1, 1), pos=(-40, -40), size=(64, 64)),
                                 image([0.8, 0.25, 0.25, 1], "Circle"),
                                 button("CALLBACK_BUTTON_CloseGameModeMenu")],
            children=[label("X", "X", 34, rect_size=(64, 64))]),
    ])
    opened["components"].append({"type": "ScrollRect", "content": "@modecards",
                                 "viewport": "@modeviewport", "horizontal": True,
                                 "vertical": False})
    compact = obj("ModeMenu", id="modemenu", components=[
        # Where closing the menu brings it back to on any screen but a very tall one.
        rect((0.5, 0), pos=(278.5, 23), size=(110, 110), pivot=(0.5, 0)),
        image([0.15, 0.16, 0.2, 0.9], "Circle"),
        button("CALLBACK_BUTTON_OpenGameModeMenu")], children=[
        label("Label", "MODES", 22, rect_size=(110, 40))])
    return opened, compact


def skin_strip():
    return obj("SkinList", id="skinlist", components=[
        rect((0.5, 0), pos=(0, 600), size=(720, 380)), image(DARK, cornerRadius=30),
        # The strip's neighbours show as far as its panel reaches, not across a wide screen.
        {"type": "RectMask2D"},
        {"type": "UISkinList", "references": {"skinPrefab": "prefabs/skin_element.json",
                                              "content": "@skincontent", "snap": "@skinscroll"}}],
        children=[
        obj("Scroll", id="skinscroll", components=[
            rect(pos=(0, 40), size=(PAGE, 260)), image([1, 1, 1, 0.01]),
            {"type": "ScrollRect", "content": "@skincontent", "viewport": "@skinscroll",
             "horizontal": True, "vertical": False},
            {"type": "HorizontalScrollSnap", "transitionSeconds": 0.25}], children=[
            obj("Content", id="skincontent", components=[
                rect((0, 0.5), size=(PAGE, 260), pivot=(0, 0.5))])]),
        obj("Select", id="selectskin", components=[
            rect(pos=(0, -140), size=(260, 80)), image([0.3, 0.75, 0.35, 1], cornerRadius=24),
            button("CALLBACK_BUTTON_SelectSkin")], children=[label("Label", "SELECT", 34)]),
        obj("Close", id="closeskins", components=[
            rect((1, 1), pos=(-44, -44), size=(64, 64)), image([0.8, 0.25, 0.25, 1], "Circle"),
            button("CALLBACK_BUTTON_HideSkinList")],
            children=[label("X", "X", 34, rect_size=(64, 64))]),
    ])


def skin_element():
    return obj("SkinElement", components=[
        rect((0, 0.5), size=(PAGE, 260), pivot=(0, 0.5)),
        {"type": "UISkinListElement", "references": {
            "circleImage": "@circle", "selectedObject": "@selected", "rectTransform": "@self",
            "containerTransform": "@self"}}], id="self", children=[
        obj("Selected", id="selected", active=False, components=[
            rect(size=(210, 210)), image([1, 0.85, 0.3, 1], "Circle")]),
        obj("Circle", id="circle", components=[rect(size=(190, 190)), image()], children=[
            obj("Lock", components=[rect(pos=(60, -60), size=(70, 70)),
                                    image([0.1, 0.1, 0.12, 0.9], "Circle")],
                children=[label("Video", "AD", 26, rect_size=(70, 70))])]),
    ])


# The lobby's own labels and the phrases they show, so that they follow the language.
LOBBY_PHRASES = {
    "PLAY": "TXT_LOBBY_PLAY", "SKINS": "TXT_LOBBY_SKINS", "MODES": "TXT_LOBBY_MODES",
    "SELECT": "TXT_LOBBY_SELECT", "START BIGGER?": "TXT_LOBBY_BIGGER_START",
    "WATCH": "TXT_LOBBY_WATCH", "NO": "TXT_LOBBY_NO", "RANK UP!": "TXT_LOBBY_RANK_UP",
    "OK": "TXT_LOBBY_OK", "AD": "TXT_LOBBY_AD",
}


def localize_labels(node):
    """Gives every label whose text is one of LOBBY_PHRASES the phrase to show instead."""
    comps = node.get("components", [])
    for c in comps:
        if c.get("type") == "Text" and c.get("text") in LOBBY_PHRASES:
            comps.append({"type": "LocalizedLabel", "phrase": LOBBY_PHRASES[c["text"]]})
            break
    for child in node.get("children", []):
        localize_labels(child)


def phrase_label(name, phrase, size=34, pos=(0, 0), rect_size=(300, 60), align="MiddleCenter",
                 bold=True):
    return obj(name, [rect(pos=pos, size=rect_size), text(phrase, size, WHITE, bold, align),
                      {"type": "LocalizedLabel", "phrase": phrase}])


def settings_button():
    """The gear in the lobby's top right corner that opens the settings."""
    metal = [0.85, 0.87, 0.9, 1]
    teeth = [obj(f"Tooth{i}", rotation=[0, 0, i * 45], components=[
        rect(size=(12, 54)), image(metal, cornerRadius=3)]) for i in range(4)]
    return obj("SettingsButton", id="settingsbutton", components=[
        rect((1, 1), pos=(-50, -48), size=(72, 72)), image([0.15, 0.16, 0.2, 0.9], "Circle"),
        button("CALLBACK_BUTTON_OpenSettings", "@settings")], children=teeth + [
        obj("Gear", components=[rect(size=(40, 40)), image(metal, "Circle")], children=[
            obj("Hub", components=[rect(size=(16, 16)), image([0.15, 0.16, 0.2, 1], "Circle")])])])


def sound_page_button():
    """A note in the settings' top right corner that turns to the sound page; the game shows it
    when its sound settings are switched on."""
    ink = [0.85, 0.87, 0.9, 1]
    return obj("SoundButton", id="soundbutton", active=False, components=[
        rect(pos=(245, 355), size=(76, 76)), image([0.3, 0.32, 0.38, 1], "Circle"),
        button("CALLBACK_BUTTON_OpenSound", "@settingspanel")], children=[
        obj("Head", components=[rect(pos=(-7, -13), size=(24, 20)), image(ink, "Circle")]),
        obj("Stem", components=[rect(pos=(4, 4), size=(5, 38)), image(ink)]),
        obj("Flag", rotation=[0, 0, -30], components=[rect(pos=(11, 19), size=(16, 6)),
                                                      image(ink)]),
    ])


def settings_panel():
    """The settings over the lobby: one row per setting, the value on the button that changes
    it (the name's button starts typing a new one), and a close button; a dim backdrop takes
    the presses meant for the lobby behind."""
    grey = [0.3, 0.32, 0.38, 1]

    def row(name, phrase, y, control):
        return obj(name, components=[rect(pos=(0, y), size=(560, 90))], children=[
            phrase_label("Label", phrase, 32, pos=(-140, 0), rect_size=(260, 80),
                         align="MiddleLeft"), control])

    def target(action):
        # The sound page's own controls belong to its component, on the panel.
        sound = ("MusicVolume", "EffectsVolume", "ToggleShake")
        return "@settingspanel" if any(a in action for a in sound) else "@settings"

    def value_button(name, action, value_id):
        return obj(name, id=name.lower(), components=[
            rect(pos=(140, 0), size=(250, 80)), image(grey, cornerRadius=20),
            button(action, target(action), "ui_toggle")], children=[
            obj(name.replace("Button", "Value"), id=value_id, components=[
                rect(size=(240, 70)), text("", 32, WHITE, True)])])

    def step_button(name, action, x, sign):
        return obj(name, id=name.lower(), components=[
            rect(pos=(x, 0), size=(70, 70)), image(grey, "Circle"),
            button(action, target(action))],
            children=[label("Sign", sign, 40, rect_size=(70, 70))])

    def stepper(name, action, value_id, fill):
        """A level in tenths: - and + either side of its value over a bar."""
        low = name.lower()
        return obj(name, components=[rect(pos=(140, 0), size=(250, 80))], children=[
            step_button(f"{name}Down", f"CALLBACK_BUTTON_{action}Down", -90, "-"),
            obj(f"{name}Value", id=value_id, components=[rect(pos=(0, 14), size=(110, 40)),
                                                         text("", 28, WHITE, True)]),
            obj(f"{name}BarBack", components=[rect(pos=(0, -18), size=(100, 14)),
                                              image([0.2, 0.2, 0.25, 1], cornerRadius=7)],
                children=[obj(f"{name}Bar", id=f"{low}bar", components=[
                    rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                    image([0.3, 0.75, 0.35, 1], imageType="Filled", fillMethod="Horizontal",
                          fillAmount=fill, cornerRadius=7)])]),
            step_button(f"{name}Up", f"CALLBACK_BUTTON_{action}Up", 90, "+"),
        ])

    volume = stepper("Volume", "Volume", "volumevalue", 0.8)
    name = obj("NameButton", id="namebutton", components=[
        rect(pos=(140, 0), size=(250, 80)), image([0.12, 0.13, 0.16, 1], cornerRadius=20),
        button("CALLBACK_BUTTON_EditName", "@settings"),
        {"type": "TextField", "label": "@namevalue", "maxCharacters": 16}], children=[
        obj("NameValue", id="namevalue", components=[
            rect(size=(240, 70)), text("", 26, WHITE, True)])])
    box = obj("Box", id="settingsbox", components=[rect(size=(620, 870)),
                                                   image(DARK, cornerRadius=30)], children=[
        phrase_label("SettingsTitle", "TXT_SETTINGS_TITLE", 50, pos=(0, 355),
                     rect_size=(560, 80)),
        row("Name", "TXT_SETTINGS_NAME", 235, name),
        row("Language", "TXT_SETTINGS_LANGUAGE", 125,
            value_button("LanguageButton", "CALLBACK_BUTTON_NextLanguage", "languagevalue")),
        row("Vibration", "TXT_SETTINGS_VIBRATION", 15,
            value_button("VibrationButton", "CALLBACK_BUTTON_ToggleVibration", "vibrationvalue")),
        row("Sound", "TXT_SETTINGS_VOLUME", -95, volume),
        row("WindowMode", "TXT_SETTINGS_WINDOW_MODE", -205,
            value_button("WindowModeButton", "CALLBACK_BUTTON_ToggleWindowMode",
                         "windowmodevalue")),
        obj("Close", id="closesettings", components=[
            rect(pos=(0, -345), size=(280, 90)), image([0.3, 0.75, 0.35, 1], cornerRadius=24),
            button("CALLBACK_BUTTON_CloseSettings", "@settings")], children=[
            phrase_label("Label", "TXT_SETTINGS_CLOSE", 36, rect_size=(280, 90))]),
        sound_page_button(),
    ])
    sound = obj("SoundBox", id="soundbox", active=False, components=[
        rect(size=(620, 870)), image(DARK, cornerRadius=30)], children=[
        phrase_label("SoundTitle", "TXT_SETTINGS_SOUND_TITLE", 50, pos=(0, 355),
                     rect_size=(560, 80)),
        row("Music", "TXT_SETTINGS_MUSIC", 180,
            stepper("Music", "MusicVolume", "musicvalue", 0.7)),
        row("Effects", "TXT_SETTINGS_EFFECTS", 70,
            stepper("Effects", "EffectsVolume", "effectsvalue", 1.0)),
        row("Shake", "TXT_SETTINGS_SHAKE", -40,
            value_button("ShakeButton", "CALLBACK_BUTTON_ToggleShake", "shakevalue")),
        obj("SoundBack", id="soundback", components=[
            rect(pos=(0, -345), size=(280, 90)), image([0.3, 0.75, 0.35, 1], cornerRadius=24),
            button("CALLBACK_BUTTON_CloseSound", "@settingspanel")], children=[
            phrase_label("Label", "TXT_SETTINGS_BACK", 36, rect_size=(280, 90))]),
    ])
    panel = obj("SettingsPanel", id="settingspanel", active=False, components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0.6]),
        {"type": "UISoundSettings", "references": {
            "mainBox": "@settingsbox", "soundBox": "@soundbox", "openButton": "@soundbutton",
            "firstButton": "@musicdown", "musicValue": "@musicvalue", "musicBar": "@musicbar",
            "effectsValue": "@effectsvalue", "effectsBar": "@effectsbar",
            "shakeValue": "@shakevalue"}}], children=[box, sound])
    return obj("Settings", id="settings", components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
        {"type": "UISettingsPanel", "references": {
            "panel": "@settingspanel", "lobbyButtons": "@mainmenu",
            "openButton": "@settingsbutton", "firstButton": "@languagebutton",
            "languageValue": "@languagevalue", "vibrationValue": "@vibrationvalue",
            "volumeValue": "@volumevalue", "volumeBar": "@volumebar",
            "windowModeValue": "@windowmodevalue", "nameField": "@namebutton",
            "nameValue": "@namevalue"}}], children=[panel])


def quit_question():
    """The question Escape asks in the lobby before the game is left: quit or stay, over a dim
    backdrop that takes the presses meant for the lobby behind."""
    def answer(name, phrase, action, x, color):
        return obj(name, id=name.lower(), components=[
            rect(pos=(x, -60), size=(220, 90)), image(color, cornerRadius=24),
            button(action, "@quitquestion")], children=[
            phrase_label("Label", phrase, 36, rect_size=(220, 90))])

    box = obj("Box", components=[rect(size=(560, 320)), image(DARK, cornerRadius=30)], children=[
        phrase_label("QuitTitle", "TXT_QUIT_QUESTION", 46, pos=(0, 70), rect_size=(520, 80)),
        answer("QuitYes", "TXT_QUIT_YES", "CALLBACK_BUTTON_Quit", -125, [0.85, 0.33, 0.3, 1]),
        answer("QuitNo", "TXT_QUIT_NO", "CALLBACK_BUTTON_Stay", 125, [0.3, 0.75, 0.35, 1]),
    ])
    panel = obj("QuitPanel", id="quitpanel", active=False, components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0.6])], children=[box])
    return obj("QuitQuestion", id="quitquestion", components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
        {"type": "LobbyQuitQuestion", "references": {
            "panel": "@quitpanel", "lobbyButtons": "@mainmenu", "quitButton": "@quityes",
            "stayButton": "@quitno"}}], children=[panel])


def bigger_start_offer():
    """The offer of a bigger start before some matches: the backdrop fades in as the panel pops
    (UIRewardedVideo), its buttons taking presses once the panel is up."""
    panel = obj("Panel", id="rvpanel", components=[
        rect(size=(560, 360)), image(DARK, cornerRadius=30)], children=[
        label("Text", "START BIGGER?", 44, pos=(0, 90), rect_size=(520, 70)),
        obj("Yes", id="rvyes", components=[rect(pos=(-120, -80), size=(200, 90)),
                                           image([0.3, 0.75, 0.35, 1], cornerRadius=24),
                                           button("AcceptBiggerStart")],
            children=[label("Label", "WATCH", 32, rect_size=(200, 90))]),
        obj("No", id="rvno", components=[rect(pos=(120, -80), size=(200, 90)),
                                         image([0.5, 0.5, 0.55, 1], cornerRadius=24),
                                         button("DeclineBiggerStart")],
            children=[label("Label", "NO", 32, rect_size=(200, 90))]),
    ])
    offer = obj("BiggerStartOffer", id="rvobject", active=False, components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0.6])], children=[panel])
    return obj("RewardedVideo", id="rvpopup", components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
        {"type": "UIRewardedVideo", "rvObject": "@rvobject", "rvPopup": "@rvpanel",
         "fadeImage": "@rvobject", "yesButton": "@rvyes", "noButton": "@rvno"}],
        children=[offer])


def with_settings(canvas):
    """Puts the gear among the lobby's main buttons (held with them while the panel is open)
    and the panel on top of everything else on the canvas."""
    main_menu = next(c for c in canvas["children"] if c["name"] == "MainMenu")
    main_menu["components"].append({"type": "CanvasGroup"})
    main_menu["children"].append(settings_button())
    canvas["children"].append(settings_panel())
    return canvas


READY = {"readyTopColor": [0.4, 0.82, 0.45, 1], "readyBottomColor": [0.24, 0.62, 0.32, 1],
         "notReadyTopColor": [0.92, 0.45, 0.35, 1], "notReadyBottomColor": [0.72, 0.26, 0.22, 1]}


def lobby_player_row():
    """One seat of the seat list: the ready button, its two halves coloured by the state."""
    return obj("LobbyPlayerRow", id="row", components=[
        rect(size=(180, 56)),
        {"type": "UILobbyLocalPlayer", "readyButton": "@readybutton", "readyText": "@readytext",
         "topReadyImage": "@readytop", "bottomReadyImage": "@readybottom", **READY}], children=[
        obj("ReadyButton", id="readybutton", components=[
            rect(size=(180, 56)), image([1, 1, 1, 0.01]),
            button("CALLBACK_BUTTON_OnReadyClicked", "@row")], children=[
            obj("Top", id="readytop", components=[
                rect((0, 0.5), anchor_max=(1, 1), size=(0, 0)),
                image(READY["readyTopColor"], raycastTarget=False)]),
            obj("Bottom", id="readybottom", components=[
                rect((0, 0), anchor_max=(1, 0.5), size=(0, 0)),
                image(READY["readyBottomColor"], raycastTarget=False)]),
            obj("ReadyText", id="readytext", components=[rect(size=(180, 56)),
                                                         text("", 28, WHITE, True)])])])


def seat_list():
    """The seat list as a small panel low on the left: this device's seat and the free ones."""
    return obj("SeatList", id="seatlist", components=[
        rect((0, 0), pos=(16, 270), size=(204, 118), pivot=(0, 0)),
        image(DARK, cornerRadius=20),
        {"type": "UILobbyPlayerList", "networkPlayerPrefab": "prefabs/lobby_player_row.json",
         "rows": "@seatrows", "remainingSlots": "@freeseats"}], children=[
        obj("Rows", id="seatrows", components=[rect(pos=(0, 18), size=(180, 56))]),
        obj("FreeSeats", id="freeseats", components=[rect(pos=(0, -38), size=(200, 32)),
                                                     text("", 20, WHITE, True)])])


def lobby_scene():
    rank, rank_popup = rank_widget()
    opened, compact = mode_menu()
    canvas = obj("Canvas", components=[
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [720, 1280], "screenMatchMode": "Expand"},
        rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        obj("MainMenu", id="mainmenu", components=[
            rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
            obj("PlayerPanel", id="playerpanel", components=[
                rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[rank]),
            obj("PlayerSettings", id="playersettings", components=[
                rect((0.5, 0), pos=(-300, 23), size=(110, 110), pivot=(0.5, 0)),
                {"type": "CanvasGroup"}],
                children=[obj("SkinsButton", components=[
                    rect(size=(110, 110)), image([0.15, 0.16, 0.2, 0.9], "Circle"),
                    button("CALLBACK_BUTTON_ShowSkinList")],
                    children=[label("Label", "SKINS", 22, rect_size=(110, 40))])]),
            obj("PlayButton", id="playbutton", components=[
                rect((0.5, 0), pos=(0, 180), size=(420, 140)),
                image([0.22, 0.72, 0.33, 1], cornerRadius=40),
                button("CALLBACK_BUTTON_OnStartSoloGame")], children=[
                # Outlined: the mode's colour it takes can be as light as the button's green.
                obj("PlayText", id="playtext", components=[rect(size=(400, 80)),
                                                           text("PLAY", 64, WHITE, True)
                                                           | {"outline": True}]),
                obj("BestScore", id="bestscore", active=False, components=[
                    rect(pos=(0, -45), size=(400, 40)), text("", 26, WHITE, True)]),
                # The name of the mode PLAY starts, when the mode choice shows it.
                obj("PlayMode", id="playmode", active=False, components=[
                    rect(pos=(0, 48), size=(400, 36)), text("", 26, WHITE, True)]),
            ]),
            compact,
            opened,
            seat_list(),
        ]),
        obj("LobbyPanel", id="lobbypanel", components=[
            rect((0, 0), anchor_max=(1, 1), size=(0, 0))]),
        skin_strip(),
        bigger_start_offer(),
        rank_popup,
    ])
    lobby = obj("Lobby", id="lobby", components=[{
        "type": "HoleLobbyManager", "FreeSkinCount": 4,
        "gameModeTimerSprite": "icons/mode_timer", "gameModeMultiSprite": "icons/mode_multi",
        "gameModeBattleSprite": "icons/mode_battle", "gameModeSoloSprite": "icons/mode_solo",
        "references": {
            "playerHole": "@playerhole", "holeSkin": "@holeskin", "playerRank": "@rank",
            "playerPanel": "@playerpanel", "mainMenuPanel": "@mainmenu",
            "lobbyPanel": "@lobbypanel", "skinList": "@skinlist",
            "playerSettingsButtons": "@playersettings", "rewardedVideoPopup": "@rvpopup",
            "gameModeSlots": [f"@card{i}" for i in range(4)],
            "gameModeMenuOpen": "@modemenuopen", "gameModeMenuScrollbar": "@modemenuopen",
            "gameModeMenu": "@modemenu", "playText": "@playtext", "playModeText": "@playmode",
            "bestScoreText": "@bestscore",
            "playButton": "@playbutton"}}])
    camera = obj("Camera", tag="MainCamera", position=[0, 14, -10.5], rotation=[38, 0, 0],
                 components=[{"type": "Camera", "fieldOfView": 60}])
    with_settings(canvas)
    canvas["children"].append(quit_question())
    localize_labels(canvas)
    return {"objects": [
        {"name": "Boot", "components": [{"type": "Migration"}]},
        {"name": "Catalogues", "prefab": "prefabs/catalogues.json"},
        camera, street(), street_traffic(), bystanders(), lobby_hole(), lobby,
        obj("LobbyPlayer", components=[{"type": "HoleLobbyPlayer"}]), canvas]}


def main():
    (ASSETS / "scenes" / "Lobby.json").write_text(json.dumps(lobby_scene(), indent=1) + "\n")
    element = skin_element()
    localize_labels(element)
    (ASSETS / "prefabs" / "skin_element.json").write_text(json.dumps(element, indent=1) + "\n")
    (ASSETS / "prefabs" / "bystander.json").write_text(json.dumps(bystander(), indent=1) + "\n")
    (ASSETS / "prefabs" / "lobby_player_row.json").write_text(
        json.dumps(lobby_player_row(), indent=1) + "\n")


if __name__ == "__main__":
    main()
