#!/usr/bin/env python3
"""Writes the shared tables: rewards, items, art, grades, start settings, ad placements, feature
unlocks, task types, random boxes, sounds and the language list (content/Jsons/*Table.json).

Usage: tools/content/gen_shared.py. Nothing is written when a check fails.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from lib_shared_growth_build import SHARED_TABLES, build_all
from lib_tables import TableSet, run


def main():
    everything, _texts = build_all()
    mine = TableSet()
    for name in SHARED_TABLES:
        mine.tables[name] = everything.tables[name]
    for name in mine.write():
        print(f"wrote {name}.json")


if __name__ == "__main__":
    run(main)
