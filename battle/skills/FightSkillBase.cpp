/*
 * Runs the cast of a skill: it borrows effect views from a pool, sends them flying or plays them
 * in place, and passes the monsters hit to a hurt callback. Init stores the services, and Execute
 * then sets the target and starts a timer task whose ticks spawn the views of a volley. Update
 * drives the motions, and each arrival hurts the held targets and returns its view, until arrivals
 * plus drops reach viewCount and the cast finishes. Casts share one view list, one set of motions
 * and one target list, while the counters belong to each cast. Dispose expires the lifetime guard,
 * so late callbacks find the skill gone.
 */
#include "battle/skills/FightSkillBase.h"

#include "battle/damage/GameHelperTargets.h"
#include "battle/entities/AtkAction.h"
#include "battle/entities/GameEntity.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/SceneMapItem.h"
#include "battle/views/HitSkillAtkView.h"
#include "battle/views/SkillAtkView.h"
#include "core/entities/ViewBase.h"
#include "core/helpers/GameMathRandom.h"
#include "core/helpers/ToolsRandom.h"
#include "core/timer/Timer.h"
#include "core/view/GameHelperSpine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "player/FightInfo.h"
#include "player/SkillInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/SkillTable.h"
#include "tables/rules/GameHelperKeys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using LumoFrameWork::ViewBase;

// Defined here because the header only forward-declares AtkAction, and destroying a unique_ptr to
// it needs the complete type.
FightSkillBase::FightSkillBase() = default;

// Destruction alone broadcasts no view back to the pool and cancels no timer task, so Dispose has
// to run before the skill is freed.
FightSkillBase::~FightSkillBase() = default;

void FightSkillBase::Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer, PlayStage* playStage)
{
    _poolMgr = poolMgr;
    _timer = timer;
    _playStage = playStage;
    SetCdAutoReset(true);
    // Comes last, so an override can already use the pool, timer and stage when it sets counts and
    // creates motions.
    SetViewData();
}

void FightSkillBase::SetViewName(FightInfo* info)
{
    if (info == nullptr || info->ArtTable == nullptr)
    {
        engine::Log::Error("FightSkillBase.SetViewName: item " +
                           std::to_string(info != nullptr ? info->Id : 0) +
                           " has no ArtResourceTable row; the skill shows nothing");
        // Clearing matters as much as the log entry: SpawnView ignores an empty key, whereas a key
        // left from an earlier item would show the wrong effect.
        viewName.clear();
        return;
    }
    viewName = GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, info->ArtTable->ResourceId);
}

GameEntity* FightSkillBase::GetNowTarget()
{
    return target.Get();
}

engine::Vector3 FightSkillBase::GetPosOffsetFromHero()
{
    return engine::Vector3::Zero();
}

bool FightSkillBase::IsSetMapParent()
{
    return false;
}

void FightSkillBase::SetTargets(FightInfo* /*info*/, SkillAtkView* /*skillAtkView*/)
{
    if (_playStage == nullptr) return;
    for (MonsterEntity* monster : _playStage->CurMonsters())
        AddSkillTargets(monster);
}

// Passing the current target again moves it to the end of skillTargets. Passing null removes the
// previous target, adds nothing and leaves the skill without a target. Other entries of the list
// stay, so the skill can hurt more than its aim.
void FightSkillBase::UpdateTarget(GameEntity* targetEntity)
{
    // By its guid: a previous target that died since is taken out too.
    if (target.Holds())
    {
        const std::int32_t guid = target.Guid();
        skillTargets.erase(std::remove_if(skillTargets.begin(), skillTargets.end(),
                                          [guid](const EntityRef<GameEntity>& ref)
                                          { return ref.Guid() == guid; }),
                           skillTargets.end());
    }
    AddSkillTargets(targetEntity);
    SetTarget(targetEntity);
}

EntityRef<GameEntity> FightSkillBase::RefOf(GameEntity* entity)
{
    EntityRef<GameEntity> ref;
    ref.Bind(entity != nullptr ? entity->GetEntityMgr() : nullptr);
    ref = entity;
    return ref;
}

void FightSkillBase::SetTarget(GameEntity* entity)
{
    target = RefOf(entity);
}

