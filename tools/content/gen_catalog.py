#!/usr/bin/env python3
"""The table list (content/Jsons/TableConfig.json) and the content catalog (content/catalog.json).

The catalog is built by scanning the content folders by rule, so running this again after
templates, sounds or skeletons were added picks them up:

| files                                   | address                                   | type      |
|-----------------------------------------|-------------------------------------------|-----------|
| Jsons/<X>.json                          | Jsons/<X>.json                            | Text      |
| templates/<path>.json                   | <path> (e.g. GuidePanel, Hero/11001/11001.prefab) | Template |
| skeletons/<folder>/<name>.json          | Skeleton/<folder>/<name>                  | Skeleton  |
| audio/<id>.wav                          | <id>                                      | AudioClip |
| atlases/<Name>.json                     | <Name>                                    | Atlas     |
| atlases/<folder>/<path>.json            | <folder>/<path> (Figures/Hero/11001, Scenes/94001) | Atlas |
| fonts/Default.json                      | Default                                   | Font      |
| fonts/<L>/<L>.asset.json                | <L>/<L>.asset                             | Font      |
| fonts/<L>/<name>.mat.json               | <L>/<name>.mat                            | Material  |
| text/<Name>.json                        | <Name>                                    | Text      |

Entries of content/catalog.extra.json (an object of address -> entry, optional) are added as
they stand, for assets no rule covers. An address made twice stops the generator.
Run: python3 tools/content/gen_catalog.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import json

from lib_tables import CONTENT, JSONS, ContentError, run, write_json, write_text

# Every table of the game, in the order the player-data start-up loads them.
TABLES = [
    "RewardTable", "ItemTable", "ArtResourceTable", "AtlasTable", "GradeTable", "QualityTable",
    "GameInitTable", "GameAdsTable", "FunctionUnlockTable", "MainTaskTypeTable", "RandomRewardTable",
    "AudioTable", "LanguagesTable", "LanguagesSelectTable", "HeroTable", "EquipmentTable", "SkillTable",
    "PartnerTable", "PartnerRaceTable", "FightAttributionTable", "NormalAttributionTable",
    "IllustratedBookTable", "BlessingTable", "AdsLvUpTable", "AttributeTable", "CardLvUpTable",
    "MagicCoreTable", "RelicsTable", "RelicsRaceTypeTable", "RelicsEquipTypeTable", "TraitsAttributionTable",
    "TraitsGearTable", "TraitsGradeTable", "TraitsRaceTypeTable", "TraitsTable", "TalentTable",
    "TechTreeTable", "MapTable", "MonsterRefreshTable", "MonsterTable", "DifficultyTable",
    "DiamondInstanceTable", "GoldInstanceTable", "RelicsInstanceTable", "TraitsInstanceTable",
    "AutoBattleTable", "BodyPartTable", "RoleTable", "RingTable", "RingGradeTable", "RingLvUpTable",
    "RingStrengthenTable", "RingAttributionTable", "RingBreakDownTable", "RingInstanceTable",
    "RingMonsterRefreshTable", "DiamondTable", "GiftTable", "GiftConfigureTable", "PassesTable",
    "PassesRewardTable", "PassesTaskTable", "DailyTaskTable", "MainTaskTable", "SignTable",
    "LuckyDrawTable", "LuckyLvTable", "PlacementTable", "WelfareTable", "DiaryTable", "DiaryLvRewardTable",
    "DiamondShopTable", "DiamondDrawTable", "GoldShopTable", "TaskTable", "MailTable", "HeroDiaryTable",
    "HeroDiaryLvRewardTable", "MineTable", "MineRefreshTable", "MineRewardTable", "GuideTable",
    "GuideCommandTable", "SoftGuideTable",
]


def rel(path):
    return path.relative_to(CONTENT).as_posix()


def strip(name, suffix):
    return name[: -len(suffix)] if name.endswith(suffix) else None


def scan():
    """(address, file, type) of every asset found by the rules, in a fixed order."""
    found = []
    for path in sorted(JSONS.glob("*.json")):
        found.append((f"Jsons/{path.name}", rel(path), "Text"))
    for path in sorted((CONTENT / "templates").rglob("*.json")):
        found.append((strip(path.relative_to(CONTENT / "templates").as_posix(), ".json"), rel(path), "Template"))
    for path in sorted((CONTENT / "skeletons").rglob("*.json")):
        found.append(("Skeleton/" + strip(path.relative_to(CONTENT / "skeletons").as_posix(), ".json"), rel(path), "Skeleton"))
    for path in sorted((CONTENT / "audio").glob("*.wav")):
        found.append((path.stem, rel(path), "AudioClip"))
    for path in sorted((CONTENT / "atlases").glob("*.json")):
        found.append((path.stem, rel(path), "Atlas"))
    for path in sorted((CONTENT / "atlases").glob("*/**/*.json")):
        found.append((strip(path.relative_to(CONTENT / "atlases").as_posix(), ".json"), rel(path), "Atlas"))
    fonts = CONTENT / "fonts"
    if (fonts / "Default.json").exists():
        found.append(("Default", rel(fonts / "Default.json"), "Font"))
    for path in sorted(fonts.glob("*/*.json")):
        name = path.relative_to(fonts).as_posix()
        if strip(name, ".asset.json"):
            found.append((strip(name, ".json"), rel(path), "Font"))
        elif strip(name, ".mat.json"):
            found.append((strip(name, ".json"), rel(path), "Material"))
    for path in sorted((CONTENT / "text").glob("*.json")):
        found.append((path.stem, rel(path), "Text"))
    return found


def build_catalog():
    entries = {}
    for address, file, kind in scan():
        if not address or address in entries:
            raise ContentError(f"catalog: address '{address}' is made twice (second from {file})")
        entries[address] = {"file": file, "type": kind}
    extra_path = CONTENT / "catalog.extra.json"
    if extra_path.exists():
        extra = json.loads(extra_path.read_text(encoding="utf-8"))
        if not isinstance(extra, dict):
            raise ContentError("catalog.extra.json: not an object of address -> entry")
        for address, entry in sorted(extra.items()):
            if address in entries:
                raise ContentError(f"catalog.extra.json: address '{address}' is already made by a rule")
            if not isinstance(entry, dict) or not isinstance(entry.get("file"), str) or not isinstance(entry.get("type"), str):
                raise ContentError(f"catalog.extra.json: entry '{address}' needs a 'file' and a 'type' text")
            entries[address] = entry
    for address, entry in entries.items():
        if not (CONTENT / entry["file"]).is_file():
            raise ContentError(f"catalog: '{address}' names a missing file {entry['file']}")
    return {"entries": {address: entries[address] for address in sorted(entries)}}


def main():
    if len(TABLES) != 84 or len(set(TABLES)) != 84:
        raise ContentError("the table list must name the 84 tables once each")
    write_json(JSONS / "TableConfig.json", {"tables": TABLES})
    missing = [name for name in TABLES if not (JSONS / f"{name}.json").exists()]
    if missing:
        print("warning: tables not written yet: " + ", ".join(missing), file=sys.stderr)
    entries = build_catalog()["entries"]
    lines = [json.dumps(a, ensure_ascii=False) + ": " + json.dumps(e, ensure_ascii=False) for a, e in entries.items()]
    write_text(CONTENT / "catalog.json", '{\n "entries": {\n  ' + ",\n  ".join(lines) + "\n }\n}\n")


if __name__ == "__main__":
    run(main)
