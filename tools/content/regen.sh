#!/usr/bin/env bash
# Rebuilds everything under content/ from the generators, in the order their inputs need.
# Generated files are never edited by hand: after a change to a generator (or a merge of two),
# run this and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")"
for gen in gen_ui_skin gen_shared gen_growth gen_battle gen_liveops gen_wheel_art gen_mining_guide gen_assets gen_battle_views \
    gen_equip_screens gen_hero_blessing_screens gen_item_cells gen_loading_view gen_magic_gift_screens \
    gen_mine_panel gen_pass_panels gen_relic_screens gen_research_book_screens hub/gen_hub \
    gen_captions skin_pass gen_language gen_catalog; do
    python3 "$gen.py" >/dev/null || { echo "regen.sh: $gen.py failed" >&2; exit 1; }
done
