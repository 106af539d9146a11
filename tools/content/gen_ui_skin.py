#!/usr/bin/env python3
"""The UI skin atlas (content/atlases/UISkin.json and its pictures in content/atlases/UISkin/):
nine-slice panels, rows, buttons, close buttons, tabs, the description box, dots, the arrow sign
and the guide's hand and bubble. The bar pictures of the Battle atlas and the pass tabs are painted
here too (skin_battle_pictures, skin_pass_pictures) for the generators that write those atlases.

Which template image takes which picture is lib_ui_skin's rule.
Run: python3 tools/content/gen_ui_skin.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_skin_png as P
import lib_ui_skin as S
from lib_tables import CONTENT, dumps_rows, run, write_bytes, write_text


def _button(colour=None):
    gloss = 6 if colour else 0
    return P.box(48, 48, 12, edge=2.0, edge_shade=50, bottom=5, bottom_shade=175, colour=colour, gloss=gloss)


def skin_sprites():
    """(name, picture, border) of every skin sprite; borders are left, bottom, right, top pixels."""
    out = [
        ("panel", P.box(48, 48, 14, edge=2.5, edge_shade=60, groove=(5, 2, 170)), (16, 16, 16, 16)),
        ("row", P.box(32, 32, 8, edge=1.5, edge_shade=90, bottom=3, bottom_shade=205), (10, 10, 10, 10)),
        ("btn", _button(), (16, 16, 16, 16)),
        ("close", P.box(48, 48, 20, edge=2.0, edge_shade=50, bottom=5, bottom_shade=175), (22, 22, 22, 22)),
        ("tab", P.box(48, 48, 12, edge=2.0, edge_shade=60, square_bottom=True), (16, 4, 16, 16)),
        # The description box is baked dark: the trait book shows its grade pictures untinted in it.
        ("box", P.box(32, 32, 10, edge=1.5, edge_shade=120, colour=(0x2A, 0x3A, 0x56)), (12, 12, 12, 12)),
        ("dot", P.disc(32), (0, 0, 0, 0)),
        ("arrow", P.arrow(48), (0, 0, 0, 0)),
        ("hand", P.hand(96), (0, 0, 0, 0)),
        ("bubble", P.bubble(64), (24, 24, 24, 24)),
    ]
    out += [(S.baked_name(c), _button(P.hex_rgb(c)), (16, 16, 16, 16)) for c in S.BAKED_BUTTONS]
    return out + skin_small_sprites()


def skin_small_sprites():
    """The pictures of the parts too small or too thin for a row: bar tracks and their fills,
    tags and chips, the screen-wide strips of the hub's top and bottom bars, the upgrade arrow and the wheel's pointer."""
    return [
        ("bar", P.box(16, 16, 5, edge=1.5, edge_shade=70), (6, 6, 6, 6)),
        ("fill", P.box(16, 16, 4, edge=1.0, edge_shade=120, bottom=3, bottom_shade=195), (5, 5, 5, 5)),
        ("plate", P.box(24, 24, 7, edge=1.5, edge_shade=80, bottom=2, bottom_shade=200), (8, 8, 8, 8)),
        # Square at their ends to meet the screen's sides; shaded on the edge that faces the page.
        ("header", P.strip(8, 16, top=0, bottom=4), (0, 5, 0, 1)),
        ("footer", P.strip(8, 16, top=2, bottom=0), (0, 1, 0, 3)),
        ("up", P.up_arrow(48), (0, 0, 0, 0)),
        ("pointer", P.pointer(40, 60), (0, 0, 0, 0)),
    ]


def skin_battle_pictures():
    """The Battle atlas's bar pictures: the fill (rounded ends, a darker lower edge) and the tile
    that frames bars and scene strips (a dark rim)."""
    return {
        "battle_fill": (P.box(16, 16, 3, edge=1.0, edge_shade=120, bottom=3, bottom_shade=195), (4, 4, 4, 4)),
        "battle_tile": (P.box(16, 16, 4, edge=1.5, edge_shade=70), (5, 5, 5, 5)),
    }


def skin_pass_pictures(open_colour, close_colour):
    """The pass's tab pictures, in their own colours: the open tab bright with a lighter top."""
    return {
        "pass_tab_open": (P.box(48, 48, 14, edge=2.0, edge_shade=60, colour=P.hex_rgb(open_colour), gloss=5,
                                square_bottom=True), (16, 4, 16, 16)),
        "pass_tab_close": (P.box(48, 48, 14, edge=2.0, edge_shade=70, colour=P.hex_rgb(close_colour),
                                 square_bottom=True), (16, 4, 16, 16)),
    }


def write_pictures(atlas, pictures):
    """Writes atlases/<atlas>/<name>.png for each (picture, border); the atlas entries for them."""
    folder = CONTENT / "atlases" / atlas
    folder.mkdir(parents=True, exist_ok=True)
    entries = []
    for name, (picture, border) in pictures.items():
        write_bytes(folder / f"{name}.png", picture.png())
        entries.append({"name": name, "file": f"atlases/{atlas}/{name}.png", "width": picture.width,
                        "height": picture.height, "border": list(border)})
    return entries


def main():
    sprites = skin_sprites()
    folder = CONTENT / "atlases" / S.ATLAS
    if folder.exists():
        wanted = {f"{name}.png" for name, _, _ in sprites}
        for stale in sorted(folder.iterdir()):
            if stale.name not in wanted:
                stale.unlink()
    entries = write_pictures(S.ATLAS, {name: (picture, border) for name, picture, border in sprites})
    write_text(CONTENT / "atlases" / f"{S.ATLAS}.json",
               dumps_rows({"name": S.ATLAS, "pixelsPerUnit": 100, "sprites": entries}))


if __name__ == "__main__":
    run(main)