// Only motions that report Executing are advanced. The size is read again on each pass, so a
// motion appended meanwhile is reached in the same frame, and a Dispose from inside a motion
// empties the list and ends the loop.
void FightSkillBase::Update(float delTime)
{
    m_InUpdate = true;
    // By index: an arrival may start flights or end the skill.
    for (std::size_t i = 0; i < _atkActions.size(); ++i)
    {
        AtkAction* action = _atkActions[i].get();
        if (action != nullptr && action->Executing()) action->Update(delTime);
    }
    m_InUpdate = false;
}

void FightSkillBase::Dispose()
{
    // Must precede everything below: returning views and disposing motions can trigger callbacks,
    // and those made by Guard do nothing once this has expired.
    m_Lifetime.Expire();
    // Needs _timer, so it has to run before the services are set to null.
    CancelTask(spwan);
    // Copied first: giving a view back may run handlers that look at the list.
    const std::vector<engine::Handle<ViewBase>> views = std::move(_atkVeiws);
    _atkVeiws.clear();
    for (const engine::Handle<ViewBase>& handle : views)
    {
        ViewBase* view = handle.Get();
        if (view == nullptr) continue;
        // The tweens are killed before the view is handed back, or they would go on moving a view
        // that the pool may lend to someone else.
        if (view->GetTransform() != nullptr) engine::KillTweensOf(view->GetTransform());
        LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
    }
    for (const std::unique_ptr<AtkAction>& action : _atkActions)
        if (action) action->Dispose();
    // When Dispose is called from inside Update, one of these motions is still running further up
    // the call stack. Moving the pointers keeps that object alive until the skill itself is
    // destroyed; clearing the list alone would free it under its own call.
    if (m_InUpdate)
        for (std::unique_ptr<AtkAction>& action : _atkActions)
            m_RetiredActions.push_back(std::move(action));
    _atkActions.clear();
    spawnChildEfViewFinish = {};
    childEfViewHitEvent = {};
    _poolMgr = nullptr;
    _timer = nullptr;
    _playStage = nullptr;
}

// ---- the timed volley ----

void FightSkillBase::Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity,
                             HurtCallBack hurtCbk, engine::Action<> finish)
{
    // Stops the spawning of a previous cast. Views of that cast already in flight keep their own
    // Volley and still count towards it.
    CancelTask(spwan);
    UpdateTarget(targetEntity);
    SetViewName(info);
    if (_timer == nullptr) return;
    // Shared by the timer tick, the spawn handlers and the arrival handlers, so the counters live
    // as long as any of them. The info pointer inside is not owned and must stay valid until the
    // last view has been spawned and scaled.
    auto volley = std::make_shared<Volley>();
    volley->info = info;
    volley->pos = pos;
    volley->hurtCbk = std::move(hurtCbk);
    volley->finish = std::move(finish);
    // Kept in the member because CancelTask later hands this same action to the timer to find the
    // task.
    spwan = Guard<>([this, volley] { OnVolleySpawnTick(volley); });
    // The first value is the whole span and the second the gap between ticks: three views at 0.1
    // give 0.3 and 0.1.
    _timer->AddTask(viewInternalTime * static_cast<float>(viewCount), viewInternalTime, spwan, false);
}

void FightSkillBase::OnVolleySpawnTick(const std::shared_ptr<Volley>& volley)
{
    // The index advances in OnVolleyViewSpawn, when a view is really handed over, so a request
    // that yields no view is not counted here.
    if (volley->viewIndex < viewCount)
    {
        SpawnView<SkillAtkView>(viewName, true,
                                [this, volley](SkillAtkView* view) { OnVolleyViewSpawn(volley, view); });
        return;
    }
    // Has to stay the last step: volley refers to the copy captured by the tick's own handler, and
    // clearing spwan can release that handler.
    CancelTask(spwan);
}

