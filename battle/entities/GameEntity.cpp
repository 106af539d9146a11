/*
 * Common behaviour of a fighting unit: it ties a model holding the numbers to a view with a
 * skeleton. Init finds both and sets up the attack cooldown, and RegisterEvent subscribes to the
 * model. From then on model events drive the damage numbers, the blood bar and the target, while
 * Update advances the cooldown and the state. Models and entities can vanish during a hit, so
 * targets are kept by guid and looked up on each use. Dispose undoes this in an order that lets
 * the view be cleaned before it is let go.
 */
#include "battle/entities/GameEntity.h"

#include "battle/damage/GameHelperHurt.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/models/GameModel.h"
#include "battle/models/MonsterModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BloodEntity.h"
#include "battle/views/GameView.h"
#include "battle/views/NumType.h"
#include "core/ActionExtentions.h"
#include "core/injection/RequiredServices.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/models/ModelMgr.h"
#include "core/timer/CdTicker.h"
#include "core/timer/Timer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Event.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/TrackEntry.h"
#include "player/UserMgr.h"

#include <cmath>
#include <utility>

using LumoFrameWork::EventManager;

// Shared by all units: a sprite is turned into an attachment the first time it is worn, and later
// dress-ups reuse it by sprite name.
std::unordered_map<std::string, std::shared_ptr<const engine::Attachment>> GameEntity::_attachmentsDic;

GameEntity::GameEntity(std::int32_t guid) : TriggerEntity(guid) {}

GameEntity::~GameEntity() = default;

bool GameEntity::HasUnitServices(const char* kind)
{
    if (Injection::HasRequiredServices(std::string(kind) + " " + std::to_string(Guid()),
                                       {{"Timer", timer},
                                        {"UserMgr", userMgr},
                                        {"EntityMgr", entityMgr},
                                        {"ModelMgr", modelMgr},
                                        {"PoolMgr", poolMgr}}))
        return true;
    // The other methods test inited before they touch a manager, so clearing it keeps a unit with
    // a missing service idle.
    inited = false;
    return false;
}

void GameEntity::Init()
{
    TriggerEntity::Init();
    // Bound before anything is assigned, because an EntityRef without a manager holds nothing.
    targetEntity.Bind(entityMgr);
    m_BloodEntity.Bind(entityMgr);
    // A missing model is logged but does not stop Init; the code below copes with null, and IsDie
    // then answers true.
    model = dynamic_cast<GameModel*>(GetModelBase());
    if (model == nullptr)
        engine::Log::Error("GameEntity.Init: no fight model under guid " + std::to_string(Guid()));
    gameView = dynamic_cast<::GameView*>(View());
    if (gameView != nullptr) gameView->SetSortingLayer(GameEnum::SortingLayer::Player);

    // The fallback, 2 units up, for a view without a valid skeleton or without the BloodAnchor
    // bone.
    m_TopAnchor = engine::Vector3(0.0f, 2.0f, 0.0f);
    if (engine::SkeletonAnimation* spine = ValidSpine(gameView))
    {
        // The bone's world coordinates are computed values, so they have to be brought up to date
        // before they are read.
        spine->GetSkeleton()->UpdateWorldTransform();
        if (const engine::Bone* anchor = spine->GetSkeleton()->FindBone("BloodAnchor"))
            m_TopAnchor = engine::Vector3(anchor->WorldX(), anchor->WorldY(), 0.0f);
    }

    const float atkCd = model != nullptr ? static_cast<float>(model->AtkCd()) : 0.0f;
    // Bound through m_Lifetime, as the model handlers are, so that Dispose can cut them all off
    // with one Expire.
    normalAtkCdTicker = std::make_unique<LumoFrameWork::CdTicker>(
        atkCd, m_Lifetime.Bind(this, &GameEntity::OnNormalAtkExecute), 0.0f);
    m_State = EntityState::Normal;
    // Gives the view its first HP. OnSelfModelChangeEvent compares against that value, so without
    // it the first change would show a wrong number.
    RefreshViewParams();
}

