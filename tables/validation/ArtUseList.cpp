/*
 * Builds the fixed list of table columns that name art. Icon, SpriteNumber and Skeleton each fill
 * one ArtUse and leave the remaining fields at their defaults, MakeUses gathers the results, and
 * All hands out the one list. A column may appear several times when its value names several
 * assets: HeroTable's Id stands for an icon and for two skeletons.
 */
#include "tables/validation/ArtUse.h"

namespace
{

using Folder = GameEnum::SpineArtType;

// kind and direct keep their defaults, Sprite and false, so the column is read as an art id.
ArtUse Icon(const char* table, const char* column, const char* atlas = "Icon")
{
    ArtUse use;
    use.table = table;
    use.column = column;
    use.atlas = atlas;
    return use;
}

// Starts from Icon, so the atlas is "Icon", but the cell itself is the sprite's number.
ArtUse SpriteNumber(const char* table, const char* column)
{
    ArtUse use = Icon(table, column);
    use.direct = true;
    return use;
}

// An empty animations list still has the skeleton file and its view checked, only no animation
// names.
ArtUse Skeleton(const char* table, const char* column, Folder folder, std::vector<std::string> animations,
                const char* prefix = "", bool uiKey = false)
{
    ArtUse use;
    use.table = table;
    use.column = column;
    use.kind = ArtUse::Kind::Skeleton;
    use.folder = folder;
    use.prefix = prefix;
    use.uiKey = uiKey;
    use.animations = std::move(animations);
    return use;
}

// The figures stand when they are made and attack; effects play "Effect"; normal attacks loop
// "attack".
const std::vector<std::string> Figure{"stand", "attack"};
const std::vector<std::string> Effect{"Effect"};

// SkillTable's ResId is listed twice on purpose of its two names: a ResourceId of 305 needs both
// "305" and "Hit305" in the Skill folder.
std::vector<ArtUse> MakeUses()
{
    std::vector<ArtUse> uses{
        Icon("RewardTable", "ResId"),
        Icon("HeroTable", "Id"),
        Icon("EquipmentTable", "ResId"),
        Icon("SkillTable", "ResId"),
        Icon("PartnerTable", "ResId"),
        Icon("FightAttributionTable", "ResId"),
        Icon("NormalAttributionTable", "ResId"),
        Icon("RelicsTable", "ResId"),
        Icon("RelicsRaceTypeTable", "ResId"),
        Icon("TraitsGradeTable", "ResId"),
        Icon("TraitsRaceTypeTable", "ResId"),
        Icon("TalentTable", "ResId"),
        Icon("TechTreeTable", "ResId"),
        Icon("MapTable", "IconResId"),
        Icon("MapTable", "BgResId", "Chapter"),
        Icon("MapTable", "SelectionBg", "Chapter"),
        Icon("MapTable", "SelectionMonsterBg", "Chapter"),
        SpriteNumber("MineRefreshTable", "IconId"),

        Skeleton("HeroTable", "Id", Folder::Hero, Figure),
        Skeleton("HeroTable", "Id", Folder::UI_Heros, {}, "UI_", true),
        Skeleton("HeroTable", "NormalAttackResID", Folder::NormalAtk, {"attack"}),
        Skeleton("PartnerTable", "ResId", Folder::Partner, Figure),
        Skeleton("PartnerTable", "NormalAttackResId", Folder::NormalAtk, {"attack"}),
        Skeleton("SkillTable", "ResId", Folder::Skill, Effect),
        Skeleton("SkillTable", "ResId", Folder::Skill, Effect, "Hit"),
        Skeleton("MonsterTable", "ResId", Folder::Monster, Figure),
        Skeleton("MonsterTable", "HitResId", Folder::HitEffect, Effect),
        Skeleton("MonsterTable", "DeathResId", Folder::Effect, {}),
        Skeleton("MapTable", "SceneResId", Folder::Map, {}, "", true),
        Skeleton("GiftTable", "ResId", Folder::Gifts, {}),
    };
    // The battle scenes are named by their number itself.
    ArtUse scene = Skeleton("MonsterRefreshTable", "ScenesId", Folder::Map, {}, "", true);
    // Set by hand because Skeleton leaves direct false. push_back copies the use, so the same
    // object can be pointed at MapTable's SceneId afterwards without changing the entry already
    // added.
    scene.direct = true;
    uses.push_back(scene);
    scene.table = "MapTable";
    scene.column = "SceneId";
    uses.push_back(scene);
    return uses;
}

} // namespace

const std::vector<ArtUse>& ArtUseList::All()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<ArtUse> uses = MakeUses();
    return uses;
}