// Ends in one of three ways: the view flies, it is returned because no motion is free, or it is
// dropped because the target, its view, the stage or the hero is missing. A drop counts towards
// the end of the volley, since no arrival will follow for it.
void FightSkillBase::OnVolleyViewSpawn(const std::shared_ptr<Volley>& volley, SkillAtkView* view)
{
    ++volley->viewIndex;
    // The result is not used, but the call is virtual: an override that picks another target here
    // affects the aim, which is read afterwards.
    GetNowTarget();
    // Listed before any check, so that a Dispose at any later point finds the view and returns it.
    AddAtkView(view);
    GameEntity* aim = target.Get();
    if (IsAlive(aim) && aim->View() != nullptr && _playStage != nullptr && Hero() != nullptr)
    {
        if (spawnChildEfViewFinish) spawnChildEfViewFinish(view);
        view->Init();
        view->SetPosition({volley->pos.x, volley->pos.y, 0.0f});
        HandleScale(volley->info, view);
        AtkAction* action = GetUsefulAtkAction();
        if (action == nullptr)
        {
            // Counted neither as arrived nor as dropped: the volley does not finish.
            RemoveAtkView(view);
            return;
        }
        ++volley->actionIndex;
        // The handler keeps a raw pointer to the motion. That holds because growing the list moves
        // only the unique_ptrs, and the motions leave the list in Dispose, after which Guard no
        // longer runs the handler.
        action->InitAndExecute(view, aim->View(),
                               Guard<ViewBase*>([this, volley, action](ViewBase* arrived)
                                                { OnVolleyViewArrive(volley, action, arrived); }),
                               0.0f, engine::Vector3::Zero());
        return;
    }
    RemoveAtkView(view);
    ++volley->deleteAtOnce;
    // With viewCount 3, two arrivals and this one drop make 3, so the drop itself finishes the
    // cast. Without this test a volley whose last view is dropped would never call finish.
    if (volley->arriveIndex + volley->deleteAtOnce >= viewCount) Finish(volley);
}

void FightSkillBase::OnVolleyViewArrive(const std::shared_ptr<Volley>& volley, AtkAction* action,
                                        ViewBase* view)
{
    ++volley->arriveIndex;
    // Runs before the view is given back, while the handler may still read its position.
    if (childEfViewHitEvent) childEfViewHitEvent(view);
    RemoveAtkView(view);
    // Hurts the whole of skillTargets, not just the entity the view flew to, and does so once per
    // arriving view.
    HurtSkillTargets(volley->hurtCbk);
    action->Dispose();
    if (volley->arriveIndex + volley->deleteAtOnce >= viewCount) Finish(volley);
}

void FightSkillBase::Finish(const std::shared_ptr<Volley>& volley)
{
    CancelTask(spwan);
    // Works on a copy because RemoveAtkView erases from _atkVeiws while this loop runs. The list
    // belongs to the skill, so every view still listed goes back, whichever cast or helper spawned
    // it.
    const std::vector<engine::Handle<ViewBase>> views = _atkVeiws;
    for (const engine::Handle<ViewBase>& handle : views)
        if (ViewBase* view = handle.Get()) RemoveAtkView(view);
    // Forgotten before the call: a second finish step of this cast calls nothing.
    const engine::Action<> finish = std::move(volley->finish);
    volley->finish = {};
    if (finish) finish();
    for (const std::unique_ptr<AtkAction>& action : _atkActions)
        if (action) action->Dispose();
}

// ---- shared operations ----

const std::vector<MonsterEntity*>& FightSkillBase::GetInScreenRangeMonsters()
{
    inScreenRangEntities.clear();
    if (_playStage == nullptr) return inScreenRangEntities;
    for (MonsterEntity* monster : _playStage->CurMonsters())
        if (GameHelper::InScreenRange(monster)) inScreenRangEntities.push_back(monster);
    return inScreenRangEntities;
}

MonsterEntity* FightSkillBase::GetRandomEntity()
{
    if (_playStage == nullptr || _playStage->CurMonsters().empty()) return nullptr;
    const std::vector<MonsterEntity*>& inScreen = GetInScreenRangeMonsters();
    if (inScreen.empty()) return nullptr;
    // Relies on the upper bound being exclusive: with three monsters the arguments are 0 and 3,
    // and the valid indexes are 0 to 2. The early return above keeps an empty range from being
    // asked for.
    return inScreen[static_cast<std::size_t>(
        GameMath::GetRandomInt(0, static_cast<std::int32_t>(inScreen.size())))];
}