void GameEntity::RegisterEvent()
{
    TriggerEntity::RegisterEvent();
    // A unit that did not start (a required service was missing) hears nothing of its model.
    if (!inited || model == nullptr) return;
    // Registered again: the new handlers replace the old ones.
    m_ModelHandlers.clear();
    m_ModelHandlers.push_back(
        model->OnModelChangeEvent.Connect(m_Lifetime.Bind(this, &GameEntity::OnSelfModelChangeEvent)));
    m_ModelHandlers.push_back(
        model->OnModelDieEvent.Connect(m_Lifetime.Bind(this, &GameEntity::OnSelfModelDieEvent)));
    m_ModelHandlers.push_back(
        model->OnTargetChangeEvent.Connect(m_Lifetime.Bind(this, &GameEntity::OnTargetChangeEvent)));
}

void GameEntity::UnRegisterEvent()
{
    TriggerEntity::UnRegisterEvent();
    // Also the target changes: a hidden (disposed) entity must not take a target any more.
    m_ModelHandlers.clear();
    // This handler was added to the target's own event and is not in m_ModelHandlers, so it needs
    // its own removal. The target is found by the stored guid, which must still be set here.
    RemoveTargetDieHandler();
}

void GameEntity::Pause(bool pause)
{
    TriggerEntity::Pause(pause);
    Paused = pause;
}

void GameEntity::Dispose()
{
    if (BloodEntity* blood = GetBloodEntity())
    {
        // Full again before it goes: once removed it has no view left to fill.
        blood->UpdateBlood(1.0f);
        // Only a unit that started has a bar, and so its entity manager.
        entityMgr->RemoveEntity(blood->Guid(), true);
    }
    m_BloodEntity.Reset();
    // No completion or event of ours fires on the view's next user.
    StopListeningSpine();

    // The blood bar and the skeleton are dealt with before this, while the unit still has its
    // view; the fields are emptied after it.
    TriggerEntity::Dispose();

    if (normalAtkCdTicker) normalAtkCdTicker->Dispose();
    normalAtkCdTicker.reset();
    // From here on no handler bound through m_Lifetime reaches this entity.
    m_Lifetime.Expire();
    model = nullptr;
    m_HasTargetModel = false;
    m_TargetModelGuid = 0;
    targetEntity.Reset();
    gameView = nullptr;
    m_SpineEventDatas.clear();
    dressPartBodyUpDatas.clear();
    // Emptied as well as released, because a shared skin may have another holder.
    if (newSkin) newSkin->Clear();
    if (collectedSkin) collectedSkin->Clear();
    newSkin.reset();
    collectedSkin.reset();
    runtimeMaterial.reset();
    runtimeAtlas.reset();
}

void GameEntity::Update()
{
    if (!inited || Paused) return;
    EntityBase::Update();
    // The base update may have disposed this entity, and timer and state must not be used after
    // that.
    if (Disposed()) return;
    // The cooldown runs in every state, but OnNormalAtkExecute lets the attack through only in
    // battle.
    if (normalAtkCdTicker) normalAtkCdTicker->Update(timer->DeltaTime());
    // The attack may have ended this entity (its model's death through a reflected hit).
    if (Disposed()) return;
    switch (m_State)
    {
    case EntityState::Normal:
        InNormal();
        break;
    case EntityState::Moving:
        InMoving();
        break;
    case EntityState::InBattle:
        InBattle();
        break;
    }
}

// ---- Skeleton ----

void GameEntity::SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack)
{
    m_SpineEventCallBack = std::move(callBack);
}

void GameEntity::InitSpine(bool keepIdle)
{
    m_SpineEventDatas.clear();
    if (keepIdle) PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
}

