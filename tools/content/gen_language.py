#!/usr/bin/env python3
"""Writes the language table content/Jsons/LanguagesTable.json: one row per text id with its
simplified Chinese, traditional Chinese, English and Korean text.

Sources, merged by id (an id given twice with different texts stops the generator):
- the texts the code names (lib_code_texts.py, ids 10000-11999);
- the captions of the view templates (lib_caption_texts.py, ids 12000-12399);
- the texts of the shared, growth, relic, trait, talent and research tables (built in memory
  exactly as gen_shared.py and gen_growth.py write them);
- tools/content/table_texts.json, the texts of the other content generator's tables, an object
  mapping the decimal id to {"CN", "TW", "EN", "KR"}.
Every text id that any table file under content/Jsons names is checked; one that no source
gives gets a placeholder "[id]" and a warning. Usage: tools/content/gen_language.py.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import json
from pathlib import Path

from lib_shared_growth_build import build_all
from lib_tables import ContentError, TableSet, read_table, run, text_ids_of
from lib_schemas import TEXT_COLUMNS
from lib_language_texts import Texts
from lib_code_texts import UI_TEXTS
import lib_caption_texts

TABLE_TEXTS = Path(__file__).resolve().parent / "table_texts.json"
CODE_IDS = range(10000, 12000)


def code_texts():
    texts = Texts()
    for text_id, (cn, en, kr) in sorted(UI_TEXTS.items()):
        if text_id not in CODE_IDS:
            raise ContentError(f"code text {text_id} lies outside {CODE_IDS.start}-{CODE_IDS.stop - 1}")
        texts.add(text_id, cn, en, kr, origin="code text")
    return texts


def caption_texts():
    texts = Texts()
    for text_id in sorted(lib_caption_texts.CAPTIONS):
        cn, tw, en, kr = lib_caption_texts.texts_of(text_id)
        texts.add(text_id, cn, en, kr, tw=tw, origin="caption")
    return texts


def other_texts(texts):
    if not TABLE_TEXTS.exists():
        return
    data = json.loads(TABLE_TEXTS.read_text(encoding="utf-8"))
    if not isinstance(data, dict):
        raise ContentError(f"{TABLE_TEXTS.name}: not an object of texts")
    for key, row in sorted(data.items(), key=lambda kv: int(kv[0])):
        text_id = int(key)
        if not isinstance(row, dict):
            raise ContentError(f"{TABLE_TEXTS.name} {key}: not an object")
        cn = row.get("CN", "")
        en = row.get("EN", cn)
        if text_id in texts.rows:
            raise ContentError(f"{TABLE_TEXTS.name} {key}: the id is already taken ({texts.origin[text_id]})")
        texts.add(text_id, cn, en, row.get("KR", en), tw=row.get("TW", cn), origin=TABLE_TEXTS.name)


def referenced_ids():
    """(text id, where) of every text-id column in every table file on disk."""
    out = []
    for table in sorted(TEXT_COLUMNS):
        rows = read_table(table)
        if rows:
            out.extend(text_ids_of(table, rows))
    return out


def main():
    _tables, texts = build_all()
    texts.merge(code_texts())
    texts.merge(caption_texts())
    other_texts(texts)
    for text_id, where in referenced_ids():
        if text_id not in texts:
            print(f"warning: {where} names text {text_id}, which no source writes; "
                  f"a placeholder is used", file=sys.stderr)
            label = f"[{text_id}]"
            texts.add(text_id, label, label, label, tw=label, origin="placeholder")
    rows = [{"Id": text_id, **texts.rows[text_id]} for text_id in sorted(texts.rows)]
    out = TableSet()
    out.add("LanguagesTable", rows)
    for name in out.write():
        print(f"wrote {name}.json")


if __name__ == "__main__":
    run(main)
