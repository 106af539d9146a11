/*
 * Hangs a preparation view, the box, by the hero and runs the base class's volley from it. Execute
 * asks for the box first and calls FightSkillBase::Execute only inside the spawn callback, because
 * the volley's start point is taken from the box. The handle preSkillAtkView ties the methods
 * together: PreViewAttack animates what it holds, and DeSpawnPreSkillAtkView empties it at the
 * next cast, at the volley's end and in Dispose.
 */
#include "battle/skills/FightSkill31001.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/PreSkillAtkView.h"
#include "core/helpers/ToolsRandom.h"
#include "core/pools/PoolMgr.h"
#include "core/view/GameHelperSpine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/paths/ProjectilePathBomb.h"

void FightSkill31001::SetViewData()
{
    // Neighbouring views are 0.8333 s apart, so the sixth follows the first by 5 * 0.8333, about
    // 4.2 s. Twelve motions are twice what one volley needs.
    viewCount = 6;
    viewInternalTime = 0.8333333f;
    CreateAtkActions(12,
                     []
                     {
                         auto path = std::make_unique<ProjectilePathBomb>();
                         // Gives 0.9 to 1.3, rolled when the motion is made and not again for
                         // later casts.
                         path->heightAddMax = 1.0f + Tools::RandomFloat(-0.1f, 0.3f, false);
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = 0.06f;
                         action->AutoRotate = true;
                         return action;
                     });
}

GameEntity* FightSkill31001::GetNowTarget()
{
    SetTarget(GetRandomEntity());
    return target.Get();
}

void FightSkill31001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* targetEntity,
                              HurtCallBack hurtCbk, engine::Action<> finish)
{
    // The handle holds a single box, so one left from an earlier cast goes back before a new one
    // is asked for.
    DeSpawnPreSkillAtkView();
    SpawnView<PreSkillAtkView>(
        GetPreSkillName(info), true,
        [this, info, castTarget = RefOf(targetEntity), hurtCbk, finish](PreSkillAtkView* view)
        {
            preSkillAtkView = engine::Handle<PreSkillAtkView>(view);
            view->AutoLoopAttack = false;
            view->Init();
            // The hero may have died before the box came. It is not listed yet, so it leaves
            // through the despawn event, with the handle emptied first.
            if (!HeroAlive())
            {
                preSkillAtkView = {};
                LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
                return;
            }
            AddAtkView(view);
            HangPreView(view, {-0.5f, 0.5f, 0.0f}, {});
            // Read once: the volley gets this point by value and does not follow the box
            // afterwards.
            const engine::Vector3 start = view->Position() + engine::Vector3{-0.65f, 0.0f, 0.0f};
            spawnChildEfViewFinish = Guard<SkillAtkView*>([this](SkillAtkView*) { PreViewAttack(); });
            HurtCallBack hurt = Guard<const std::vector<GameEntity*>&>(
                [this, hurtCbk](const std::vector<GameEntity*>& list)
                {
                    if (hurtCbk) hurtCbk(list);
                    ShakeHalf(0.1f, 0.2f, 5, 90.0f);
                });
            // The box is given back before finish runs, so a cast started from finish finds none
            // held.
            engine::Action<> done = Guard<>(
                [this, finish]
                {
                    DeSpawnPreSkillAtkView();
                    if (finish) finish();
                });
            FightSkillBase::Execute(info, start.XY(), castTarget.Get(), hurt, done);
        });
    // The cast's target: the volley's UpdateTarget puts it in place of the last picked monster.
    ClearTargets();
    AddSkillTargets(target.Get());
}

bool FightSkill31001::HangPreView(PreSkillAtkView* view, engine::Vector3 localPos,
                                  std::function<void()> onSettled)
{
    RoleEntity* hero = Hero();
    if (hero == nullptr || hero->View() == nullptr || view->GetTransform() == nullptr) return false;
    view->SetParent(hero->View());
    view->SetLocalPosition(localPos);
    // With Execute's arguments the box goes from local (0, 3, 0) to (-0.5, 0.5, 0), slowly at
    // first and fast at the end.
    auto tween = engine::DoLocalMove(view->GetTransform(), localPos, 0.3f);
    tween.From(engine::Vector3{0.0f, hightMoreHero, 0.0f}).SetEase(engine::Ease::InExpo);
    if (onSettled) tween.OnComplete(Guard<>(std::move(onSettled)));
    return true;
}

void FightSkill31001::PreViewAttack()
{
    // A box already given back, or one without a valid skeleton, just skips the animation.
    PreSkillAtkView* pre = preSkillAtkView.Get();
    engine::SkeletonAnimation* spine = pre != nullptr ? pre->SpineAnimation() : nullptr;
    if (spine == nullptr || !spine->IsValid()) return;
    GameHelper::PlayAnim(spine, GameEnum::ToString(GameEnum::SpineAnimState::attack), false, 1.0f, {}, false);
}

void FightSkill31001::DeSpawnPreSkillAtkView()
{
    PreSkillAtkView* view = preSkillAtkView.Get();
    // Emptied before the view is handled, so a second call finds nothing to do.
    preSkillAtkView = {};
    if (view == nullptr) return;
    if (IsListed(view))
    {
        RemoveAtkView(view);
        return;
    }
    // Never listed (or already given back with the volley's views): only a view still lent out
    // goes back, so one handed to another user is left alone.
    if (_poolMgr != nullptr && _poolMgr->IsHandedOut(view))
    {
        // The drop may still be running, and would go on moving the view for its next user.
        if (view->GetTransform() != nullptr) engine::KillTweensOf(view->GetTransform());
        _poolMgr->DeSpawn(static_cast<LumoFrameWork::IView*>(view), true);
    }
}

void FightSkill31001::Dispose()
{
    // Goes first, while the view list and _poolMgr can still be consulted.
    DeSpawnPreSkillAtkView();
    FightSkillBase::Dispose();
}
