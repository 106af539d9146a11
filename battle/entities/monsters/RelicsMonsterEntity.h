#pragma once

#include "battle/entities/monsters/MonsterEntity.h"

// The relics dungeon's monster. A boss stands instead of walking, comes in at 0.7 of its speed,
// stops AtkDis + 4 from the hero and never plays an attack; other monsters are plain ones.
class RelicsMonsterEntity : public MonsterEntity
{
public:
    using MonsterEntity::MonsterEntity;

    // The monster's Init; a boss then stands.
    void Init() override;
    void FirstInBattle() override;
    void InMoving() override;
    // No death burst, no death event, no drop.
    void OnSelfModelDieEvent(GameModel* model) override;

    bool isBoss = false;

    static constexpr float BossSpeedFactor = 0.7f;
    static constexpr float BossStopExtra = 4.0f;
};
