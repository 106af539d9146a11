/*
 * Fires bursts of shots from a launcher view. Execute clears what the last cast left and spawns
 * the launcher, and the callback given to HangPreView starts a timer that runs InExecute once per
 * burst. InExecute chooses the aim and requests childCount views; OnBurstView gathers them in
 * cachViews and sends them off together once the burst is complete, and OnBurstArrive deals the
 * damage. These steps share the launcher handle, the burst task, the counters and the hurt list,
 * so a new cast first stops the old task and launcher.
 */
#include "battle/skills/FightSkill33002.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/PreSkillAtkView.h"
#include "battle/views/SkillAtkView.h"
#include "core/timer/Timer.h"
#include "ui/paths/ProjectilePathLinear.h"

using LumoFrameWork::ViewBase;

void FightSkill33002::SetViewData()
{
    viewCount = 9;
    // A full cast sends inExecuteTimes * childCount = 9 shots, so the 18 motions are twice what
    // one cast needs.
    CreateAtkActions(18,
                     []
                     {
                         auto action = std::make_unique<AtkAction>(std::make_unique<ProjectilePathLinear>());
                         action->UnitTime = 0.11f;
                         return action;
                     });
}

void FightSkill33002::DeSpawnPreSkillAtkView()
{
    FightSkill31001::DeSpawnPreSkillAtkView();
    // The burst task goes with the launcher, since the shots start from the launcher's position.
    CancelTask(m_InExecuteTask);
}

void FightSkill33002::Dispose()
{
    DeSpawnPreSkillAtkView();
    cachViews.clear();
    hurtCbk = {};
    FightSkill31001::Dispose();
}

void FightSkill33002::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack castHurtCbk, engine::Action<> /*finish*/)
{
    DeSpawnPreSkillAtkView();
    hurtCbk = std::move(castHurtCbk);
    ClearTargets();
    SetViewName(info);
    // The loop walks a copy, so a removal that changes _atkVeiws cannot upset the iteration.
    const std::vector<engine::Handle<ViewBase>> left = _atkVeiws;
    for (const engine::Handle<ViewBase>& handle : left)
        if (ViewBase* view = handle.Get()) RemoveAtkView(view);
    _atkVeiws.clear();
    cachViews.clear();
    // OnBurstView finds the end of a burst by index_ % childCount, so each cast has to count from
    // 0.
    index_ = 0;
    SpawnView<PreSkillAtkView>(GetPreSkillName(info), true,
                               [this](PreSkillAtkView* view)
                               {
                                   preSkillAtkView = engine::Handle<PreSkillAtkView>(view);
                                   view->AutoLoopAttack = false;
                                   view->Init();
                                   if (!HeroAlive())
                                   {
                                       // The handle is dropped before the view is given back, so
                                       // later steps see no launcher instead of a returned one.
                                       preSkillAtkView = {};
                                       LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
                                       return;
                                   }
                                   // OnBurstView calls this once per complete burst, just before
                                   // the shots leave.
                                   spawnChildEfViewFinish =
                                       Guard<SkillAtkView*>([this](SkillAtkView*) { PreViewAttack(); });
                                   HangPreView(view, {-0.5f, -0.8f, 0.0f},
                                               [this]
                                               {
                                                   if (_timer == nullptr) return;
                                                   CancelTask(m_InExecuteTask);
                                                   m_InExecuteTask =
                                                       m_Lifetime.Bind(this, &FightSkill33002::InExecute);
                                                   // With inExecuteTimes at 3 the first argument is 2,
                                                   // which gives runs at 0, 1 and 2 s.
                                                   _timer->AddTask(static_cast<float>(inExecuteTimes - 1),
                                                                   1.0f, m_InExecuteTask, true);
                                               });
                               });
}

