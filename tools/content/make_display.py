#!/usr/bin/env python3
"""Writes the match display's content: the display canvas prefab, its pop-up label and the arrow.

Every object the display drives is named after its reference in UIManager's `references`. The
canvas is laid out in units of a 540 x 960 portrait screen (matched halfway between width and
height), so a landscape window sees a 960 x 540 canvas: panels keep to a centred column that fits
both. Run it after changing the layout and commit its output.
"""
import json
from pathlib import Path

from common import obj

ASSETS = Path(__file__).resolve().parents[2] / "assets"

BACKDROP = "172133"  # the loading screen
DIM = [0.03, 0.05, 0.1, 0.92]  # behind the end screens
PAUSE_DIM = [0.03, 0.05, 0.1, 0.55]  # over the frozen match, which stays in view
PANEL = [0.0, 0.0, 0.0, 0.45]
GOLD = "FCE864"
TAKE = "8CE071"
TINT = [0.85, 0.1, 0.1, 0.22]
MARKERS = [0.0, 0.2, 0.5, 0.7, 0.8, 0.9, 0.95, 1.0]  # along the clearance bar
CLEARANCE_BAR = 440  # the clearance bar's length


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def text(name, r, content="", size=24, color="FFFFFF", bold=False, align="MiddleCenter",
         wrap=False, shadow=True, outline=False, **kw):
    t = {"type": "Text", "text": content, "fontSize": size, "color": color, "alignment": align,
         "wrap": wrap, "shadow": shadow}
    if outline:
        # Names in a hole's colour: a black or white rim keeps any colour readable.
        t["outline"] = True
    if bold:
        t["fontStyle"] = "Bold"
    return obj(name, [r, t], id=name, **kw)


def localized(label, phrase):
    """The label shows its phrase in the current language; its own text is the English one."""
    label["components"].append({"type": "LocalizedLabel", "phrase": phrase})
    return label


def image(name, r, color="FFFFFF", sprite="", radius=0, children=(), **kw):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if radius:
        i["cornerRadius"] = radius
    return obj(name, [r, i], children, **kw)


def bar(name, r, fill_color, back=(1, 1, 1, 0.18), radius=10, ident=None):
    """A rounded bar: its back, and the filled image named `name` on top."""
    fill = {"type": "Image", "color": fill_color, "imageType": "Filled",
            "fillMethod": "Horizontal", "fillAmount": 0, "cornerRadius": radius}
    return image(name + "Back", r, list(back), "RoundedRect", radius, children=[
        obj(name, [stretch(), fill], id=ident or name)])


def button(name, r, action, color, label, label_color="FFFFFF", size=30, **kw):
    return image(name, r, color, "RoundedRect", 16, id=name, children=[
        text(name + "Label", stretch(), label, size, label_color, bold=True, shadow=False)],
        **kw) | {"components": [r, {"type": "Image", "color": color, "sprite": "RoundedRect",
                                    "cornerRadius": 16},
                                {"type": "Button", "onClickTarget": "@ui",
                                 "onClickAction": action}]}


def worded(b, phrase, r, size, color, align="MiddleCenter"):
    """Gives button `b` a word in the current language beside its icon label."""
    word = text(b["name"] + "Word", r, phrase, size, color, bold=True, align=align, shadow=False)
    word["components"].append({"type": "LocalizedLabel", "phrase": phrase})
    b["children"].append(word)
    return b


def continue_button(name, r):
    """The end screens' way back: the word, then the arrow at the button's right end."""
    b = button(name, r, "CALLBACK_BUTTON_EndGameContinue", GOLD, ">", "102010")
    b["children"][0]["components"][0] = rect((1, 0.5), (-16, 0), (40, 64), (1, 0.5))
    return worded(b, "TXT_END_CONTINUE", rect((0.5, 0.5), (-18, 0), (190, 64)), 26, "102010")


