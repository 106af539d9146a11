#!/usr/bin/env python3
"""The caption pass over every view template under content/templates: a text whose literal is a
fixed caption of lib_caption_texts takes the caption's text id (MyText's m_LanguageId) and the
default language's text, and a level placeholder becomes empty, so every screen shows one
language. Generated templates get this from lib_ui's text helpers already; the pass brings the
templates no generator writes along. It is idempotent and rewrites only the files it changes.
Run by regen.sh after the generators that write templates, before gen_catalog.py.
Usage: tools/content/gen_captions.py
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import json
import re

from lib_caption_texts import caption_settings
from lib_tables import CONTENT, ContentError, dumps, run, write_text

TEXT_TYPES = {"MyText"}


def convert(node, where):
    """Converts the node's subtree in place; returns how many texts changed."""
    changed = 0
    for component in node.get("components", []):
        settings = component.get("settings")
        if component.get("type") not in TEXT_TYPES or not isinstance(settings, dict):
            continue
        value = settings.get("text")
        if not isinstance(value, str) or settings.get("m_LanguageId", 0):
            continue
        shown, text_id = caption_settings(value)
        if shown != value or text_id:
            settings["text"] = shown
            if text_id:
                settings["m_LanguageId"] = text_id
            changed += 1
    for child in node.get("children", []):
        changed += convert(child, where)
    return changed


def rewrite_in_place(original, converted):
    """The file's own text with each converted caption edited where it stands, so a hand-laid-out
    template keeps its layout; None when that does not give the converted template."""

    def edit(match):
        shown, text_id = caption_settings(json.loads(match.group(1)))
        out = '"text": ' + json.dumps(shown, ensure_ascii=False)
        return out + (f', "m_LanguageId": {text_id}' if text_id else "")

    # A text already followed by its id is left alone.
    pattern = r'"text": ("(?:[^"\\]|\\.)*")(?!\s*,\s*"m_LanguageId")'
    edited = re.sub(pattern, edit, original)
    try:
        return edited if json.loads(edited) == converted else None
    except ValueError:
        return None


def main():
    total = 0
    for path in sorted((CONTENT / "templates").rglob("*.json")):
        where = path.relative_to(CONTENT)
        try:
            original = path.read_text(encoding="utf-8")
            root = json.loads(original)
        except (OSError, ValueError) as error:
            raise ContentError(f"{where}: not a readable template ({error})")
        count = convert(root, where)
        if count:
            write_text(path, rewrite_in_place(original, root) or dumps(root))
            print(f"{where}: {count} captions")
            total += count
    print(f"{total} captions converted")


if __name__ == "__main__":
    run(main)