// Compares x only, to both sides and with the limit included: from x 5 with distance 2, monsters
// at 3 and 7 both count, whatever their height. Returns an empty list when there is no hero,
// although the hero's position plays no part.
std::vector<GameEntity*> FightSkillBase::GetInDisEntity(const ViewBase* fromView, float distance)
{
    std::vector<GameEntity*> result;
    if (fromView == nullptr || _playStage == nullptr || _playStage->CurMonsters().empty() ||
        Hero() == nullptr)
        return result;
    const float x = fromView->Position().x;
    for (MonsterEntity* monster : GetInScreenRangeMonsters())
    {
        if (!IsAlive(monster)) continue;
        if (std::fabs(monster->View()->Position().x - x) <= distance) result.push_back(monster);
    }
    return result;
}

MonsterEntity* FightSkillBase::GetNearEntity(const ViewBase* fromView)
{
    if (fromView == nullptr || _playStage == nullptr) return nullptr;
    const engine::Vector2 from = fromView->Position().XY();
    MonsterEntity* nearest = nullptr;
    float nearestDis = 0.0f;
    for (MonsterEntity* monster : GetInScreenRangeMonsters())
    {
        if (!IsAlive(monster)) continue;
        const float dis = engine::Vector2::Distance(from, monster->View()->Position().XY());
        // The null test lets the first live monster set the distance, so no artificial maximum is
        // needed. The strict comparison keeps the earlier of two equals: for distances 4, 2 and 2
        // the second monster is returned.
        if (nearest == nullptr || dis < nearestDis)
        {
            nearest = monster;
            nearestDis = dis;
        }
    }
    return nearest;
}

// Keeps each guid at most once in the list, so one hit does not count twice for the same entity.
// The entity's own state is not tested: one that is already dead joins and leaves again at the
// next DropGoneTargets.
void FightSkillBase::AddSkillTargets(GameEntity* entity)
{
    if (entity == nullptr) return;
    // A skill that never hurts through the list would otherwise keep every monster it was ever
    // given, one more each kill.
    DropGoneTargets();
    const std::int32_t guid = entity->Guid();
    for (const EntityRef<GameEntity>& ref : skillTargets)
        if (ref.Holds() && ref.Guid() == guid) return;
    EntityRef<GameEntity> ref = RefOf(entity);
    // An entity whose reference could not be established is left out, so each stored entry starts
    // with a guid that later comparisons can use.
    if (ref.Holds()) skillTargets.push_back(ref);
}

void FightSkillBase::ClearTargets()
{
    skillTargets.clear();
}

// Leaves out entries that no longer resolve, but not dead entities that still do. HurtSkillTargets
// therefore calls DropGoneTargets first.
std::vector<GameEntity*> FightSkillBase::SkillTargets() const
{
    std::vector<GameEntity*> result;
    for (const EntityRef<GameEntity>& ref : skillTargets)
        if (GameEntity* entity = ref.Get()) result.push_back(entity);
    return result;
}

void FightSkillBase::AddAtkView(ViewBase* vb)
{
    // A view is listed once at most, so Dispose and Finish return it once.
    if (vb == nullptr || IsListed(vb)) return;
    _atkVeiws.emplace_back(vb);
}

// Must not be asked about null: a handle whose view has gone also yields null and would match.
// AddAtkView rules null out first.
bool FightSkillBase::IsListed(const ViewBase* view) const
{
    return std::any_of(_atkVeiws.begin(), _atkVeiws.end(),
                       [view](const engine::Handle<ViewBase>& handle) { return handle.Get() == view; });
}

// Also sweeps out handles whose view no longer exists. The broadcast goes out even for a view that
// was not listed, so callers must call this once per loan. The entry is erased before the
// broadcast, so handlers that look at the list no longer find the view.
void FightSkillBase::RemoveAtkView(ViewBase* vb)
{
    if (vb == nullptr) return;
    _atkVeiws.erase(std::remove_if(_atkVeiws.begin(), _atkVeiws.end(),
                                   [vb](const engine::Handle<ViewBase>& handle)
                                   { return handle.Get() == vb || handle.Get() == nullptr; }),
                    _atkVeiws.end());
    // Its moves and scalings end with the loan; the pool's handler disposes the view.
    if (vb->GetTransform() != nullptr) engine::KillTweensOf(vb->GetTransform());
    LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(vb);
}

