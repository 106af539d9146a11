"""The UI skin: which picture of the UISkin atlas a template's flat-colour image takes, by rule.

lib_ui applies skin_image() to every node it builds, and skin_pass.py applies it to the templates
no generator writes, so both kinds look alike. The template's colour stays the image's colour: it
tints the neutral pictures, whose middles are white, so a part still shows its own colour where
its middle stands. Images the rule leaves flat: translucent ones (dims, select marks, click
areas), white ones (the code gives those their sprite), thin ones (lines) and those with a sprite
or a draw type of their own; and small ones that are no button (badges and marks).
"""

ATLAS = "UISkin"

# Buttons the code tints white while they are available take a picture in their own colour
# (so white shows it as it is); lib_ui.button(..., baked=True) names them by colour.
BAKED_BUTTONS = ("#2F7D4FFF", "#2F9E5AFF", "#3FA34DFF", "#DCA028FF", "#3C8CDCFF", "#C0392BFF", "#E67E22FF")


def baked_name(colour):
    if colour.upper() not in BAKED_BUTTONS:
        raise ValueError(f"no baked button picture in {colour}; add it to lib_ui_skin.BAKED_BUTTONS")
    return "btn_" + colour[1:7].lower()


def _alpha(colour):
    if not isinstance(colour, str) or not colour.startswith("#") or len(colour) not in (7, 9):
        return None
    return int(colour[7:9], 16) if len(colour) == 9 else 255


# The guide's hand and bubble, by node name (the bubble's ground is stretched over its dialog).
NAMED = {"Hand": "hand", "DialogBg": "bubble"}


def pick(name, size, colour, is_button):
    """The skin sprite for an image of that node name, size (None: stretched) and colour, or None
    to leave it flat."""
    alpha = _alpha(colour)
    if alpha is None or alpha < 0xE0 or colour.upper().startswith("#FFFFFF"):
        return None
    named = NAMED.get(name.rstrip("0123456789"))
    if named is not None:
        return named
    if size is None:
        return None
    w, h = size
    if min(w, h) < 20:
        return None
    if is_button:
        if "close" in name.lower() and max(w, h) <= 160:
            return "close"
        if name.endswith(("Tab", "TabBtn")) or name.startswith("Toggle"):
            return "tab"
        return "btn"
    if w >= 400 and h >= 400:
        return "panel"
    if abs(w - h) <= 4 and w <= 44:
        return "dot"
    if min(w, h) < 64:
        return None  # badges, tags and marks: a rounded corner would eat their few pixels
    return "row"


def skin_image(settings, name, size, is_button):
    """Gives an Image component's settings (a dict, changed in place) its skin sprite by the rule,
    or marks it a flat colour on purpose (settle); returns whether it changed them. Settings that
    already name a sprite or a draw type are kept."""
    if "sprite" in settings or "flatColor" in settings:
        return False
    if "type" in settings or "fillAmount" in settings:
        return settle_fill(settings)
    sprite = pick(name, size, settings.get("color"), is_button)
    if sprite is None:
        sprite = settle(name, size, settings.get("color"), is_button)
        if sprite is None:
            return False
        if sprite == FLAT:
            settings["flatColor"] = True
            return True
    settings["atlas"] = ATLAS
    settings["sprite"] = sprite
    settings["type"] = "Sliced"
    return True


# What settle gives an image that is a flat colour on purpose.
FLAT = "flat"

# Stretched parts that take a picture though their size is their parent's, by node name: the
# hub's screen-wide top and bottom bars, pages, slot frames, toggle marks, the grounds of reward
# cells and the stat tips' plates.
STRETCHED = {
    "TopBg": "header", "MenuBg": "footer", "Page": "panel", "Frame": "row", "Checkmark": "tab",
    "Bg": "row", "UpBg": "plate", "DownBg": "plate", "Open": "plate",
}


# Tags whose text runs to their corners: a rounded picture would cut their lines' ends.
FLAT_NAMED = ("Discount",)

# Small signs that are a shape rather than a plate, by node name.
SIGNS = {"Arrow": "up", "Pointer": "pointer"}


def settle(name, size, colour, is_button=False):
    """For an image pick leaves flat: the small picture it still takes (bars, tags, badges), FLAT
    where the flat colour is its look (dims, masks, highlights, lines, backdrops), or None where
    the code gives it its picture (opaque white ones). A white button the code tints takes the
    neutral button picture, so its tint shows on a button."""
    alpha = _alpha("#FFFFFFFF" if colour is None else colour)
    if alpha is None or alpha <= 0x03:
        return None
    base = name.rstrip("0123456789")
    if alpha >= 0xE0 and (colour is None or colour.upper().startswith("#FFFFFF")):
        if is_button and size is not None and min(size) >= 20:
            return "btn"
        return None
    if base in FLAT_NAMED:
        return FLAT
    if base in SIGNS and size is not None:
        return SIGNS[base]
    if size is None:
        named = STRETCHED.get(base)
        if named is not None and alpha >= 0xC0:
            return named
        return FLAT if alpha < 0xE0 else None
    w, h = size
    if min(w, h) < 12:
        return FLAT  # lines and cursors
    if alpha < 0xE0 and not (base.endswith("Bg") and min(w, h) >= 20):
        return FLAT  # dims, masks, select marks, backdrops of lists
    if max(w, h) >= 3 * min(w, h):
        return "bar"  # bar tracks, labels and chips
    if min(w, h) < 20:
        return FLAT
    return "plate"  # badges, marks and tags: square enough for the text some of them carry


def settle_fill(settings):
    """A filled bar's fill with no picture of its own is a plain fill in its track: flat on purpose."""
    colour = settings.get("color")
    if settings.get("type") != "Filled" or _alpha(colour) is None or colour.upper().startswith("#FFFFFF"):
        return False  # white: the code gives it its picture
    settings["flatColor"] = True
    return True


def skin_components(name, size, components):
    """Applies skin_image to the Image components of one node (size None: a stretched node)."""
    is_button = any(c.get("type") in ("UIButton", "UIIgnoreAlphaButton") for c in components)
    count = 0
    for c in components:
        if c.get("type") == "Image":
            settings = c.setdefault("settings", {})
            if skin_image(settings, name, size, is_button):
                count += 1
            elif not settings:
                del c["settings"]
    return count
