#pragma once

#include "battle/entities/EntityRef.h"
#include "battle/entities/GameEntity.h"
#include "battle/skills/FightBase.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/pools/PoolMgr.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AtkAction;
class GameEntity;
class MonsterEntity;
class RoleEntity;
class SkillAtkView;

namespace engine
{
class SkeletonAnimation;
}

namespace LumoFrameWork
{
class ViewBase;
}

// Base of the skill fighters ("FightSkill" + skill id). Its default cast is the timed volley:
// viewCount effect views, viewInternalTime apart, each flying at the target on a motion of its
// own; every arrival hurts skillTargets, and the cast finishes once every view has arrived or
// been dropped. Skills override the cast, the target choice and the placement.
//
// Views are lent by the pool from their spawn to their removal: every view the skill holds is in
// the atk-view list until RemoveAtkView gives it back, so Dispose returns all of them and never
// one that went back earlier. Spawns that arrive after Dispose go straight back to the pool.
class FightSkillBase : public FightBase
{
public:
    FightSkillBase();
    ~FightSkillBase() override;
    FightSkillBase(const FightSkillBase&) = delete;
    FightSkillBase& operator=(const FightSkillBase&) = delete;

    // Stores the services, CdAutoReset on, then SetViewData.
    void Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer, PlayStage* playStage) override;
    // The timed volley.
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // Advances every executing motion, in list order.
    void Update(float delTime) override;
    // The previous target leaves skillTargets, the new one joins it (once), target = it.
    void UpdateTarget(GameEntity* targetEntity) override;
    // Every view back to the pool, every motion disposed, the volley's task cancelled, the
    // services dropped. Nothing started before reaches the skill afterwards.
    void Dispose() override;

    // Counts and motions of the skill; once, from Init.
    virtual void SetViewData() = 0;
    // viewName = the key of the item's effect view.
    virtual void SetViewName(FightInfo* info);
    virtual GameEntity* GetNowTarget();
    virtual engine::Vector3 GetPosOffsetFromHero();
    virtual bool IsSetMapParent();
    // Every monster of the stage joins skillTargets.
    virtual void SetTargets(FightInfo* info, SkillAtkView* skillAtkView);

    // Number of views of one volley and seconds between two spawns.
    std::int32_t viewCount = 1;
    float viewInternalTime = 0.1f;
    // Template key of the skill's effect view.
    std::string viewName;

    // Called for each volley view about to fly, and for each that arrives before its hit.
    engine::Action<SkillAtkView*> spawnChildEfViewFinish;
    engine::Action<LumoFrameWork::ViewBase*> childEfViewHitEvent;

    // ---- shared operations of the skills ----
    // The stage's monsters whose view is on screen, in stage order (dead ones too); the same list
    // object on every call, overwritten by the next.
    const std::vector<MonsterEntity*>& GetInScreenRangeMonsters();
    // An on-screen monster chosen uniformly; none without stage or on-screen monsters.
    MonsterEntity* GetRandomEntity();
    // A new list: the alive on-screen monsters whose view's x is within distance of fromView's x.
    std::vector<GameEntity*> GetInDisEntity(const LumoFrameWork::ViewBase* fromView, float distance);
    // The alive on-screen monster nearest to fromView in the plane; the first of equals wins.
    MonsterEntity* GetNearEntity(const LumoFrameWork::ViewBase* fromView);
    void AddSkillTargets(GameEntity* entity);
    void ClearTargets();
    void AddAtkView(LumoFrameWork::ViewBase* vb);
    // Gives the view back to the pool and drops it from the atk-view list.
    void RemoveAtkView(LumoFrameWork::ViewBase* vb);
    // The first motion that carries no view; none when all are busy.
    AtkAction* GetUsefulAtkAction();
    // The view scrolls with the road of the stage's current scene (its world place kept).
    void SetMapParent(LumoFrameWork::ViewBase* viewBase);
    // A skill item's view takes the uniform scale HitRealRange / HitScaleUnit of its row.
    void HandleScale(FightInfo* info, LumoFrameWork::ViewBase* ef);
    std::string GetPreSkillName(FightInfo* info) const;
    std::string GetHitSkillName(FightInfo* info) const;

    // ---- read by the tests and the benchmark ----
    std::size_t AtkViewCount() const { return _atkVeiws.size(); }
    std::size_t AtkActionCount() const { return _atkActions.size(); }
    std::size_t BusyAtkActionCount() const;
    const std::vector<std::unique_ptr<AtkAction>>& AtkActions() const { return _atkActions; }
    // skillTargets as they stand (entries gone from the field left out).
    std::vector<GameEntity*> SkillTargets() const;
    // Entries skillTargets holds, gone ones included.
    std::size_t HeldTargetCount() const { return skillTargets.size(); }
    GameEntity* Target() const { return target.Get(); }

