#include "battle/entities/RoleEntityPartnerContainer.h"

#include "battle/skills/IFightSkill.h"

RoleEntityPartnerContainer::RoleEntityPartnerContainer(std::int32_t slotId, engine::Vector3 pos,
                                                       LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer,
                                                       PlayStage* playStage)
    : RoleEntityInfoContainer(slotId, pos, poolMgr, timer, playStage, nullptr)
{
}

RoleEntityPartnerContainer::~RoleEntityPartnerContainer() = default;

std::unique_ptr<IFightSkill> RoleEntityPartnerContainer::ReflectionFightBase() { return nullptr; }
void RoleEntityPartnerContainer::SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity)
{
    RoleEntityInfoContainer::SetData(fightInfo, hostEntity, targetEntity);
}
void RoleEntityPartnerContainer::Reset() { RoleEntityInfoContainer::Reset(); }
void RoleEntityPartnerContainer::OnCastSkill() {}
::GameView* RoleEntityPartnerContainer::GetPartnerView() const { return nullptr; }
void RoleEntityPartnerContainer::OnPartnerViewSpawn(PartnerView*) {}
void RoleEntityPartnerContainer::DeSpawnPartnerView() {}