def ranking_row(i, local=False):
    name = "localPlayerRanking" if local else f"rankingRow{i}"
    y = -i * 30
    return obj(name, [rect((1, 1), (0, y), (230, 26), (1, 1)),
                      {"type": "UIRealTimeRankingElement", "contentTransform": f"@{name}Content",
                       "scoreText": f"@{name}Text", "backgroundImage": f"@{name}Content"}],
               [obj(name + "Content", [rect((1, 0.5), (-30, 0), (230, 26), (1, 0.5)),
                                       {"type": "Image", "color": [0, 0, 0, 150 / 255],
                                        "sprite": "RoundedRect", "cornerRadius": 8}],
                    [text(name + "Text", rect((0, 0), (10, 0), (-16, 0), (0, 0.5), (1, 1)), "",
                          16, align="MiddleLeft", outline=True)],
                    id=name + "Content")],
               id=name, active=False)


def in_match():
    rows = [ranking_row(i) for i in range(5)]
    rows.append(ranking_row(5, local=True))
    return obj("inMatchObject", [stretch()], id="inMatchObject", children=[
        # Under the kills, in the place of the holes left, which a timed match does not show:
        # the live ranking's rows reach into the middle of the top.
        obj("timer", [rect((0, 1), (12, -58), (120, 40), (0, 1))], id="timer", children=[
            image("timerBack", stretch(), PANEL, "RoundedRect", 12),
            text("timeText", stretch(), "00:00", 28, bold=True)]),
        obj("kill", [rect((0, 1), (12, -16), (180, 36), (0, 1))], id="kill", children=[
            image("killBack", stretch(), PANEL, "RoundedRect", 12),
            text("killText", rect((0, 0), (12, 0), (-24, 0), (0, 0.5), (1, 1)), "", 20,
                 align="MiddleLeft")]),
        obj("players", [rect((0, 1), (12, -58), (180, 36), (0, 1))], id="players", children=[
            image("playersBack", stretch(), PANEL, "RoundedRect", 12),
            text("textPlayers", rect((0, 0), (12, 0), (-24, 0), (0, 0.5), (1, 1)), "", 20,
                 align="MiddleLeft")]),
        # On a panel like the other boxes, so that its figures read over the busy city.
        obj("progress", [rect((0.5, 1), (0, -60), (320, 68), (0.5, 1))], id="progress", children=[
            image("progressBack", stretch(), PANEL, "RoundedRect", 12),
            bar("progressBar", rect((0.5, 1), (0, -8), (300, 20), (0.5, 1)), "8CE071"),
            text("textProgress", rect((0.5, 1), (-60, -32), (180, 30), (0.5, 1)), "0.00%", 20,
                 bold=True),
            text("bestTextProgress", rect((0.5, 1), (80, -32), (180, 30), (0.5, 1)), "", 16)]),
        obj("rankingElements", [rect((1, 1), (-8, -16), (240, 200), (1, 1))], rows),
        obj("pointsTextPool", [rect((0.5, 0.5), (0, 40), (300, 40)),
                               {"type": "ObjectPool", "m_prefab": "prefabs/popup_text.json",
                                "m_poolSize": 12, "reallocationSize": 6}],
            id="pointsTextPool"),
        obj("respawnObject", [rect((0.5, 0.5), (0, 140), (440, 70))], id="respawnObject",
            active=False, children=[
                image("respawnBack", stretch(), PANEL, "RoundedRect", 18),
                text("eatenNameText", stretch(), "", 26, wrap=True, outline=True)]),
        button("increaseSizeButton", rect((0, 0), (16, 16), (120, 60), (0, 0)),
               "CALLBACK_BUTTON_IncreaseSize", "00A699", "+", active=False),
        button("increaseSpeedButton", rect((0, 0), (150, 16), (120, 60), (0, 0)),
               "CALLBACK_BUTTON_IncreaseSpeed", "00A0E6", ">>", active=False),
        obj("Arrows", [stretch()], [
            obj("arrowhead", [], id="arrowhead", prefab="prefabs/arrowhead.json", active=False)]),
    ])


