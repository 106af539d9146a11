#pragma once

#include "battle/entities/monsters/MonsterEntity.h"

#include <cstdint>

// The gold dungeon's boss: hidden until it moves, it shows up 3.5 units left of its spawn point
// and runs away to the right while the scene scrolls; it stops AtkDis + 3 ahead of the hero.
class GoldMonsterEntity : public MonsterEntity
{
public:
    using MonsterEntity::MonsterEntity;

    // The stage stops scrolling, then the base Dispose.
    void Dispose() override;
    // The monster's Init, then hidden.
    void Init() override;
    // No attack at once: it keeps running and the scene scrolls.
    void FirstInBattle() override;
    // Shown and moved 3.5 units left.
    void FirstInMoving() override;
    // Runs right until AtkDis + 3 ahead of the target.
    void InMoving() override;
    // The monster's hurt effect, a flinch, and a second burst above it.
    void OnHurtEffect() override;
    // No death burst, no death event, no drop.
    void OnSelfModelDieEvent(GameModel* model) override;

    static constexpr float AppearOffsetX = 3.5f;
    static constexpr float StopAheadExtra = 3.0f;

private:
    // The flinch is over: it runs on.
    void OnByAttackFinish();
};
