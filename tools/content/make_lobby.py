#!/usr/bin/env python3
"""Writes the lobby scene (assets/scenes/Lobby.json) and its skin-strip element prefab.

The lobby is laid out on a portrait phone's canvas (720 x 1280 units, scaled to fit whole on any
screen, so it stays right in landscape): the rank at the top, the player's hole on a street in
the middle (drawn in 3D behind the canvas), the skin strip and the mode menu above the play
button at the bottom. Run it after changing the layout and commit its output.
"""
import json
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
WHITE = [1, 1, 1, 1]
DARK = [0.08, 0.09, 0.12, 0.82]
PAGE = 220  # canvas units: one skin of the strip


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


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


def button(action, target="@lobby"):
    return {"type": "Button", "onClickTarget": target, "onClickAction": action}


def label(name, t, size=36, color=WHITE, bold=True, rect_size=(300, 60), pos=(0, 0), **kw):
    return obj(name, [rect(pos=pos, size=rect_size), text(t, size, color, bold)], **kw)


def street():
    """The lobby's street: asphalt between pavements and lawns, seen from above and behind."""
    def strip(name, x, z, sx, sz, color, h=1.0):
        return obj(name, position=[x, -h / 2, z], components=[
            {"type": "MeshRenderer", "mesh": "Box", "size": [sx, h, sz], "color": color,
             "cutByOpenings": True}])
    parts = [
        strip("Road", 0, 0, 14, 200, [0.33, 0.34, 0.37, 1]),
        strip("PavementLeft", -10, 0, 6, 200, [0.78, 0.77, 0.74, 1], 1.1),
        strip("PavementRight", 10, 0, 6, 200, [0.78, 0.77, 0.74, 1], 1.1),
        strip("LawnLeft", -40, 0, 54, 200, [0.56, 0.7, 0.45, 1]),
        strip("LawnRight", 40, 0, 54, 200, [0.56, 0.7, 0.45, 1]),
    ]
    for i, z in enumerate(range(-40, 80, 12)):
        parts.append(obj(f"Line{i}", position=[0, 0.01, z], components=[
            {"type": "MeshRenderer", "mesh": "Box", "size": [0.4, 0.02, 5],
             "color": [0.95, 0.9, 0.6, 1]}]))
    for i, (x, z, sx, sy, sz, col) in enumerate([
            (-17, 18, 8, 6, 10, [0.95, 0.85, 0.7, 1]), (17, 22, 9, 9, 12, [0.7, 0.8, 0.9, 1]),
            (-18, 40, 10, 12, 10, [0.85, 0.6, 0.5, 1]), (18, 44, 8, 7, 9, [0.95, 0.95, 0.85, 1])]):
        parts.append(obj(f"House{i}", position=[x, sy / 2, z], components=[
            {"type": "MeshRenderer", "mesh": "Box", "size": [sx, sy, sz], "color": col}]))
    return obj("Street", children=parts)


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
            button("CALLBACK_BUTTON_OnClick", f"@card{i}")], children=[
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
        rect((0.5, 0), pos=(300, 23), size=(110, 110), pivot=(0.5, 0)),
        image([0.15, 0.16, 0.2, 0.9], "Circle"),
        button("CALLBACK_BUTTON_OpenGameModeMenu")], children=[
        label("Label", "MODES", 22, rect_size=(110, 40))])
    return opened, compact


def skin_strip():
    return obj("SkinList", id="skinlist", components=[
        rect((0.5, 0), pos=(0, 600), size=(720, 380)), image(DARK, cornerRadius=30),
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
                obj("PlayText", id="playtext", components=[rect(size=(400, 80)),
                                                           text("PLAY", 64, WHITE, True)]),
                obj("BestScore", id="bestscore", active=False, components=[
                    rect(pos=(0, -45), size=(400, 40)), text("", 26, WHITE, True)]),
            ]),
            compact,
            opened,
        ]),
        obj("LobbyPanel", id="lobbypanel", components=[
            rect((0, 0), anchor_max=(1, 1), size=(0, 0))]),
        skin_strip(),
        obj("BiggerStartOffer", id="rvpopup", active=False, components=[
            rect(size=(560, 360)), image(DARK, cornerRadius=30)], children=[
            label("Text", "START BIGGER?", 44, pos=(0, 90), rect_size=(520, 70)),
            obj("Yes", components=[rect(pos=(-120, -80), size=(200, 90)),
                                   image([0.3, 0.75, 0.35, 1], cornerRadius=24),
                                   button("AcceptBiggerStart")],
                children=[label("Label", "WATCH", 32, rect_size=(200, 90))]),
            obj("No", components=[rect(pos=(120, -80), size=(200, 90)),
                                  image([0.5, 0.5, 0.55, 1], cornerRadius=24),
                                  button("DeclineBiggerStart")],
                children=[label("Label", "NO", 32, rect_size=(200, 90))]),
        ]),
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
            "gameModeMenu": "@modemenu", "playText": "@playtext", "bestScoreText": "@bestscore",
            "playButton": "@playbutton"}}])
    camera = obj("Camera", tag="MainCamera", position=[0, 17, -13], rotation=[50, 0, 0],
                 components=[{"type": "Camera", "fieldOfView": 60}])
    return {"objects": [
        {"name": "Boot", "components": [{"type": "Migration"}]},
        {"name": "Catalogues", "prefab": "prefabs/catalogues.json"},
        camera, street(), lobby_hole(), lobby, canvas]}


def main():
    (ASSETS / "scenes" / "Lobby.json").write_text(json.dumps(lobby_scene(), indent=1) + "\n")
    (ASSETS / "prefabs" / "skin_element.json").write_text(
        json.dumps(skin_element(), indent=1) + "\n")


if __name__ == "__main__":
    main()
