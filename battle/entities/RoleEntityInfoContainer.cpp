#include "battle/entities/RoleEntityInfoContainer.h"

#include "battle/skills/IFightSkill.h"
#include "core/timer/CdTicker.h"

RoleEntityInfoContainer::RoleEntityInfoContainer(std::int32_t slotId, engine::Vector3 pos,
                                                 LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer,
                                                 PlayStage* playStage, AudioMgr* audioMgr)
    : SLotId(slotId), _poolMgr(poolMgr), _timer(timer), _playStage(playStage), _pos(pos), _audioMgr(audioMgr)
{
}

RoleEntityInfoContainer::~RoleEntityInfoContainer() = default;

void RoleEntityInfoContainer::SetData(FightInfo*, GameEntity*, GameEntity*) {}
void RoleEntityInfoContainer::Reset() {}
void RoleEntityInfoContainer::CdExecute() {}
void RoleEntityInfoContainer::Dispose() { Reset(); }
void RoleEntityInfoContainer::Update(float) {}
void RoleEntityInfoContainer::UpdateData(GameEntity*) {}
void RoleEntityInfoContainer::ExecuteByHand() {}
void RoleEntityInfoContainer::FullCd() {}
bool RoleEntityInfoContainer::IsReady() const { return _cdTicker && _cdTicker->CanExecute(); }
bool RoleEntityInfoContainer::DurationEnd() const { return _cdTicker && _cdTicker->DurationEnd(); }
void RoleEntityInfoContainer::AutoCast() {}
void RoleEntityInfoContainer::OnHurt(const std::vector<GameEntity*>&) {}
void RoleEntityInfoContainer::OnFinish() {}