void GameEntity::PlayAnim(GameEnum::SpineAnimState state, bool loop, float speed, engine::Action<> finish,
                          engine::Action<GameEnum::SpineEvent> eventCallBack,
                          const std::vector<GameEnum::SpineEvent>& spineEventNames)
{
    PlayAnim(GameEnum::ToString(state), loop, speed, std::move(finish), std::move(eventCallBack),
             spineEventNames);
}

void GameEntity::StopListeningSpine()
{
    if (engine::SkeletonAnimation* spine = ValidSpine(gameView))
    {
        // Clearing the tracks drops the running animation together with its completion handler,
        // and the setup pose removes what it left on the bones and slots.
        spine->GetAnimationState()->ClearTracks();
        spine->GetSkeleton()->SetToSetupPose();
    }
    m_SpineEventCallBack = {};
    m_SpineEvent.Disconnect();
}

// Replaces the current animation and its listeners. The finish handler is called only after a
// non-looping animation completes: with no valid skeleton, an unknown animation or an exception it
// is dropped, so nothing essential may depend on it alone. Errors are logged and not passed on to
// the caller.
void GameEntity::PlayAnim(std::string_view animName, bool loop, float speed, engine::Action<> finish,
                          engine::Action<GameEnum::SpineEvent> eventCallBack,
                          const std::vector<GameEnum::SpineEvent>& spineEventNames)
{
    try
    {
        // The old listeners go first, even if the new animation cannot be started afterwards.
        StopListeningSpine();
        m_SpineEventDatas.clear();
        engine::SkeletonAnimation* spine = ValidSpine(gameView);
        if (spine == nullptr) return;
        const engine::SkeletonData& data = *spine->GetSkeletonData();
        for (const GameEnum::SpineEvent eventName : spineEventNames)
        {
            const std::string_view name = GameEnum::ToString(eventName);
            // An unknown event name is logged and left out; the others still work.
            if (const engine::EventData* found = data.FindEvent(name))
                m_SpineEventDatas.push_back(found);
            else
                engine::Log::Error(gameView->Name + " 找不到spine中的event:" + std::string(name));
        }
        engine::AnimationState* animationState = spine->GetAnimationState();
        // With no event found there is nothing to listen for, and the event callback is not kept.
        if (!m_SpineEventDatas.empty())
        {
            m_SpineEvent = animationState->OnEvent.Connect(
                engine::Action<engine::TrackEntry*, const engine::Event&>(this, &GameEntity::OnSpineEvent));
            m_SpineEventCallBack = std::move(eventCallBack);
        }

        spine->GetSkeleton()->SetToSetupPose();
        animationState->ClearTracks();
        SetAnimationSpeed(speed);
        const engine::TrackEntryResult entry = animationState->SetAnimation(0, animName, loop);
        if (!entry)
        {
            engine::Log::Error("spine 动画异常:" + entry.Error);
            return;
        }
        // A looping animation completes once per round, so finish is attached to single plays
        // only.
        if (!loop && finish)
            entry->OnComplete.Add([finish](engine::TrackEntry*) { ActionExtentions::SafeInvoke(finish); });
        entry->SetTrackTime(0.0f);
    }
    catch (...)
    {
        engine::Log::Error("spine 动画异常:" + engine::Exceptions::CurrentText());
    }
}

void GameEntity::OnSpineEvent(engine::TrackEntry* /*trackEntry*/, const engine::Event& e)
{
    for (const engine::EventData* wanted : m_SpineEventDatas)
    {
        // Compared by address: the wanted entries and the fired event both refer to the data of
        // the same skeleton. The name is then parsed back into the enum value the callback
        // expects.
        if (wanted != &e.Data()) continue;
        GameEnum::SpineEvent value{};
        if (!GameEnum::TryParse(wanted->Name(), value)) continue;
        // A copy: the handler may play another animation, which replaces the callback.
        const engine::Action<GameEnum::SpineEvent> callBack = m_SpineEventCallBack;
        if (callBack) callBack(value);
    }
}

