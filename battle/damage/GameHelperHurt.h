#pragma once

class GameModel;
class RoleModel;

// The hit paths of the entities' HurtTarget operations, in one place: each ends in a write of
// the target model's Hp, which raises its hurt, change or die events.
namespace GameHelper
{

// The base hit: nothing without a target or attacker, or when the attacker is dead. Without
// caculateCrit the plain subtraction; otherwise the target's CurHurtIsCrit is rolled with the
// attacker's Crit and a crit multiplies the damage by the attacker's CritHurt.
void HurtModel(GameModel* attacker, GameModel* target, double damage, bool caculateCrit);

// The hero's hit: nothing without a target or when the hero is dead; a boss monster takes the
// damage times the boss-hurt factor sum (AddBossHurt 207), then the base hit with the hero's
// crit values.
void HurtModelByRole(RoleModel* role, GameModel* target, double damage, bool caculateCrit);

// A monster's hit on its target: nothing unless the target is the hero; a percent roll above the
// hero's Dodge lands the monster's Atk (no crit), otherwise it is dodged. True when it landed.
bool HurtRoleByMonster(GameModel* monster);

} // namespace GameHelper