def remaining_time():
    return obj("remainingTime", [stretch(), {
        "type": "UIRemainingTime", "references": {
            "normalObject": "@normalObject", "normalText": "@normalText",
            "dangerObject": "@dangerObject", "dangerText": "@dangerText",
            "dangerFade": "@dangerFade"}}], id="remainingTime", children=[
        obj("dangerFade", [stretch(), {"type": "Image", "color": TINT, "raycastTarget": False}],
            id="dangerFade"),
        # A quarter down the screen: below the live ranking's six rows in portrait (their foot is
        # 192 units down), above the player's hole and its name in landscape, where it is narrow
        # enough to pass beside the rows.
        obj("normalObject", [rect((0.5, 0.755), (0, 0), (360, 60), (0.5, 1))],
            id="normalObject", children=[
                image("normalBack", stretch(), PANEL, "RoundedRect", 20),
                text("normalText", stretch(), "", 30, bold=True)]),
        obj("dangerObject", [rect((0.5, 0.5), (0, 120), (480, 100))], id="dangerObject",
            children=[text("dangerText", rect((0.5, 0.5), (0, 0), (480, 90)), "", 56,
                           "FF5A5F", bold=True)]),
    ])


def loading():
    return obj("loadingObject", [stretch(), {"type": "Image", "color": BACKDROP}],
               id="loadingObject", children=[
        localized(text("Brand", rect((0.5, 0.5), (0, 170), (500, 90)), "SINKHOLE", 72, bold=True),
                  "TXT_GAME_TITLE"),
        text("durationText", rect((0.5, 0.5), (0, 90), (500, 70)), "", 62, GOLD, bold=True),
        text("gameplayText", rect((0.5, 0.5), (0, 20), (460, 70)), "", 22, wrap=True),
        bar("loadingImage", rect((0.5, 0.5), (0, -60), (420, 22)), "8CE071", radius=11),
        text("loadingText", rect((0.5, 0.5), (0, -95), (420, 36)), "", 22),
        text("tipsText", rect((0.5, 0.5), (0, -170), (460, 90)), "", 20, "D8E0F0", wrap=True),
    ])


def countdown():
    return [
        obj("countdownObject", [stretch()], id="countdownObject", children=[
            # In the top of the screen: the player's hole and its name stand in the middle.
            text("countdownText", rect((0.5, 1), (0, -50), (300, 130), (0.5, 1)), "3", 120,
                 bold=True)]),
        # Drag to steer: a finger's disc with an arrow each way.
        obj("tutorialObject", [rect((0.5, 0), (0, 90), (240, 80), (0.5, 0))],
            id="tutorialObject", active=False, children=[
                image("tutorialFinger", rect((0.5, 0.5), (0, 0), (54, 54)), [1, 1, 1, 0.85],
                      "Circle"),
                image("tutorialLeft", rect((0.5, 0.5), (-80, 0), (34, 44)), [1, 1, 1, 0.85],
                      "Arrow", rotation=[0, 0, 90]),
                image("tutorialRight", rect((0.5, 0.5), (80, 0), (34, 44)), [1, 1, 1, 0.85],
                      "Arrow", rotation=[0, 0, -90])]),
    ]


def first_match_hint():
    """A new player's first matches: how to move, what to eat, what to flee. Under the drag
    hint at the foot of the screen, clear of the hole in the middle in both orientations."""
    lines = [("TXT_HINT_MOVE", "Drag, or use the arrow keys, to move"),
             ("TXT_HINT_EAT", "Swallow what is smaller than your hole"),
             ("TXT_HINT_AVOID", "Keep away from bigger holes")]
    return obj("hintPanel", [rect((0.5, 0), (0, 8), (460, 76), (0.5, 0))], id="hintPanel",
               active=False, children=[
                   image("hintBack", stretch(), PANEL, "RoundedRect", 14),
                   *[localized(text(f"hintLine{i}", rect((0.5, 1), (0, -6 - 22 * i), (440, 22),
                                                         (0.5, 1)), english, 17, bold=i == 0),
                               phrase) for i, (phrase, english) in enumerate(lines)]])


