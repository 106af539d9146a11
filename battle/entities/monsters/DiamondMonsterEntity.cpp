/*
 * Sends the death straight to DieQuietly, bypassing MonsterEntity's own death handler.
 */
#include "battle/entities/monsters/DiamondMonsterEntity.h"

void DiamondMonsterEntity::OnSelfModelDieEvent(GameModel* dying)
{
    DieQuietly(dying);
}
