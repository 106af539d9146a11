#pragma once

#include "battle/entities/monsters/MonsterEntity.h"

// The diamond dungeon's monster: a plain monster whose death pays and announces nothing.
class DiamondMonsterEntity : public MonsterEntity
{
public:
    using MonsterEntity::MonsterEntity;

    // No death burst, no death event, no drop.
    void OnSelfModelDieEvent(GameModel* model) override;
};
