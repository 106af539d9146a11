#!/usr/bin/env python3
"""Writes the hero-growth tables (heroes, equipment, skills, partners, attributes, illustrated
book, blessings) and the relic, trait, talent and research tables (content/Jsons/*Table.json).

Usage: tools/content/gen_growth.py. Nothing is written when a check fails.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from lib_shared_growth_build import SHARED_TABLES, build_all
from lib_tables import TableSet, run


def main():
    everything, _texts = build_all()
    mine = TableSet()
    for name, rows in everything.tables.items():
        if name not in SHARED_TABLES:
            mine.tables[name] = rows
    for name in mine.write():
        print(f"wrote {name}.json")


if __name__ == "__main__":
    run(main)
