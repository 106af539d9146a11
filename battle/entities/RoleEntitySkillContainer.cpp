#include "battle/entities/RoleEntitySkillContainer.h"

#include "battle/skills/IFightSkill.h"

RoleEntitySkillContainer::RoleEntitySkillContainer(std::int32_t slotId, engine::Vector3 pos, AudioMgr* audioMgr)
    : RoleEntityInfoContainer(slotId, pos, nullptr, nullptr, nullptr, audioMgr)
{
}

RoleEntitySkillContainer::~RoleEntitySkillContainer() = default;

std::unique_ptr<IFightSkill> RoleEntitySkillContainer::ReflectionFightBase() { return nullptr; }
void RoleEntitySkillContainer::SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity)
{
    RoleEntityInfoContainer::SetData(fightInfo, hostEntity, targetEntity);
}
void RoleEntitySkillContainer::Reset() { RoleEntityInfoContainer::Reset(); }
void RoleEntitySkillContainer::CdExecute() { RoleEntityInfoContainer::CdExecute(); }
void RoleEntitySkillContainer::OnSkillHit() {}
void RoleEntitySkillContainer::OnSkillCdChange(double) {}
void RoleEntitySkillContainer::PlaySound(std::int32_t) const {}