// Puts sprites on slots in two stages: the worn parts are collected in newSkin, then merged with
// the default skin and repacked. Entries without a sprite, or whose slot or default attachment
// does not exist, are skipped.
void GameEntity::DressUp(const std::vector<SpineDressUpData>& datas)
{
    engine::SkeletonAnimation* spine = ValidSpine(gameView);
    if (spine == nullptr) return;
    engine::Skeleton& skeleton = *spine->GetSkeleton();
    engine::AnimationState& animationState = *spine->GetAnimationState();
    const std::shared_ptr<const engine::Skin>& defaultSkin = spine->GetSkeletonData()->DefaultSkin();
    if (!defaultSkin) return;
    // Kept between calls, so parts put on earlier stay on and a new sprite for the same slot
    // replaces the old one.
    if (!newSkin) newSkin = std::make_shared<engine::Skin>("newSkin");

    for (const SpineDressUpData& entry : datas)
    {
        if (!entry.Sprite) continue;
        const int slotIndex = skeleton.FindSlotIndex(entry.ToName);
        if (slotIndex < 0) continue;
        const std::string& spriteName = entry.Sprite->Name();
        std::shared_ptr<const engine::Attachment> attachment;
        if (const auto cached = _attachmentsDic.find(spriteName); cached != _attachmentsDic.end())
        {
            attachment = cached->second;
        }
        else
        {
            // The default skin's attachment of that slot serves as the pattern, so a slot without
            // one cannot be dressed unless the sprite is already cached.
            const std::shared_ptr<const engine::Attachment> original =
                defaultSkin->GetAttachment(slotIndex, entry.ToName);
            if (!original) continue;
            attachment = original->GetRemappedClone(spriteName);
            _attachmentsDic.emplace(spriteName, attachment);
        }
        newSkin->SetAttachment(slotIndex, entry.ToName, attachment);
    }
    skeleton.SetSkin(newSkin);
    // Slots keep their old attachments when a skin is set. The setup pose fetches them from the
    // new skin, and Apply puts the current animation's pose back on top.
    skeleton.SetSlotsToSetupPose();
    animationState.Apply(skeleton);

    // One skin holding everything, so the dressed figure draws in one batch.
    if (!collectedSkin) collectedSkin = std::make_shared<engine::Skin>("Collected skin");
    collectedSkin->Clear();
    collectedSkin->AddSkin(*defaultSkin);
    // Added after the default skin, so a worn part replaces the default one under the same slot
    // and name.
    collectedSkin->AddSkin(*newSkin);
    runtimeMaterial.reset();
    runtimeAtlas.reset();
    std::shared_ptr<engine::Skin> repacked = collectedSkin->GetRepackedSkin("Repacked skin");
    // Only a workspace: the repacked skin is used from here, and the field is filled afresh on the
    // next call.
    collectedSkin->Clear();
    skeleton.SetSkin(std::move(repacked));
    skeleton.SetSlotsToSetupPose();
    animationState.Apply(skeleton);
    runtimeMaterial = gameView->SpineMat;
    gameView->RuntimeMaterial = runtimeMaterial;
    gameView->RuntimeAtlas = runtimeAtlas;
}

engine::SkeletonAnimation* GameEntity::ValidSpine(::GameView* view)
{
    // Every access to the skeleton in this class goes through this check, so a unit without a view
    // or with an unloaded skeleton simply does nothing.
    if (view == nullptr) return nullptr;
    engine::SkeletonAnimation* spine = view->SpineAnimation();
    return spine != nullptr && spine->IsValid() ? spine : nullptr;
}

engine::Bone* GameEntity::GetBone(GameEnum::SpineBoneName name) const
{
    return GetBone(GameEnum::ToString(name));
}

engine::Bone* GameEntity::GetBone(std::string_view name) const
{
    engine::SkeletonAnimation* spine = ValidSpine(gameView);
    return spine != nullptr ? spine->GetSkeleton()->FindBone(name) : nullptr;
}

