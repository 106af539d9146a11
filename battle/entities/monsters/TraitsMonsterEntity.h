#pragma once

#include "battle/entities/monsters/MonsterEntity.h"
#include "engine/core/Connection.h"

#include <cstdint>

// The traits dungeon's boss: it cannot die, has no health bar, and each attack takes the next
// share of the hero's maximum HP from its model's CdHurtPercent, in turn.
class TraitsMonsterEntity : public MonsterEntity
{
public:
    using MonsterEntity::MonsterEntity;

    // No health bar; the monster's Init; undying; the ticker follows the model's cooldown.
    void Init() override;
    void Dispose() override;
    // Attacks at once when ready, else stands.
    void FirstInBattle() override;
    // "attack" once; when it completes the hero loses HpMax × the current share.
    void NormalAtkExecute() override;
    // The boss cannot die; Die ends it as the other dungeon kinds end.
    void OnSelfModelDieEvent(GameModel* model) override;
    // The attack ticker starts again.
    void OnCdChange(double cd);

    // Index into the model's CdHurtPercent.
    std::int32_t hurtIndex = 0;

private:
    void OnAttackFinish();

    engine::Connection m_AtkCdChange;
};
