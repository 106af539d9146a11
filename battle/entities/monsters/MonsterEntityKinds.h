#pragma once

#include <cstdint>
#include <string_view>

// The monster entity kinds by name, for the stage's creation by name: the dungeon's
// MapTable.Type picks the kind (1 diamond, 2 gold, 3 relics, 4 traits, any other the plain one).
class MonsterEntityKinds
{
public:
    // Registers the five kinds with the EntityRegistry (those not registered yet).
    static void Register();
    // "DiamondMonsterEntity", "GoldMonsterEntity", "RelicsMonsterEntity", "TraitsMonsterEntity",
    // else "MonsterEntity".
    static std::string_view KindName(std::int32_t mapType);
};