// A motion counts as free when it carries no view, so the number of motions made by
// CreateAtkActions limits how many views can fly at once.
AtkAction* FightSkillBase::GetUsefulAtkAction()
{
    for (const std::unique_ptr<AtkAction>& action : _atkActions)
        if (action && action->View() == nullptr) return action.get();
    return nullptr;
}

std::size_t FightSkillBase::BusyAtkActionCount() const
{
    return static_cast<std::size_t>(std::count_if(_atkActions.begin(), _atkActions.end(),
                                                  [](const std::unique_ptr<AtkAction>& action)
                                                  { return action && action->View() != nullptr; }));
}

void FightSkillBase::SetMapParent(ViewBase* viewBase)
{
    if (viewBase == nullptr || _playStage == nullptr) return;
    SceneMapItem* map = _playStage->CurSceneMapItem();
    engine::Transform* road = map != nullptr ? map->RoadTrans() : nullptr;
    if (road == nullptr || viewBase->GetTransform() == nullptr) return;
    viewBase->GetTransform()->SetParent(road, true);
}

void FightSkillBase::HandleScale(FightInfo* info, ViewBase* ef)
{
    // An item that is not a skill yields null here and its view keeps the scale it has.
    auto* skill = dynamic_cast<SkillInfo*>(info);
    if (skill == nullptr || ef == nullptr) return;
    const SkillTable* row = skill->Table;
    if (row == nullptr) return;
    // Guards the division below, which would otherwise give the view an infinite or undefined
    // scale.
    if (row->HitScaleUnit == 0.0f)
    {
        engine::Log::Failure("SkillTable row " + std::to_string(skill->Id) +
                             ": HitScaleUnit is 0; the effect keeps its scale");
        return;
    }
    // A range of 3 with a unit of 2 gives 1.5 on all three axes.
    const float scale = row->HitRealRange / row->HitScaleUnit;
    ef->SetScale({scale, scale, scale});
}

// Built from the item's own id, unlike GetHitSkillName, which uses the resource id of its art row:
// id 12 gives the name part "Pre12". A null item gives an empty key, which SpawnView ignores.
std::string FightSkillBase::GetPreSkillName(FightInfo* info) const
{
    if (info == nullptr) return {};
    return GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, "Pre" + std::to_string(info->Id));
}

std::string FightSkillBase::GetHitSkillName(FightInfo* info) const
{
    if (info == nullptr || info->ArtTable == nullptr) return {};
    return GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill,
                                   "Hit" + std::to_string(info->ArtTable->ResourceId));
}

// ---- helpers of the skills ----

bool FightSkillBase::PlayEffectOnce(SkillAtkView* view, std::function<void()> onHit,
                                    std::function<void()> onComplete)
{
    engine::SkeletonAnimation* spine = SpineOf(view);
    if (spine == nullptr) return false;
    engine::Action<> complete;
    // Wrapped only when set: a guarded wrapper around an empty function would look callable and
    // fail when the animation ends.
    if (onComplete) complete = Guard<>(std::move(onComplete));
    GameHelper::SpineEventCallBack events;
    if (onHit)
        events = Guard<GameEnum::SpineEvent>(
            [onHit = std::move(onHit)](GameEnum::SpineEvent e)
            {
                // Other spine events are ignored. An animation with several hit events calls onHit
                // for each of them.
                if (e == GameEnum::SpineEvent::hit) onHit();
            });
    GameHelper::PlayAnim(spine, GameEnum::ToString(GameEnum::SpineAnimState::Effect), false, 1.0f, complete,
                         false, events);
    return true;
}

// Uses IsAlive, so it removes dead and disposed entities as well as references that no longer
// resolve.
void FightSkillBase::DropGoneTargets()
{
    skillTargets.erase(std::remove_if(skillTargets.begin(), skillTargets.end(),
                                      [](const EntityRef<GameEntity>& ref) { return !IsAlive(ref.Get()); }),
                       skillTargets.end());
}

