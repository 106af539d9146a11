/*
 * Shows an aura on the hero and takes it away after a fixed time. Execute spawns the view, hangs
 * it under the hero's view and adds a one-shot timer task for its end. Casts do not replace each
 * other: a second one 3 s after the first overlaps it for 5 s.
 */
#include "battle/skills/FightSkill32001.h"

#include "battle/entities/RoleEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/timer/Timer.h"

#include <algorithm>
#include <memory>

void FightSkill32001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack /*hurtCbk*/, engine::Action<> /*finish*/)
{
    if (_playStage == nullptr || info == nullptr || Hero() == nullptr) return;
    SetViewName(info);
    SpawnView<SkillAtkView>(
        viewName, true,
        [this, info](SkillAtkView* view)
        {
            // Looked up again, since the hero may have gone before the view came.
            RoleEntity* hero = Hero();
            if (_playStage == nullptr || hero == nullptr || hero->View() == nullptr)
            {
                RemoveAtkView(view);
                return;
            }
            AddAtkView(view);
            view->Init();
            view->SetParent(hero->View());
            HandleScale(info, view);
            view->SetPosition(ViewPos(hero));
            // Without a timer no end is planned, and the aura stays listed.
            if (_timer == nullptr) return;
            // The task's own callback, found again by identity when it fires.
            auto end = std::make_shared<engine::Action<>>();
            const engine::Handle<LumoFrameWork::ViewBase> aura(view);
            *end = Guard<>(
                [this, aura, weak = std::weak_ptr<engine::Action<>>(end)]
                {
                    if (const auto self = weak.lock())
                        m_AuraEnds.erase(std::remove(m_AuraEnds.begin(), m_AuraEnds.end(), *self),
                                         m_AuraEnds.end());
                    // The aura may already have been given back by other means, so it is removed
                    // only while still held and listed.
                    if (LumoFrameWork::ViewBase* shown = aura.Get(); shown != nullptr && IsListed(shown))
                        RemoveAtkView(shown);
                });
            // Dispose cancels the task through this copy.
            m_AuraEnds.push_back(*end);
            _timer->AddTask(AuraSeconds, false, *end);
        });
}

void FightSkill32001::Dispose()
{
    // Cancelled before the base class disposes, so no end task fires on a disposed skill.
    for (engine::Action<>& task : m_AuraEnds)
        CancelTask(task);
    m_AuraEnds.clear();
    FightSkillBase::Dispose();
}