def final_row(i, own=False):
    """A line of the final ranking; the player's own line, below the top ten when placed lower,
    stands a little apart and takes its place number from the match."""
    name = "finalRankOwnRow" if own else f"finalRankRow{i}"
    y = -66 - i * 22 - (4 if own else 0)
    return obj(name, [rect((0.5, 1), (0, y), (440, 21), (0.5, 1)),
                      {"type": "UIFinalRankingElement", "localPlayerBar": f"@{name}Bar",
                       "scoreText": f"@{name}Score", "nameText": f"@{name}Name",
                       "placeText": f"@{name}Place"}], [
        image(name + "Bar", stretch(), [1, 1, 1, 0.22], "RoundedRect", 8, id=name + "Bar",
              active=False),
        text(name + "Place", rect((0, 0.5), (8, 0), (30, 22), (0, 0.5)), str(i + 1), 16,
             "CBCBCB", align="MiddleLeft"),
        text(name + "Name", rect((0, 0.5), (40, 0), (260, 22), (0, 0.5)), "", 18,
             align="MiddleLeft"),
        text(name + "Score", rect((1, 0.5), (-8, 0), (140, 22), (1, 0.5)), "", 18,
             align="MiddleRight"),
    ], id=name, active=False)


def gain_line(label_id, gain_id, y):
    return [text(label_id, rect((0.5, 0), (-60, y), (320, 30)), "", 20, align="MiddleLeft"),
            text(gain_id, rect((0.5, 0), (170, y), (100, 30)), "", 22, TAKE, bold=True,
                 align="MiddleRight")]


def game_over():
    lines = (gain_line("alternateGameOverPlayerRankText", "alternateGameOverRankText", 200)
             + gain_line("alternateGameOverPlayerScoreText", "alternateGameOverScoreText", 170)
             + gain_line("alternateGameOverPlayerKillsText", "alternateGameOverKillsText", 140))
    refuse = button("refuseButton", rect((1, 0.5), (0, 0), (180, 64), (1, 0.5)),
                    "CALLBACK_BUTTON_OnRefuseEndGameRV", "565A5C", "X")
    refuse["children"][0]["components"][0] = rect((0, 0.5), (12, 0), (36, 64), (0, 0.5))
    offer = obj("endGameRVGameOverButton", [rect((0.5, 0), (0, 12), (440, 70), (0.5, 0)),
                                            {"type": "CanvasGroup"}],
                id="endGameRVGameOverButton", children=[
        worded(button("takeButton", rect((0, 0.5), (0, 0), (250, 64), (0, 0.5)),
                      "CALLBACK_BUTTON_OnTakeEndGameRV", TAKE, ""),
               "TXT_END_TAKE", rect((0, 0.5), (158, 0), (88, 64), (0, 0.5)), 22, "102010",
               "MiddleLeft"),
        text("endGameRVRewardedText", rect((0, 0.5), (106, 0), (90, 60), (0.5, 0.5)), "", 30,
             "102010", bold=True, shadow=False),
        image("takeIcon", rect((0, 0.5), (38, 0), (40, 44)), "102010", "Arrow",
              rotation=[0, 0, -90]),
        worded(refuse, "TXT_END_REFUSE", rect((0, 0.5), (50, 0), (124, 64), (0, 0.5)), 22,
               "FFFFFF", "MiddleLeft"),
    ])
    panel = image("gameOverPanel", rect((0.5, 0.5), (0, 0), (480, 530)), PANEL, "RoundedRect",
                  24, children=[
        text("gameOverTitle", rect((0.5, 1), (0, -12), (440, 50), (0.5, 1)), "", 40, GOLD,
             bold=True),
        obj("finalRankElements", [stretch()],
            [final_row(i) for i in range(10)] + [final_row(10, own=True)]),
        *lines,
        image("totalLine", rect((0.5, 0), (0, 124), (440, 2)), [1, 1, 1, 0.3]),
        localized(text("gameOverTotalLabel", rect((0.5, 0), (-60, 100), (320, 34)), "XP", 24,
                       bold=True, align="MiddleLeft"), "TXT_GAME_XP"),
        text("alternateGameOverTotalText", rect((0.5, 0), (170, 100), (100, 34)), "", 28, GOLD,
             bold=True, align="MiddleRight"),
        offer,
        continue_button("classicGameOverButton", rect((0.5, 0), (0, 12), (260, 64), (0.5, 0)))
        | {"active": False},
    ])
    return obj("gameOverObject", [stretch(), {"type": "Image", "color": DIM}],
               id="gameOverObject", children=[panel])


