"""Builders for UI template nodes (the JSON of content/templates), shared by the screen generators.

A node is a dict {"name", "transform", "components", "children"} as the template parser reads it.
Positions and sizes are in the reference resolution's units (1080 x 1920, origin at the parent's
centre unless anchors say otherwise).
"""

from lib_caption_texts import caption_settings
import lib_ui_skin as SKIN

WHITE = "#FFFFFFFF"
PANEL_BG = "#23324AF0"


def node(name, pos=(0, 0), size=(100, 100), components=None, children=None, anchors=None, active=True, **extra):
    """A rect node; anchors=(min, max) stretches it (sizeDelta then is the inset). Its flat-colour
    images take their skin picture by lib_ui_skin's rule."""
    transform = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchors is not None:
        transform["anchorMin"], transform["anchorMax"] = list(anchors[0]), list(anchors[1])
    out = {"name": name, "transform": transform, "components": list(components or []),
           "children": list(children or [])}
    SKIN.skin_components(name, tuple(size) if anchors is None else None, out["components"])
    if not active:
        out["active"] = False
    out.update(extra)
    return out


def stretch(name, components=None, children=None):
    """A node filling its parent."""
    return node(name, (0, 0), (0, 0), components, children, anchors=((0, 0), (1, 1)))


def comp(kind, **settings):
    return {"type": kind, "settings": settings} if settings else {"type": kind}


def image(color=WHITE, sprite=None, raycast=True, **settings):
    if sprite is not None:
        settings["sprite"] = sprite
    if not raycast:
        settings["raycastTarget"] = False
    return comp("Image", color=color, **settings)


def text(value="", size=40, color=WHITE, align="MiddleCenter"):
    """A MyText; a fixed caption (lib_caption_texts) takes its text id, so it follows the language."""
    shown, text_id = caption_settings(value)
    settings = {"text": shown, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}
    if text_id:
        settings["m_LanguageId"] = text_id
    return comp("MyText", **settings)


def label(value, size=40, color=WHITE, name="Label"):
    """A text node filling its parent."""
    return stretch(name, [text(value, size, color)])


def text_node(name, pos, size, value="", font=40, color=WHITE, align="MiddleCenter"):
    return node(name, pos, size, [text(value, font, color, align)])


def button(name, pos, size, color, caption=None, font=44, components=None, children=None, baked=False):
    """An image with a UIButton; a caption adds a "Label" child. baked: the button's picture is in
    its colour and its tint white, for buttons the code tints white while they are available."""
    kids = ([label(caption, font)] if caption is not None else []) + list(children or [])
    look = image(WHITE, sprite=SKIN.baked_name(color), atlas=SKIN.ATLAS, type="Sliced") if baked else image(color)
    return node(name, pos, size, [look, comp("UIButton")] + list(components or []), kids)


def screen(name, view_type, view_settings=None, children=None, sorting=0):
    """The root of a screen template: canvas, scaler, raycaster and the view component."""
    settings = {"IsMask": False, "AlwaysShow": False}
    settings.update(view_settings or {})
    return {
        "name": name, "ui": True, "layer": "UI",
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [comp("Canvas", sortingOrder=sorting),
                       comp("CanvasScaler", scaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920], match=1),
                       comp("GraphicRaycaster"), comp(view_type, **settings)],
        "children": list(children or []),
    }


def find(root, path):
    """The node at a slash path under root ("" is root), or None."""
    current = root
    for part in [p for p in path.split("/") if p]:
        current = next((c for c in current["children"] if c["name"] == part), None)
        if current is None:
            return None
    return current


def ensure(root, path):
    """The node at path, making empty stretched nodes for the parts that do not exist yet."""
    current = root
    for part in [p for p in path.split("/") if p]:
        found = next((c for c in current["children"] if c["name"] == part), None)
        if found is None:
            found = stretch(part)
            current["children"].append(found)
        current = found
    return current
