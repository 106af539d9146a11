#!/usr/bin/env python3
"""The loading view of the first scene (content/templates/LoadProgressView.json): a full-screen
overlay with the message line, the bar and its percent, the loading tips, and the retry button a
start-up fault shows (hidden until then), and an event system of its own for that button.
The first scene takes its parts by these names: "ProgressBar/Fg" (the filled bar), "LoadDes",
"LoadPercent", "Tip1", "Tip2", "RetryBtn".
Run: python3 tools/content/gen_loading_view.py   (then tools/content/gen_catalog.py)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
from lib_tables import CONTENT, run, write_json

BAR_BACK = "#1B2233FF"
BAR_FILL = "#F2B530FF"
RETRY = "#3FA35BFF"


def line(name, y, value, font, colour, language=0):
    """A centred text line; a language id makes the text follow the language table."""
    component = U.text(value, font, colour)
    if language:
        component["settings"]["m_LanguageId"] = language
    return U.node(name, (0, y), (960, 90), [component])


def build():
    bar = U.node("ProgressBar", (0, -620), (900, 56), [U.image(BAR_BACK, raycast=False)], [
        U.node("Fg", (0, 0), (-12, -12), [U.image(BAR_FILL, raycast=False, type="Filled", fillMethod="Horizontal",
                                                   fillOrigin=0, fillAmount=0.0)], anchors=((0, 0), (1, 1))),
    ])
    return {
        "name": "LoadProgressView", "ui": True, "layer": "UI",
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [U.comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=900),
                       U.comp("CanvasScaler", scaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920], match=1),
                       U.comp("GraphicRaycaster")],
        "children": [
            U.stretch("Background", [U.image("#2A3B5CFF", flatColor=True)]),  # a plain ground on purpose
            U.node("Title", (0, 300), (960, 160), [U.text("IDLE BATTLE", 110, "#FFE08AFF")]),
            line("LoadDes", -540, "", 44, "#FFFFFFFF"),
            bar,
            line("LoadPercent", -700, "", 40, "#FFFFFFFF"),
            line("Tip1", -800, "", 34, "#B8C7E0FF", 11081),
            line("Tip2", -860, "", 34, "#B8C7E0FF", 11082),
            # Above the message line, clear of the title: a fault's message and its retry together.
            dict(U.button("RetryBtn", (0, -400), (420, 120), RETRY, "Retry", 52), active=False),
            # The panels' event system comes with the UI root, late in the loading: until then the
            # retry needs this one to be tapped. Shown last, it takes the input while the view is up.
            {"name": "EventSystem", "ui": False, "components": [U.comp("EventSystem", multiTouch=False)]},
        ],
    }


def main():
    write_json(CONTENT / "templates" / "LoadProgressView.json", build())


if __name__ == "__main__":
    run(main)