void FightSkillBase::HurtSkillTargets(const HurtCallBack& hurtCbk)
{
    // Dead and removed entries go first, so a list that is never emptied does not grow.
    DropGoneTargets();
    if (!hurtCbk) return;
    // Called even when no target is left, so the callback must accept an empty list.
    hurtCbk(SkillTargets());
}

void FightSkillBase::HurtList(const HurtCallBack& hurtCbk, const std::vector<GameEntity*>& list)
{
    if (!hurtCbk) return;
    // A separate list is handed over, so a callback that changes the caller's list does not
    // disturb this one. As in HurtSkillTargets, it may be empty.
    std::vector<GameEntity*> alive;
    alive.reserve(list.size());
    for (GameEntity* entity : list)
        if (IsAlive(entity)) alive.push_back(entity);
    hurtCbk(alive);
}

void FightSkillBase::Shake(float dur, engine::Vector2 strength, std::int32_t vibrato, float randomness) const
{
    if (_playStage != nullptr) _playStage->ShakeCamera(dur, strength, vibrato, randomness);
}

void FightSkillBase::ShakeHalf(float dur, engine::Vector2 strength, std::int32_t vibrato,
                               float randomness) const
{
    if (Tools::GetRandomPercent(false) > 0.5f) Shake(dur, strength, vibrato, randomness);
}

void FightSkillBase::ShakeHalf(float dur, float strength, std::int32_t vibrato, float randomness) const
{
    // Calls the stage directly because Shake takes a two-axis strength and this variant has a
    // single value. The random number is drawn before the stage is tested, so it is consumed even
    // when nothing shakes.
    if (Tools::GetRandomPercent(false) > 0.5f && _playStage != nullptr)
        _playStage->ShakeCamera(dur, strength, vibrato, randomness);
}

// An item without an art row gives an empty key, and then nothing is spawned.
void FightSkillBase::SpawnHitViewAt(FightInfo* info, engine::Vector3 pos)
{
    SpawnView<HitSkillAtkView>(GetHitSkillName(info), true,
                               [this, pos](HitSkillAtkView* view)
                               {
                                   AddAtkView(view);
                                   view->Init();
                                   view->SetPosition(pos);
                                   // For this use only: the view empties its list when it goes back.
                                   const engine::Handle<HitSkillAtkView> hit(view);
                                   view->HitFinishEvent.Add(Guard<>(
                                       [this, hit]
                                       {
                                           if (HitSkillAtkView* self = hit.Get()) RemoveAtkView(self);
                                       }));
                               });
}

bool FightSkillBase::TakeSpawnedView(FightInfo* info, SkillAtkView* view)
{
    AddAtkView(view);
    // Set before Init so the view is initialised with its own playback already off; the caller
    // starts the animation when placement is done.
    view->AutoPlayAnim = false;
    view->Init();
    HandleScale(info, view);
    if (_playStage != nullptr && Hero() != nullptr) return true;
    // The view was listed at the top, so this undoes that and sends it back. The caller must stop
    // on false, because the view may already be lent again.
    RemoveAtkView(view);
    return false;
}