engine::Slot* GameEntity::GetSlot(std::string_view slotName) const
{
    engine::SkeletonAnimation* spine = ValidSpine(gameView);
    return spine != nullptr ? spine->GetSkeleton()->FindSlot(slotName) : nullptr;
}

void GameEntity::SetAnimationSpeed(float speed)
{
    // Units started together would otherwise animate in lockstep.
    if (std::fabs(speed - 1.0f) < 0.001f) speed = Tools::RandomFloat(0.98f, 1.02f, false);
    animationSpeed = speed;
    if (engine::SkeletonAnimation* spine = ValidSpine(gameView))
        spine->GetAnimationState()->SetTimeScale(speed);
}

// ---- States ----

void GameEntity::ChangeState(EntityState state)
{
    m_State = state;
    // The entry step runs in the next Update, not here. Changing to the state already active arms
    // it again.
    isFirstInState = true;
}

void GameEntity::InNormal()
{
    isFirstInState = false;
}

void GameEntity::InMoving()
{
    if (isFirstInState) FirstInMoving();
    isFirstInState = false;
}

void GameEntity::InBattle()
{
    if (isFirstInState) FirstInBattle();
    isFirstInState = false;
}

void GameEntity::FirstInBattle()
{
    // An attack that became ready away from battle is delivered on entering it.
    if (normalAtkCdTicker && normalAtkCdTicker->CanExecute() && model != nullptr && !model->IsDie())
        NormalAtkExecute();
}

void GameEntity::OnNormalAtkExecute()
{
    // An attack that comes due outside battle is dropped here; FirstInBattle asks the ticker again
    // when battle begins.
    if (model == nullptr || model->IsDie() || m_State != EntityState::InBattle) return;
    NormalAtkExecute();
}

// ---- Hits ----

void GameEntity::HurtALlTarget(double damage, bool caculateCrit)
{
    // The stage is optional: a unit without one has no monsters to hit.
    if (!inited || playStage == nullptr) return;
    // Guids first, last to first: a hit may kill a monster, which leaves the stage's list.
    const std::vector<MonsterEntity*>& monsters = playStage->CurMonsters();
    // For monsters with guids 5, 7 and 9 the hits go to 9, 7 and 5, and the stage's list is not
    // touched again while they land.
    std::vector<std::int32_t> guids;
    guids.reserve(monsters.size());
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it)
        if (*it != nullptr) guids.push_back((*it)->Guid());
    for (const std::int32_t guid : guids)
    {
        // Looked up again for each hit, because an earlier one may have removed this model.
        if (MonsterModel* target = modelMgr->GetModel<MonsterModel>(guid))
            HurtTarget(target, damage, caculateCrit);
    }
}

void GameEntity::HurtTarget(GameModel* target, double damage, bool caculateCrit)
{
    GameHelper::HurtModel(model, target, damage, caculateCrit);
}

// ---- Model events ----

void GameEntity::OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase)
{
    // Clearing the model's target leaves the entity's target as it was.
    auto* target = dynamic_cast<GameModel*>(modelBase);
    if (target == nullptr) return;
    // Must come before the guid changes, since the old target is found by it. Otherwise the old
    // target's death would still be reported here.
    RemoveTargetDieHandler();
    m_TargetModelGuid = target->Guid();
    m_HasTargetModel = true;
    AddTargetDieHandler(target);
    // A target model without a living GameEntity leaves targetEntity empty, although TargetModel
    // still finds the model.
    targetEntity = dynamic_cast<GameEntity*>(entityMgr->GetEntity(target->Guid()));
}

GameModel* GameEntity::TargetModel() const
{
    // modelMgr is certain to be set only when inited is true. The separate flag tells "no target"
    // apart from a guid of 0.
    if (!inited || !m_HasTargetModel) return nullptr;
    return modelMgr->GetModel<GameModel>(m_TargetModelGuid);
}

