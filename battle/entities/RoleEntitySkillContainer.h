#pragma once

#include "battle/entities/RoleEntityInfoContainer.h"
#include "engine/core/Connection.h"

class SkillInfo;

// A skill slot of the hero (RoleEntity::SkillContainer; ids 0–5, -1 the exclusive skill): its
// fighter is the class "FightSkill" + the skill id, its ticker follows the skill's cooldown, and
// it plays the skill's cast and hit sounds.
class RoleEntitySkillContainer : public RoleEntityInfoContainer
{
public:
    // The fighter is handed the same pool, timer and stage as a partner's: without them a skill
    // could spawn nothing.
    RoleEntitySkillContainer(std::int32_t slotId, engine::Vector3 pos, AudioMgr* audioMgr,
                             LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer,
                             PlayStage* playStage);
    ~RoleEntitySkillContainer() override;

    // The class named "FightSkill" + the item's id; none when no such class is registered.
    std::unique_ptr<IFightSkill> ReflectionFightBase() override;
    // The base SetData; the ticker follows the new skill's cooldown changes.
    void SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity) override;
    void Reset() override;
    // The base cast, then the skill's cast sound (also when nothing was cast).
    void CdExecute() override;
    // The skill's hit sound.
    void OnSkillHit() override;

    SkillInfo* GetSkillInfo() const { return _skillInfo; }

private:
    void OnSkillCdChange(double newCd);
    void PlaySound(std::int32_t audioId) const;

    SkillInfo* _skillInfo = nullptr;
    engine::Connection m_SkillCdChange;
};