protected:
    // The timed volley's counters, one set per cast.
    struct Volley
    {
        std::int32_t viewIndex = 0;
        std::int32_t actionIndex = 0;
        std::int32_t arriveIndex = 0;
        std::int32_t deleteAtOnce = 0;
        FightInfo* info = nullptr;
        engine::Vector2 pos;
        HurtCallBack hurtCbk;
        engine::Action<> finish;
    };

    void OnVolleySpawnTick(const std::shared_ptr<Volley>& volley);
    void OnVolleyViewSpawn(const std::shared_ptr<Volley>& volley, SkillAtkView* view);
    void OnVolleyViewArrive(const std::shared_ptr<Volley>& volley, AtkAction* action,
                            LumoFrameWork::ViewBase* view);
    void Finish(const std::shared_ptr<Volley>& volley);

    // Asks the skill pool for a view under key; the handler runs only while the skill lives (a
    // view arriving later goes straight back). active false: the view arrives inactive.
    template <class T> void SpawnView(const std::string& key, bool active, std::function<void(T*)> onSpawn)
    {
        if (_poolMgr == nullptr || key.empty()) return;
        const engine::Handle<FightSkillBase> self = m_Lifetime.Watch(this);
        _poolMgr->Spawn<T>(GameEnum::PoolType::SkillEntity, key,
                           engine::Action<T*>(
                               [self, onSpawn = std::move(onSpawn)](T* view)
                               {
                                   if (view == nullptr) return;
                                   if (self.Get() == nullptr)
                                   {
                                       LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
                                       return;
                                   }
                                   onSpawn(view);
                               }),
                           nullptr, active);
    }
    // A handler that runs only while the skill lives.
    template <class... Args, class F> engine::Action<Args...> Guard(F handler) const
    {
        const engine::Handle<FightSkillBase> self = m_Lifetime.Watch(const_cast<FightSkillBase*>(this));
        return engine::Action<Args...>(
            [self, handler = std::move(handler)](Args... args)
            {
                if (self.Get() != nullptr) handler(args...);
            });
    }

    // Plays "Effect" once on the view's skeleton: onHit at each "hit" event, onComplete at its end.
    // False (nothing kept) when the view has no skeleton.
    bool PlayEffectOnce(SkillAtkView* view, std::function<void()> onHit, std::function<void()> onComplete);
    // Drops the entries of skillTargets that died or left the field.
    void DropGoneTargets();
    // Hurts the live entries of skillTargets, after dropping the ones that died or left.
    void HurtSkillTargets(const HurtCallBack& hurtCbk);
    // Hurts a list (missing and dead entries dropped).
    static void HurtList(const HurtCallBack& hurtCbk, const std::vector<GameEntity*>& list);
    // A camera shake request, and the same one half of the time (GetRandomPercent above 0.5).
    void Shake(float dur, engine::Vector2 strength, std::int32_t vibrato, float randomness) const;
    void ShakeHalf(float dur, engine::Vector2 strength, std::int32_t vibrato, float randomness) const;
    void ShakeHalf(float dur, float strength, std::int32_t vibrato, float randomness) const;
    // The hit view of the item at a point: listed while its "Effect" plays, back to the pool at
    // its end.
    void SpawnHitViewAt(FightInfo* info, engine::Vector3 pos);
    // A spawned effect view taken into the skill: listed, its own play off, initialised and
    // scaled for the item. False once the stage or the hero has gone: the view is back in the
    // pool and the caller does nothing more with it.
    bool TakeSpawnedView(FightInfo* info, SkillAtkView* view);

    // One effect view that strikes where place puts it: targets (added to skillTargets, which is
    // not emptied) chosen by addTargets once it is placed; each "hit" of its "Effect" hurts
    // skillTargets and shakes the camera; the end of the animation gives the view back.
    // scaleIn: the view grows from 0.2 of its scale over 0.5 s before the animation starts.
    struct Strike
    {
        std::function<engine::Vector3()> place;
        std::function<void(SkillAtkView*)> addTargets;
        bool mapParent = true;
        bool scaleIn = false;
    };
    void ExecuteStrike(FightInfo* info, HurtCallBack hurtCbk, Strike strike);
    // A random on-screen monster's position plus (-0.8, 0); without one, the hero's plus
    // (2 .. 4, 0).
    engine::Vector3 BesideRandomMonster();
    // The row's HitRealRange; 1 for an item that is no skill.
    static float HitRange(FightInfo* info);
    // Adds a repeating or duration task; the action is kept so the task can be cancelled.
    void CancelTask(engine::Action<>& task);
    // Makes the skill's motions: count of them, each on a new path from makePath.
    void CreateAtkActions(std::int32_t count, const std::function<std::unique_ptr<AtkAction>()>& make);

    RoleEntity* Hero() const;
    bool HeroAlive() const;
    static bool IsAlive(const GameEntity* entity);
    static engine::Vector3 ViewPos(const GameEntity* entity);
    static engine::SkeletonAnimation* SpineOf(SkillAtkView* view);
    static void Activate(LumoFrameWork::ViewBase* view);
    bool IsListed(const LumoFrameWork::ViewBase* view) const;
    // A reference by guid to the entity (none for a missing one).
    static EntityRef<GameEntity> RefOf(GameEntity* entity);
    // Sets the target (a missing one clears it).
    void SetTarget(GameEntity* entity);

    LumoFrameWork::PoolMgr* _poolMgr = nullptr;
    LumoFrameWork::Timer* _timer = nullptr;
    PlayStage* _playStage = nullptr;
    std::vector<std::unique_ptr<AtkAction>> _atkActions;
    std::vector<engine::Handle<LumoFrameWork::ViewBase>> _atkVeiws;
    EntityRef<GameEntity> target;
    // Held by guid: entities are the entity manager's and may go between frames.
    std::vector<EntityRef<GameEntity>> skillTargets;
    // The running volley's spawn tick.
    engine::Action<> spwan;
    std::vector<MonsterEntity*> inScreenRangEntities;

    // Late callbacks (spawns, timer tasks, motions, tweens, animations) reach the skill through
    // it; it expires at Dispose.
    engine::LifetimeGuard m_Lifetime;

private:
    // Motions let go of by a Dispose during Update: freed with the skill, not under the caller.
    std::vector<std::unique_ptr<AtkAction>> m_RetiredActions;
    bool m_InUpdate = false;
};