def game_over_br():
    panel = image("gameOverBRPanel", rect((0.5, 0.5), (0, 0), (480, 460)), PANEL, "RoundedRect",
                  24, children=[
        text("textBRTitle", rect((0.5, 1), (0, -20), (440, 70), (0.5, 1)), "", 48, GOLD,
             bold=True),
        text("textEatenTitle", rect((0.5, 1), (0, -90), (440, 40), (0.5, 1)), "", 24),
        text("textEatenName", rect((0.5, 1), (0, -130), (440, 34), (0.5, 1)), "", 22),
        obj("positionRectTransform", [rect((0.5, 0.5), (0, 0), (300, 80))], id="positionRectTransform",
            children=[image("positionBack", stretch(), [1, 1, 1, 0.12], "RoundedRect", 18),
                      text("textPosition", stretch(), "", 50, bold=True)]),
        obj("rewardRectTransform", [rect((0.5, 0.5), (0, -100), (300, 70))], id="rewardRectTransform",
            children=[image("rewardBack", stretch(), [1, 1, 1, 0.12], "RoundedRect", 18),
                      text("textReward", rect((0.5, 0.5), (-30, 0), (140, 60)), "", 40, TAKE,
                           bold=True, align="MiddleRight"),
                      localized(text("rewardUnit", rect((0.5, 0.5), (80, 0), (80, 60)), "XP",
                                     28, align="MiddleLeft"), "TXT_GAME_XP")]),
        continue_button("continueBRButton", rect((0.5, 0), (0, 20), (260, 64), (0.5, 0))),
    ])
    return obj("gameOverBRObject", [stretch(), {"type": "Image", "color": DIM}],
               id="gameOverBRObject", children=[panel])


def marker(i, at):
    """A marker on the clearance bar. The closest two (95 % and 100 %) are 22 apart, so the dots
    are narrower than that, and labels, which take turns below and above the bar, narrower
    than the 44 between two on the same side."""
    name = f"toScaleObject{i}"
    x = -CLEARANCE_BAR / 2 + CLEARANCE_BAR * at
    return obj(name, [rect((0.5, 0.5), (x, 0), (18, 18))], [
        image(name + "Dot", stretch(), "565A5C", "Circle"),
        text(name + "Label", rect((0.5, 0.5), (0, 38 if i % 2 else -38), (42, 24)),
             f"{round(at * 100)}%", 14, "CBCBCB")], id=name)


def game_over_speed_run():
    panel = image("gameOverSpeedRunPanel", rect((0.5, 0.5), (0, 0), (480, 400)), PANEL,
                  "RoundedRect", 24, children=[
        text("textScore", rect((0.5, 1), (0, -30), (440, 90), (0.5, 1)), "0.00%", 72,
             bold=True),
        obj("clearanceBar", [rect((0.5, 0.5), (0, 20), (CLEARANCE_BAR, 36))], [
            bar("progressBarGameOver", stretch(), "FFFFFF", radius=14),
            obj("toScaleObject", [stretch()], [marker(i, at) for i, at in enumerate(MARKERS)])]),
        text("speedRunRewardText", rect((0.5, 0.5), (-30, -80), (140, 60)), "", 40, TAKE,
             bold=True, align="MiddleRight"),
        localized(text("speedRunRewardUnit", rect((0.5, 0.5), (80, -80), (80, 60)), "XP", 28,
                       align="MiddleLeft"), "TXT_GAME_XP"),
        continue_button("continueSpeedRunButton", rect((0.5, 0), (0, 20), (260, 64), (0.5, 0))),
    ])
    return obj("gameOverSpeedRun", [stretch(), {"type": "Image", "color": DIM}],
               id="gameOverSpeedRun", children=[panel])


