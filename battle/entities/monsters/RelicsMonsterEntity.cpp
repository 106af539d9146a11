/*
 * Gives bosses their own movement and battle start while other monsters fall through to
 * MonsterEntity. Init sets isBoss from the spawn record, and InMoving and FirstInBattle branch on
 * it.
 */
#include "battle/entities/monsters/RelicsMonsterEntity.h"

#include "battle/maps/MonsterInfo.h"
#include "battle/models/GameModel.h"

void RelicsMonsterEntity::Init()
{
    MonsterEntity::Init();
    const MonsterInfo* info = GetMonsterInfo();
    // Without a spawn record the monster counts as a plain one.
    if (info == nullptr || !info->IsBoss()) return;
    isBoss = true;
    PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
}

void RelicsMonsterEntity::InMoving()
{
    if (!isBoss)
    {
        MonsterEntity::InMoving();
        return;
    }
    // A boss glides in standing: no first-frame step and no dead-target check.
    MoveLeft(BossSpeedFactor);
    SortByY();
    // With an AtkDis of 2 the boss stops 6 units from the target.
    if (model != nullptr && InReach(model->AtkDis() + BossStopExtra)) ChangeState(EntityState::InBattle);
}

void RelicsMonsterEntity::FirstInBattle()
{
    if (!isBoss)
    {
        MonsterEntity::FirstInBattle();
        return;
    }
    PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
}

void RelicsMonsterEntity::OnSelfModelDieEvent(GameModel* dying)
{
    DieQuietly(dying);
}
