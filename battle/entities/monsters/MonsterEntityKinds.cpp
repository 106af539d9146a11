/*
 * Links a dungeon's map type to a monster class through a name. Register puts each class into the
 * EntityRegistry under its name, and KindName returns the name to create by. The strings in the
 * two methods must match exactly, and Register has to run before a name is used for creation.
 */
#include "battle/entities/monsters/MonsterEntityKinds.h"

#include "battle/entities/monsters/DiamondMonsterEntity.h"
#include "battle/entities/monsters/GoldMonsterEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/entities/monsters/RelicsMonsterEntity.h"
#include "battle/entities/monsters/TraitsMonsterEntity.h"
#include "core/entities/EntityRegistry.h"

#include <string>

namespace
{

template <class T> void RegisterKind(std::string_view name)
{
    // The check lets Register run again without registering a name twice.
    if (!LumoFrameWork::EntityRegistry::Contains(name))
        LumoFrameWork::EntityRegistry::Register<T>(std::string(name));
}

} // namespace

void MonsterEntityKinds::Register()
{
    RegisterKind<MonsterEntity>("MonsterEntity");
    RegisterKind<DiamondMonsterEntity>("DiamondMonsterEntity");
    RegisterKind<GoldMonsterEntity>("GoldMonsterEntity");
    RegisterKind<RelicsMonsterEntity>("RelicsMonsterEntity");
    RegisterKind<TraitsMonsterEntity>("TraitsMonsterEntity");
}

std::string_view MonsterEntityKinds::KindName(std::int32_t mapType)
{
    switch (mapType)
    {
    case 1:
        return "DiamondMonsterEntity";
    case 2:
        return "GoldMonsterEntity";
    case 3:
        return "RelicsMonsterEntity";
    case 4:
        return "TraitsMonsterEntity";
    // Type 0, negative and unlisted types all end here, so a new map type yields plain monsters
    // until it gets a case.
    default:
        return "MonsterEntity";
    }
}