def bonus_video():
    # The advertising service's rewarded video is not part of this game: this panel stands in
    # for it and says so.
    return obj("bonusVideo", [stretch(), {"type": "BonusVideo", "references": {
        "panel": "@bonusVideoPanel", "countdownText": "@bonusVideoCountdown",
        "closeButton": "@bonusVideoClose"}}], id="bonusVideo", children=[
        obj("bonusVideoPanel", [stretch(), {"type": "Image", "color": "000000"}],
            id="bonusVideoPanel", children=[
                localized(text("bonusVideoTitle", rect((0.5, 0.5), (0, 120), (480, 80)),
                               "Bonus video", 56, bold=True), "TXT_BONUS_VIDEO_TITLE"),
                localized(text("bonusVideoNote", rect((0.5, 0.5), (0, 60), (480, 40)),
                               "a stand-in for a rewarded video", 20, "CBCBCB"),
                          "TXT_BONUS_VIDEO_NOTE"),
                text("bonusVideoCountdown", rect((0.5, 0.5), (0, -40), (200, 140)), "5", 110,
                     GOLD, bold=True),
                obj("bonusVideoClose", [rect((1, 1), (-20, -20), (70, 70), (1, 1)),
                                        {"type": "Image", "color": "565A5C", "sprite": "Circle"},
                                        {"type": "Button"}], id="bonusVideoClose", children=[
                    text("bonusVideoCloseLabel", stretch(), "X", 32, bold=True,
                         shadow=False)])])])


def pause():
    """The pause panel over the match: its title, resume and back to the lobby. The panel's
    backdrop dims the frozen match behind it and takes the presses meant for its buttons."""
    def choice(name, action, color, phrase, y, label_color="FFFFFF"):
        b = button(name, rect((0.5, 0.5), (0, y), (320, 70)), action, color, phrase,
                   label_color)
        b["components"][2]["onClickTarget"] = "@pause"
        b["children"][0]["components"].append({"type": "LocalizedLabel", "phrase": phrase})
        return b

    title = text("pauseTitle", rect((0.5, 0.5), (0, 100), (380, 60)), "TXT_PAUSE_TITLE", 44,
                 GOLD, bold=True)
    title["components"].append({"type": "LocalizedLabel", "phrase": "TXT_PAUSE_TITLE"})
    box = image("pauseBox", rect((0.5, 0.5), (0, 0), (420, 340)), PANEL, "RoundedRect", 24,
                children=[title,
                          choice("pauseResume", "CALLBACK_BUTTON_Resume", GOLD,
                                 "TXT_PAUSE_RESUME", 10, "102010"),
                          choice("pauseLobby", "CALLBACK_BUTTON_BackToLobby", "565A5C",
                                 "TXT_PAUSE_LOBBY", -90)])
    panel = obj("pausePanel", [stretch(), {"type": "Image", "color": PAUSE_DIM}], id="pausePanel",
                active=False, children=[box])
    return obj("pause", [stretch(), {"type": "MatchPause", "references": {
        "panel": "@pausePanel", "resumeButton": "@pauseResume"}}], id="pause", children=[panel])


