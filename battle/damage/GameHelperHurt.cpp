/*
 * Applies hits by writing the target's Hp once attacker and target pass their checks. A hero's hit
 * scales the damage against bosses and continues through HurtModel, which rolls the crit; a
 * monster's hit rolls against the hero's dodge and subtracts the attack directly.
 */
#include "battle/damage/GameHelperHurt.h"

#include "battle/damage/GameHelperDamage.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/GameModel.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "core/GameEnum.h"
#include "core/helpers/ToolsRandom.h"
#include "player/UserMgr.h"

namespace GameHelper
{

void HurtModel(GameModel* attacker, GameModel* target, double damage, bool caculateCrit)
{
    if (attacker == nullptr || target == nullptr || attacker->IsDie()) return;
    if (caculateCrit)
    {
        // The flag is set before the Hp write, so whatever reacts to that write finds this hit's
        // result.
        target->CurHurtIsCrit = IsCritHurt(attacker->Crit());
        if (target->CurHurtIsCrit) damage = GetCritHurt(attacker->CritHurt(), damage);
    }
    target->SetHp(target->Hp() - damage);
}

void HurtModelByRole(RoleModel* role, GameModel* target, double damage, bool caculateCrit)
{
    if (role == nullptr || target == nullptr || role->IsDie()) return;
    const auto* monster = dynamic_cast<const MonsterModel*>(target);
    if (monster != nullptr && monster->MonsterInfo() != nullptr && monster->MonsterInfo()->IsBoss() &&
        role->userMgr != nullptr)
        damage *= role->userMgr->GetAllFactors(GameEnum::AttType::AddBossHurt, -1);
    HurtModel(role, target, damage, caculateCrit);
}

bool HurtRoleByMonster(GameModel* monster)
{
    if (monster == nullptr) return false;
    auto* role = dynamic_cast<RoleModel*>(monster->TargetModel());
    if (role == nullptr) return false;
    const float roll = Tools::GetRandomPercent(false);
    // The negated comparison makes a roll equal to Dodge, or a NaN on either side, count as
    // dodged.
    if (!(roll > role->Dodge())) return false;
    role->SetHp(role->Hp() - monster->Atk());
    return true;
}

} // namespace GameHelper