void FightSkill33002::InExecute()
{
    ++curTime;
    std::vector<engine::Vector3> offsets;
    if (_playStage != nullptr && !_playStage->CurMonsters().empty() && Hero() != nullptr)
    {
        const std::vector<MonsterEntity*>& inScreen = GetInScreenRangeMonsters();
        if (inScreen.empty())
        {
            ++curTime;
            return;
        }
        // This is the middle of the list, not of the screen: index 2 of 4 or 5 monsters, index 0
        // of a single one.
        MonsterEntity* burstTarget = inScreen[inScreen.size() / 2];
        for (std::int32_t i = 0; i < childCount; ++i)
        {
            // The integer division makes pairs around 0: i = 0, 1, 2 give 0, -1, +1 with
            // offsetInternal at 1, and i = 3 would give -2.
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            offsets.push_back({0.0f, side * offsetInternal * static_cast<float>((i + 1) / 2), 0.0f});
        }
        if (!IsAlive(burstTarget))
        {
            ++curTime;
            return;
        }
        // The views come through callbacks, by which time the monster may be gone, so they carry a
        // reference that OnBurstView checks again.
        const EntityRef<GameEntity> aim = RefOf(burstTarget);
        for (std::int32_t i = 0; i < childCount; ++i)
            SpawnView<SkillAtkView>(viewName, true,
                                    [this, aim, offsets](SkillAtkView* view)
                                    { OnBurstView(aim, offsets, view); });
    }
    EndCheck();
}

void FightSkill33002::EndCheck()
{
    // With inExecuteTimes at 3, counts 1 and 2 return here and count 3 ends the cast.
    if (curTime < inExecuteTimes) return;
    // A counter left above 0 by skipped checks carries into the next cast.
    DeSpawnPreSkillAtkView();
    curTime = 0;
}

void FightSkill33002::OnBurstView(const EntityRef<GameEntity>& burstTarget,
                                  const std::vector<engine::Vector3>& offsets, SkillAtkView* view)
{
    AddAtkView(view);
    cachViews.emplace_back(view);
    ++index_;
    GameEntity* aim = burstTarget.Get();
    if (!IsAlive(aim) || aim->View() == nullptr)
    {
        // The burst is abandoned; the views already waiting stay until the next cast or Dispose.
        RemoveAtkView(view);
        cachViews.clear();
        return;
    }
    view->Init();
    // The first test also keeps the modulo from dividing by zero. With childCount at 3, views 1
    // and 2 wait in cachViews and view 3 releases all three.
    if (childCount <= 0 || index_ % childCount != 0) return;
    if (spawnChildEfViewFinish) spawnChildEfViewFinish(view);
    // Going backwards, each erase leaves the lower indices unchanged, so i still matches its entry
    // in offsets: view 2 gets +1, view 1 gets -1, view 0 gets 0.
    for (std::int32_t i = static_cast<std::int32_t>(cachViews.size()) - 1; i >= 0; --i)
    {
        AtkAction* action = GetUsefulAtkAction();
        ViewBase* cached = cachViews[static_cast<std::size_t>(i)].Get();
        cachViews.erase(cachViews.begin() + i);
        if (cached == nullptr) continue;
        PreSkillAtkView* pre = preSkillAtkView.Get();
        // Without a launcher there is no starting point, so the waiting view is removed instead of
        // fired.
        if (pre == nullptr)
        {
            RemoveAtkView(cached);
            continue;
        }
        cached->SetPosition(pre->Position() + engine::Vector3{0.0f, 0.5f, 0.0f});
        if (action == nullptr) continue;
        const engine::Vector3 offset = static_cast<std::size_t>(i) < offsets.size()
                                           ? offsets[static_cast<std::size_t>(i)]
                                           : engine::Vector3::Zero();
        action->InitAndExecute(
            cached, aim->View(),
            Guard<ViewBase*>([this, action](ViewBase* arrived) { OnBurstArrive(action, arrived); }), 0.0f,
            offset);
    }
}

void FightSkill33002::OnBurstArrive(AtkAction* action, ViewBase* view)
{
    // The monster nearest to the arrived view is hurt, which need not be the one the burst was
    // aimed at.
    if (MonsterEntity* nearest = GetNearEntity(view))
    {
        // The list grows during the cast: if the first shot lands by A and the second by B, the
        // second hurts both.
        AddSkillTargets(nearest);
        HurtSkillTargets(hurtCbk);
    }
    Shake(0.15f, {1.0f, 0.2f}, 2, 90.0f);
    RemoveAtkView(view);
    action->Dispose();
}
