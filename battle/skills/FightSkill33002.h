#pragma once

#include "battle/skills/FightSkill31001.h"

// A launcher drops beside the hero and fires three bursts of three, 1 s apart, straight at the
// middle on-screen monster with aiming offsets 0, -1 and +1; each arrival adds the monster nearest
// to it to the cast's hurt list and hurts the whole list. No finish is reported.
class FightSkill33002 : public FightSkill31001
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // Eighteen straight motions.
    void SetViewData() override;
    // The 31001 step, then the burst task is cancelled.
    void DeSpawnPreSkillAtkView() override;
    void Dispose() override;

    // One burst (run at 0, 1 and 2 s once the launcher stands).
    void InExecute();

    std::int32_t CurTime() const { return curTime; }

    float hightMoreHero = 3.0f;
    std::int32_t childCount = 3;
    float offsetInternal = 1.0f;
    std::int32_t inExecuteTimes = 3;

protected:
    std::int32_t curTime = 0;
    std::int32_t index_ = 0;
    HurtCallBack hurtCbk;
    std::vector<engine::Handle<LumoFrameWork::ViewBase>> cachViews;

private:
    void OnBurstView(const EntityRef<GameEntity>& burstTarget, const std::vector<engine::Vector3>& offsets,
                     SkillAtkView* view);
    void OnBurstArrive(AtkAction* action, LumoFrameWork::ViewBase* view);
    void EndCheck();

    engine::Action<> m_InExecuteTask;
};