void GameEntity::AddTargetDieHandler(GameModel* target)
{
    if (target != nullptr) target->OnModelDieEvent.Add(m_Lifetime.Bind(this, &GameEntity::OnTargetDieEvent));
}

void GameEntity::RemoveTargetDieHandler()
{
    // A target already removed took its list with it.
    if (GameModel* target = TargetModel())
        target->OnModelDieEvent.Remove(
            engine::Action<GameModel*>(m_Lifetime.Watch(this), &GameEntity::OnTargetDieEvent));
}

void GameEntity::OnSelfModelDodgeChangeEvent(GameModel* /*model*/)
{
    EventManager::ShowHurtNumberEvent.BroadCastEvent(0.0, NumType::MissOrReduceHurt, NumberPosition(1.5f));
}

void GameEntity::OnHurtEffect()
{
    if (gameView != nullptr) gameView->HitColor();
}

// Turns a model change into what the player sees. The view's Hp is the last value shown, and the
// difference from it becomes the number: from 100 to 70 shows 30 damage, then from 70 to 90 shows
// 20 recovered. An unchanged HP shows nothing.
void GameEntity::OnSelfModelChangeEvent(GameModel* changed)
{
    if (changed == nullptr) return;
    // The attack cooldown can change during the fight, so the ticker takes it over on each change.
    if (normalAtkCdTicker) normalAtkCdTicker->RefreshCd(changed->AtkCd());
    if (gameView != nullptr)
    {
        const double hp = changed->Hp();
        if (hp < gameView->Hp)
        {
            const NumType type = changed->CurHurtIsCrit ? NumType::Red : NumType::Whilte;
            EventManager::ShowHurtNumberEvent.BroadCastEvent(gameView->Hp - hp, type, NumberPosition(0.5f));
            OnHurtEffect();
        }
        else if (hp > gameView->Hp)
        {
            EventManager::ShowRecoverNumberEvent.BroadCastEvent(hp - gameView->Hp, NumType::RecoverHp,
                                                                NumberPosition(0.5f));
        }
    }
    if (BloodEntity* blood = GetBloodEntity())
    {
        // A maximum of 0 (a bad row) shows an empty bar instead of dividing by it.
        const double hpMax = changed->HpMax();
        blood->UpdateBlood(hpMax > 0.0 ? static_cast<float>(changed->Hp() / hpMax) : 0.0f);
    }
    // Last, because it overwrites the old HP that the comparison above needs.
    RefreshViewParams();
}

void GameEntity::OnSelfModelDieEvent(GameModel* died)
{
    if (died == nullptr) return;
    // The last hit is shown first: with model cleared, RefreshViewParams would return without
    // updating the view.
    OnSelfModelChangeEvent(died);
    // Copied, and the pointer cleared, before the removal, so that nothing here reads the model
    // afterwards. From then on IsDie answers true.
    const std::int32_t guid = died->Guid();
    if (died == model) model = nullptr;
    modelMgr->RemoveModel(guid);
}

// ---- Helpers ----

bool GameEntity::IsDie() const
{
    return model == nullptr || model->IsDie();
}

bool GameEntity::SkillAuto() const
{
    return inited && userMgr->SkillAuto();
}

BloodEntity* GameEntity::GetBloodEntity() const
{
    return m_BloodEntity.Get();
}

void GameEntity::RefreshViewParams()
{
    // Without both a view and a model the view keeps its last values.
    if (gameView == nullptr || model == nullptr) return;
    gameView->Hp = model->Hp();
    gameView->Atk = model->Atk();
    gameView->HpMax = model->HpMax();
}

engine::Vector3 GameEntity::NumberPosition(float dy) const
{
    // A unit without a view shows its numbers around the world origin; dy raises them and z is set
    // to 0.
    const engine::Vector3 position = gameView != nullptr ? gameView->Position() : engine::Vector3::Zero();
    return {position.x, position.y + dy, 0.0f};
}