def display():
    refs = {
        "inMatchObject": "@inMatchObject", "pointsTextPool": "@pointsTextPool",
        "killText": "@killText", "kill": "@kill", "eatenNameText": "@eatenNameText",
        "respawnObject": "@respawnObject",
        "rankingElements": [f"@rankingRow{i}" for i in range(5)],
        "localPlayerRanking": "@localPlayerRanking",
        "increaseSizeButton": "@increaseSizeButton",
        "increaseSpeedButton": "@increaseSpeedButton",
        "remainingTime": "@remainingTime", "gameOverObject": "@gameOverObject",
        "finalRankElements": [f"@finalRankRow{i}" for i in range(10)],
        "finalRankOwnElement": "@finalRankOwnRow",
        "classicGameOverButton": "@classicGameOverButton",
        "endGameRVGameOverButton": "@endGameRVGameOverButton",
        "endGameRVGameOverCanvasGroup": "@endGameRVGameOverButton",
        "endGameRVRewardedText": "@endGameRVRewardedText",
        "gameOverBRObject": "@gameOverBRObject",
        "positionRectTransform": "@positionRectTransform",
        "rewardRectTransform": "@rewardRectTransform",
        "gameOverSpeedRun": "@gameOverSpeedRun",
        "progressBarGameOver": "@progressBarGameOver",
        "toScaleObject": [f"@toScaleObject{i}" for i in range(8)],
        "bonusVideo": "@bonusVideo",
        "loadingObject": "@loadingObject", "loadingImage": "@loadingImage",
        "countdownObject": "@countdownObject", "countdownText": "@countdownText",
        "tutorialObject": "@tutorialObject", "timer": "@timer", "players": "@players",
        "progress": "@progress", "progressBar": "@progressBar",
        "arrowhead": "@arrowhead", "arrowheadPrefab": "prefabs/arrowhead.json",
    }
    for label in ["alternateGameOverRankText", "alternateGameOverScoreText",
                  "alternateGameOverKillsText", "alternateGameOverTotalText",
                  "alternateGameOverPlayerRankText", "alternateGameOverPlayerScoreText",
                  "alternateGameOverPlayerKillsText", "textBRTitle", "textEatenTitle",
                  "textEatenName", "textReward", "textPosition", "textScore",
                  "speedRunRewardText", "loadingText", "tipsText", "durationText",
                  "gameplayText", "timeText", "textPlayers", "textProgress",
                  "bestTextProgress"]:
        refs[label] = "@" + label
    return obj("UI", [
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CameraCanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
        # On a very tall screen the match's readouts along the edges draw in from the corners.
        {"type": "IPhoneXScript", "canvasContent": ["@inMatchObject", "@remainingTime"]},
        {"type": "UIManager", "references": refs},
        {"type": "FirstMatchHint", "panel": "@hintPanel"},
    ], [in_match(), remaining_time(), loading(), *countdown(), first_match_hint(), game_over(),
        game_over_br(), game_over_speed_run(), bonus_video(), pause()], id="ui")


def popup_text():
    return obj("PopupText", [rect((0.5, 0.5), (0, 20), (400, 40)),
                             {"type": "Text", "fontSize": 20, "fontStyle": "Bold",
                              "shadow": True}], active=False)


def arrowhead():
    return obj("Arrowhead", [
        rect((0.95, 0.5), (0, 0), (40, 40)),
        {"type": "UIArrowhead", "references": {"rectTransform": "@arrowRoot",
                                               "nameText": "@arrowName",
                                               "arrowImage": "@arrowImage"}}], [
        # The picture points along the rectangle's down axis, so the rotation of
        # (angle + 180) turns it towards the hole.
        obj("ArrowImage", [rect((0.5, 0.5), (0, -28), (30, 36)),
                           {"type": "Image", "sprite": "Arrow", "raycastTarget": False}],
            id="arrowImage", rotation=[0, 0, 180]),
        obj("ArrowName", [rect((0.5, 0.5), (0, 0), (160, 24)),
                          {"type": "Text", "fontSize": 14, "outline": True}], id="arrowName"),
    ], id="arrowRoot")


def main():
    prefabs = ASSETS / "prefabs"
    prefabs.mkdir(parents=True, exist_ok=True)
    for name, content in [("display.json", display()), ("popup_text.json", popup_text()),
                          ("arrowhead.json", arrowhead())]:
        (prefabs / name).write_text(json.dumps(content, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
