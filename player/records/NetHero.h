/*
 * Holds one hero's saved state as plain fields; a new entry starts at level 1, locked and out of
 * battle.
 */
#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One hero of the player record.
struct NetHero
{
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    std::int32_t CurExp = 0;
    bool IsBattle = false;
    bool IsUnlock = false;

    NetHero() = default;
    explicit NetHero(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetHero, Id, Level, CurExp, IsBattle, IsUnlock)
};
