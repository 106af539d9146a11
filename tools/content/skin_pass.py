#!/usr/bin/env python3
"""Gives the UI templates no generator writes (content/templates/**, "ui": true at the root) the
skin's pictures: each flat-colour Image takes the UISkin sprite lib_ui_skin's rule picks for its
node's name, size and buttons, as lib_ui does for the generated templates (so over those, which
it reads too, it finds nothing left to change).

Idempotent: an image that names a sprite is kept, so running it again (after a merge that edits
those templates) changes only what is new. The new settings are written into the file's text
where they go and the rest of it is kept as it stands, so the diff (and a later merge) is small.
A template that does not parse is reported by name and left as it is.
Run before gen_catalog: python3 tools/content/skin_pass.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import json
import re

import lib_ui_skin as SKIN
from lib_tables import CONTENT, run, write_text

TEMPLATES = CONTENT / "templates"
DEFAULT_SIZE = (100, 100)  # a rect without sizeDelta


class Located(dict):
    """A parsed JSON object with the text offsets of its braces and of its last value's end."""
    start = end = last = 0


_NUMBER = re.compile(r"-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][-+]?\d+)?")
_SPACE = re.compile(r"\s*")


def parse(text, i=0):
    """(value, end) of the JSON value at offset i; objects are Located. Raises ValueError."""
    i = _SPACE.match(text, i).end()
    if i >= len(text):
        raise ValueError("unexpected end")
    c = text[i]
    if c == "{":
        out = Located()
        out.start = i
        i = _SPACE.match(text, i + 1).end()
        if text[i] == "}":
            out.end = i
            return out, i + 1
        while True:
            i = _SPACE.match(text, i).end()
            if text[i] != '"':
                raise ValueError(f"a key expected at {i}")
            key, i = json.decoder.scanstring(text, i + 1)
            i = _SPACE.match(text, i).end()
            if text[i] != ":":
                raise ValueError(f"':' expected at {i}")
            out[key], i = parse(text, i + 1)
            out.last = i
            i = _SPACE.match(text, i).end()
            if text[i] == "}":
                out.end = i
                return out, i + 1
            if text[i] != ",":
                raise ValueError(f"',' expected at {i}")
            i += 1
    if c == "[":
        out = []
        i = _SPACE.match(text, i + 1).end()
        if text[i] == "]":
            return out, i + 1
        while True:
            value, i = parse(text, i)
            out.append(value)
            i = _SPACE.match(text, i).end()
            if text[i] == "]":
                return out, i + 1
            if text[i] != ",":
                raise ValueError(f"',' expected at {i}")
            i += 1
    if c == '"':
        return json.decoder.scanstring(text, i + 1)
    for word, value in (("true", True), ("false", False), ("null", None)):
        if text.startswith(word, i):
            return value, i + len(word)
    number = _NUMBER.match(text, i)
    if not number:
        raise ValueError(f"a value expected at {i}")
    return json.loads(number.group()), number.end()


def _size(node):
    transform = node.get("transform") or {}
    lo, hi = transform.get("anchorMin"), transform.get("anchorMax")
    if lo is not None and hi is not None and lo != hi:
        return None  # stretched: its size depends on the parent
    size = transform.get("sizeDelta", DEFAULT_SIZE)
    return (float(size[0]), float(size[1])) if isinstance(size, list) and len(size) == 2 else None


def _indent(text, offset):
    """The leading white space of the line holding offset."""
    start = text.rfind("\n", 0, offset) + 1
    return text[start:start + len(text[start:]) - len(text[start:].lstrip(" \t"))]


def _members(pairs, text, obj):
    """The inserted members after obj's last one: one a line, indented as it, where obj is laid
    out one member a line (as the generators write), else on its line."""
    if "\n" not in text[obj.start:obj.end]:
        return "".join(f", {k}: {v}" for k, v in pairs)
    indent = _indent(text, obj.last)
    return "".join(f",\n{indent}{k}: {v}" for k, v in pairs)


def edits(node, text):
    """(offset, text) insertions that skin a node's images and its children's."""
    if not isinstance(node, dict):
        return []
    out = []
    components = [c for c in node.get("components") or [] if isinstance(c, Located)]
    size = _size(node)
    is_button = any(c.get("type") in ("UIButton", "UIIgnoreAlphaButton") for c in components)
    for c in components:
        if c.get("type") != "Image":
            continue
        settings = c.get("settings")
        if settings is not None and not isinstance(settings, Located):
            continue
        trial = dict(settings or {})
        if not SKIN.skin_image(trial, str(node.get("name", "")), size, is_button):
            continue
        pairs = [(json.dumps(k), json.dumps(trial[k])) for k in trial if k not in (settings or {})]
        if settings is None and "\n" in text[c.start:c.end]:
            indent = _indent(text, c.last)
            inner = ",\n".join(f"{indent} {k}: {v}" for k, v in pairs)
            out.append((c.last, f',\n{indent}"settings": {{\n{inner}\n{indent}}}'))
        elif settings is None:
            out.append((c.last, ', "settings": {' + ", ".join(f"{k}: {v}" for k, v in pairs) + "}"))
        elif settings:
            out.append((settings.last, _members(pairs, text, settings)))
        else:
            out.append((settings.end, ", ".join(f"{k}: {v}" for k, v in pairs)))
    for child in node.get("children") or []:
        out += edits(child, text)
    return out


def skin_text(text):
    """The template text with its images skinned (the same text when nothing is to change)."""
    root, _ = parse(text)
    if not isinstance(root, dict) or not root.get("ui"):
        return text
    for offset, insert in sorted(edits(root, text), reverse=True):
        text = text[:offset] + insert + text[offset:]
    return text


def main():
    changed = 0
    for path in sorted(TEMPLATES.rglob("*.json")):
        text = path.read_text(encoding="utf-8")
        try:
            json.loads(text)
            skinned = skin_text(text)
        except (ValueError, IndexError) as error:
            print(f"skin_pass: {path.relative_to(CONTENT)} does not parse ({error}); left as it is", file=sys.stderr)
            continue
        if skinned != text:
            write_text(path, skinned)
            changed += 1
    print(f"skin_pass: {changed} template(s) skinned")


if __name__ == "__main__":
    run(main)
