/*
 * Runs one skill slot by layering the skill's own wiring over the base container. SetData casts
 * the item to a SkillInfo, lets the base take it and then connects to its cooldown event, whose
 * values OnSkillCdChange passes to the ticker. CdExecute and OnSkillHit read the sound ids from
 * the skill's table row. SetData and Reset both cut the cooldown connection before the base
 * changes anything.
 */
#include "battle/entities/RoleEntitySkillContainer.h"

#include "battle/skills/IFightSkill.h"
#include "core/timer/CdTicker.h"
#include "engine/core/Log.h"
#include "player/SkillInfo.h"
#include "startup/audio/AudioMgr.h"
#include "tables/rows/SkillTable.h"

#include <string>

RoleEntitySkillContainer::RoleEntitySkillContainer(std::int32_t slotId, engine::Vector3 pos,
                                                   AudioMgr* audioMgr, LumoFrameWork::PoolMgr* poolMgr,
                                                   LumoFrameWork::Timer* timer, PlayStage* playStage)
    : RoleEntityInfoContainer(slotId, pos, poolMgr, timer, playStage, audioMgr)
{
}

RoleEntitySkillContainer::~RoleEntitySkillContainer() = default;

std::unique_ptr<IFightSkill> RoleEntitySkillContainer::ReflectionFightBase()
{
    if (m_Info == nullptr) return nullptr;
    // An item with Id 12 asks for the class "FightSkill12".
    const std::string className = "FightSkill" + std::to_string(m_Info->Id);
    std::unique_ptr<IFightSkill> fighter = IFightSkill::Create(className);
    if (!fighter)
        engine::Log::Error("RoleEntity.SkillContainer.ReflectionFightBase: no fighter class " + className +
                           "; slot " + std::to_string(SLotId) + " never casts");
    return fighter;
}

void RoleEntitySkillContainer::SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity)
{
    // A null item leaves the slot as it is; emptying it is Reset's job. The same item again would
    // only repeat the connection.
    if (fightInfo == nullptr || fightInfo == m_Info) return;
    // The ticker stops following the previous skill before the new one takes the slot.
    m_SkillCdChange.Disconnect();
    // The cast yields null for an item that is not a SkillInfo, and the slot then follows no
    // cooldown and plays no sounds.
    _skillInfo = dynamic_cast<SkillInfo*>(fightInfo);
    RoleEntityInfoContainer::SetData(fightInfo, hostEntity, targetEntity);
    if (_skillInfo != nullptr)
        m_SkillCdChange = _skillInfo->OnCdChangeEvent.Connect(
            m_Lifetime.Bind(this, &RoleEntitySkillContainer::OnSkillCdChange));
}

void RoleEntitySkillContainer::Reset()
{
    m_SkillCdChange.Disconnect();
    RoleEntityInfoContainer::Reset();
    _skillInfo = nullptr;
}

void RoleEntitySkillContainer::CdExecute()
{
    RoleEntityInfoContainer::CdExecute();
    // Also when nothing was cast for want of a target.
    if (_skillInfo != nullptr && _skillInfo->Table != nullptr) PlaySound(_skillInfo->Table->SkillAudioId);
}

void RoleEntitySkillContainer::OnSkillHit()
{
    if (_skillInfo != nullptr && _skillInfo->Table != nullptr) PlaySound(_skillInfo->Table->HitAudioId);
}

void RoleEntitySkillContainer::OnSkillCdChange(double newCd)
{
    // Without a ticker the change is dropped.
    if (_cdTicker) _cdTicker->RefreshCd(newCd);
}

void RoleEntitySkillContainer::PlaySound(std::int32_t audioId) const
{
    // Audio id 0 means the skill has no such sound.
    if (audioId != 0 && _audioMgr != nullptr) _audioMgr->Play(audioId, false, 0.5f, {}, true);
}
