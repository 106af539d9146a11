/*
 * Runs a partner's normal attack: Execute asks the pool for a shot view, OnShotSpawn sends it at
 * the target, and OnShotArrive reports the hit and gives the view back. The callbacks in between
 * reach the fighter through a lifetime handle that Dispose expires. A single AtkAction carries the
 * shots, one in flight at a time, and advances only through Update. Init must come before the
 * first cast, since it supplies the pool.
 */
#include "battle/skills/FightPartnerBase.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/GameEntity.h"
#include "battle/views/NormalAtkView.h"
#include "core/events/EventManager.h"
#include "core/pools/PoolMgr.h"
#include "player/PartnerInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/paths/ProjectilePathBomb.h"

#include <algorithm>
#include <utility>

using LumoFrameWork::ViewBase;

FightPartnerBase::FightPartnerBase()
{
    auto path = std::make_unique<ProjectilePathBomb>();
    // Set before the path is moved into the action, after which the local pointer is empty.
    path->heightAddMax = 0.3f;
    _atkAction = std::make_unique<AtkAction>(std::move(path));
    _atkAction->AutoRotate = true;
}

FightPartnerBase::~FightPartnerBase() = default;

void FightPartnerBase::Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer,
                            PlayStage* playStage)
{
    _poolMgr = poolMgr;
    _timer = timer;
    _playStage = playStage;
    // The cooldown restarts when the cast begins, so the slot leaves it alone when finish is
    // reported.
    SetCdAutoReset(true);
}

void FightPartnerBase::UpdateTarget(GameEntity* targetEntity)
{
    // Bound before the assignment, so the reference belongs to this target's own manager.
    target.Bind(targetEntity != nullptr ? targetEntity->GetEntityMgr() : nullptr);
    target = targetEntity;
    if (targetEntity == nullptr) target.Reset();
}

void FightPartnerBase::Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity,
                               HurtCallBack hurtCbk, engine::Action<> finish)
{
    UpdateTarget(targetEntity);
    // Only a PartnerInfo with an attack table changes the key; otherwise the one from an earlier
    // cast stays in use.
    if (auto* partner = dynamic_cast<PartnerInfo*>(info))
    {
        if (partner->ArtPartnerNormalAtkTable != nullptr)
            normalKey = GameHelper::GetSpineKey(GameEnum::SpineArtType::NormalAtk,
                                                partner->ArtPartnerNormalAtkTable->ResourceId);
    }
    // There is no pool before Init or after Dispose: the target and key are still updated, but
    // nothing spawns and no callback runs.
    if (_poolMgr == nullptr) return;
    // The cast's target is held by guid: it may be gone by the time the shot arrives or lands.
    EntityRef<GameEntity> castTarget;
    castTarget.Bind(targetEntity != nullptr ? targetEntity->GetEntityMgr() : nullptr);
    castTarget = targetEntity;
    const engine::Handle<FightPartnerBase> self = m_Lifetime.Watch(this);
    _poolMgr->Spawn<NormalAtkView>(GameEnum::PoolType::SkillEntity, normalKey,
                                   engine::Action<NormalAtkView*>(
                                       [self, info, pos, castTarget, hurtCbk, finish](NormalAtkView* view)
                                       {
                                           if (view == nullptr) return;
                                           FightPartnerBase* fighter = self.Get();
                                           // The fighter was disposed while the spawn was pending.
                                           // The view must still be despawned, as no one else
                                           // holds it to give it back.
                                           if (fighter == nullptr)
                                           {
                                               LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(
                                                   view);
                                               return;
                                           }
                                           fighter->OnShotSpawn(info, pos, castTarget, hurtCbk, finish, view);
                                       }));
}

void FightPartnerBase::OnShotSpawn(FightInfo* info, engine::Vector2 pos,
                                   const EntityRef<GameEntity>& castTarget, const HurtCallBack& hurtCbk,
                                   const engine::Action<>& finish, NormalAtkView* view)
{
    view->Init();
    view->SetQuality(info != nullptr ? info->Id : 0);
    view->SetPosition({pos.x, pos.y, 0.0f});
    // The shot flies at the fighter's present target, which may have changed since the cast, while
    // the hit is reported for castTarget.
    GameEntity* aim = target.Get();
    // With no living target to fly at, the cast finishes without reporting a hit.
    if (aim == nullptr || aim->IsDie() || aim->View() == nullptr)
    {
        ReturnShot(view);
        if (finish) finish();
        return;
    }
    // Listed before the flight starts, so that Dispose can give it back if it never arrives.
    _atkViews.emplace_back(view);
    // The motion carries one shot: one still in flight goes back without damage.
    if (ViewBase* earlier = _atkAction->View(); earlier != nullptr && earlier != view) ReturnShot(earlier);
    const engine::Handle<FightPartnerBase> self = m_Lifetime.Watch(this);
    _atkAction->InitAndExecute(view, aim->View(),
                               engine::Action<ViewBase*>(
                                   [self, castTarget, hurtCbk, finish](ViewBase* arrived)
                                   {
                                       if (FightPartnerBase* fighter = self.Get())
                                           fighter->OnShotArrive(castTarget, hurtCbk, finish, arrived);
                                   }),
                               0.0f, engine::Vector3::Zero());
}

void FightPartnerBase::OnShotArrive(const EntityRef<GameEntity>& castTarget, const HurtCallBack& hurtCbk,
                                    const engine::Action<>& finish, ViewBase* view)
{
    // The hit goes to the cast's target while it is on the field (the slot skips a dead one).
    std::vector<GameEntity*> hit;
    // If the target is gone the list stays empty, but both callbacks still run, the hit before
    // finish, so the cast ends either way.
    if (GameEntity* entity = castTarget.Get()) hit.push_back(entity);
    if (hurtCbk) hurtCbk(hit);
    if (finish) finish();
    ReturnShot(view);
}

void FightPartnerBase::ReturnShot(ViewBase* view)
{
    if (view == nullptr) return;
    // Also sweeps out entries whose views no longer exist.
    _atkViews.erase(std::remove_if(_atkViews.begin(), _atkViews.end(),
                                   [view](const engine::Handle<NormalAtkView>& handle)
                                   { return handle.Get() == view || handle.Get() == nullptr; }),
                    _atkViews.end());
    // The action lets go of the view before it is despawned, so it does not go on moving a
    // returned one. The action itself is kept and started again by the next shot.
    if (_atkAction && _atkAction->View() == view) _atkAction->Dispose();
    LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
}

void FightPartnerBase::Update(float delTime)
{
    if (_atkAction && _atkAction->Executing()) _atkAction->Update(delTime);
}

void FightPartnerBase::Dispose()
{
    // Expired first, so a spawn or arrival callback that runs during or after the clean-up finds
    // no fighter.
    m_Lifetime.Expire();
    // Walked as a local copy, so a change to _atkViews during a despawn cannot upset the loop.
    const std::vector<engine::Handle<NormalAtkView>> shots = std::move(_atkViews);
    _atkViews.clear();
    if (_atkAction) _atkAction->Dispose();
    for (const engine::Handle<NormalAtkView>& handle : shots)
        if (NormalAtkView* view = handle.Get())
            LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
    _poolMgr = nullptr;
    _timer = nullptr;
    _playStage = nullptr;
}