// Takes no finish callback and does not set the target; what gets hurt is whatever skillTargets
// holds at each hit event. strike.place must be set, while addTargets may be empty. The info
// pointer has to stay valid until the view arrives.
void FightSkillBase::ExecuteStrike(FightInfo* info, HurtCallBack hurtCbk, Strike strike)
{
    SetViewName(info);
    SpawnView<SkillAtkView>(
        viewName, false,
        [this, info, hurtCbk = std::move(hurtCbk), strike = std::move(strike)](SkillAtkView* view)
        {
            if (!TakeSpawnedView(info, view)) return;
            view->SetPosition(strike.place());
            if (strike.mapParent) SetMapParent(view);
            // Runs after placement because target searches such as GetInDisEntity and
            // GetNearEntity measure from the view's position.
            if (strike.addTargets) strike.addTargets(view);
            Activate(view);
            const engine::Handle<SkillAtkView> effect(view);
            auto play = [this, effect, hurtCbk]
            {
                PlayEffectOnce(
                    effect.Get(),
                    [this, hurtCbk]
                    {
                        HurtSkillTargets(hurtCbk);
                        Shake(0.15f, {0.5f, 1.0f}, 3, 90.0f);
                    },
                    [this, effect]
                    {
                        if (SkillAtkView* self = effect.Get()) RemoveAtkView(self);
                    });
            };
            if (!strike.scaleIn || view->GetTransform() == nullptr)
            {
                // Needs no Guard here, since the spawn handler has just established that the skill
                // is alive. The tween below ends later and therefore wraps the same function.
                play();
                return;
            }
            // Read after TakeSpawnedView has applied HandleScale, so the growth ends at the item's
            // real size, 1.5 for example, and not at the pooled view's former scale.
            const engine::Vector3 scale = view->Scale();
            engine::DoScale(view->GetTransform(), scale, 0.5f)
                .From(engine::Vector3{0.2f, 0.2f, 0.2f})
                .SetEase(engine::Ease::InOutBounce)
                .OnComplete(Guard<>(play));
        });
}

// A monster at x 5 gives x 4.2. The fallback also covers a chosen monster without a view, and if
// the hero has no view either, ViewPos gives the origin and the result lies at x 2 to 4.
engine::Vector3 FightSkillBase::BesideRandomMonster()
{
    if (MonsterEntity* monster = GetRandomEntity(); monster != nullptr && monster->View() != nullptr)
        return ViewPos(monster) + engine::Vector3{-0.8f, 0.0f, 0.0f};
    return ViewPos(Hero()) + engine::Vector3{Tools::RandomFloat(2.0f, 4.0f, false), 0.0f, 0.0f};
}

float FightSkillBase::HitRange(FightInfo* info)
{
    auto* skill = dynamic_cast<SkillInfo*>(info);
    // A skill item without a table row gets the default of 1 as well.
    return skill != nullptr && skill->Table != nullptr ? skill->Table->HitRealRange : 1.0f;
}

void FightSkillBase::CancelTask(engine::Action<>& task)
{
    if (task && _timer != nullptr) _timer->RemoveAllTask(task);
    // Emptied even when there is no timer, so a second cancel does nothing.
    task = {};
}

void FightSkillBase::CreateAtkActions(std::int32_t count,
                                      const std::function<std::unique_ptr<AtkAction>()>& make)
{
    // Appends to the motions already there, so a second call raises the total. A count of zero or
    // less adds none.
    for (std::int32_t i = 0; i < count; ++i)
        _atkActions.push_back(make());
}

// Null once Dispose has dropped the stage, which turns later checks for the hero into early exits.
RoleEntity* FightSkillBase::Hero() const
{
    return _playStage != nullptr ? _playStage->CurRoleEntity() : nullptr;
}

// Stricter than IsAlive about the view, which must exist here. IsAlive accepts an entity without
// one, so code that needs a position has to test View itself, as the volley does.
bool FightSkillBase::HeroAlive() const
{
    RoleEntity* hero = Hero();
    return hero != nullptr && !hero->IsDie() && hero->View() != nullptr;
}

bool FightSkillBase::IsAlive(const GameEntity* entity)
{
    return entity != nullptr && !entity->Disposed() && !entity->IsDie();
}

// A missing entity or view gives the origin, which callers cannot tell from a real position there.
engine::Vector3 FightSkillBase::ViewPos(const GameEntity* entity)
{
    const ViewBase* view = entity != nullptr ? entity->View() : nullptr;
    return view != nullptr ? view->Position() : engine::Vector3::Zero();
}

engine::SkeletonAnimation* FightSkillBase::SpineOf(SkillAtkView* view)
{
    if (view == nullptr) return nullptr;
    engine::SkeletonAnimation* spine = view->SpineAnimation();
    return spine != nullptr && spine->IsValid() ? spine : nullptr;
}

void FightSkillBase::Activate(ViewBase* view)
{
    if (view != nullptr && view->GetGameObject() != nullptr) view->GetGameObject()->SetActive(true);
}
