#pragma once

#include "battle/entities/EntityRef.h"
#include "battle/entities/TriggerEntity.h"
#include "core/GameEnum.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "ui/widgets/spine/SpineDressUpData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class BloodEntity;
class GameModel;
class GameView;

namespace engine
{
class Attachment;
class Bone;
class Event;
class EventData;
class Material;
class SkeletonAnimation;
class Skin;
class Slot;
class Texture;
class TrackEntry;
} // namespace engine

namespace LumoFrameWork
{
class CdTicker;
class ModelBase;
} // namespace LumoFrameWork

// Base of every fighting unit (the hero and the monsters): its fight-stats model (same guid) and
// target, the normal-attack cooldown, a three-state machine run once a frame, the numbers, bar
// and death that follow its own model's changes, the default hit on a model, and its skeleton.
class GameEntity : public TriggerEntity
{
public:
    enum class EntityState : std::int32_t
    {
        Normal = 0,
        Moving = 1,
        InBattle = 2,
    };

    explicit GameEntity(std::int32_t guid);
    ~GameEntity() override;

    // Model, view, top anchor, attack ticker, state Normal, the view's shown values.
    void Init() override;
    // The trigger handlers, then the own model's change, die and target events.
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    // EntityBase.Pause, then Paused.
    void Pause(bool pause) override;
    // Drops the bar (full again for its next user), the view, the ticker and every reference.
    void Dispose() override;
    // Nothing before Init or while paused; else the attack ticker, then the state's handler.
    void Update() override;

    // Skeleton.
    const std::vector<const engine::EventData*>& SpineEventDatas() const { return m_SpineEventDatas; }
    virtual const engine::Action<GameEnum::SpineEvent>& SpineEventCallBack() const
    {
        return m_SpineEventCallBack;
    }
    virtual void SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack);
    // A new empty event list; with keepIdle the unit stands (looping, speed 1).
    virtual void InitSpine(bool keepIdle);
    // Plays the state's name on track 0 from the setup pose, listening to the requested events
    // (a name the skeleton lacks is logged); finish follows each completion of a one-shot.
    virtual void PlayAnim(GameEnum::SpineAnimState state, bool loop, float speed,
                          engine::Action<> finish = {},
                          engine::Action<GameEnum::SpineEvent> eventCallBack = {},
                          const std::vector<GameEnum::SpineEvent>& spineEventNames = {});
    void PlayAnim(std::string_view animName, bool loop, float speed, engine::Action<> finish = {},
                  engine::Action<GameEnum::SpineEvent> eventCallBack = {},
                  const std::vector<GameEnum::SpineEvent>& spineEventNames = {});
    // The animation state's event handler: the listened events reach SpineEventCallBack.
    virtual void OnSpineEvent(engine::TrackEntry* trackEntry, const engine::Event& e);
    // Replaces attachments by sprites and repacks the skin.
    virtual void DressUp(const std::vector<SpineDressUpData>& datas);
    virtual engine::Bone* GetBone(GameEnum::SpineBoneName name) const;
    engine::Bone* GetBone(std::string_view name) const;
    engine::Slot* GetSlot(std::string_view slotName) const;
    // The view's skeleton when it has a usable one (loaded data), else nullptr.
    static engine::SkeletonAnimation* ValidSpine(::GameView* view);

    // State handlers.
    virtual void FirstInBattle();
    virtual void InBattle();
    virtual void FirstInMoving() {}
    virtual void InMoving();
    virtual void InNormal();
    virtual void NormalAtkExecute() {}
    virtual void FindEnemy() {}

    // Hits: every monster of the stage, last to first, with the base hit.
    virtual void HurtALlTarget(double damage, bool caculateCrit);
    // The base hit on a model: crit by the own Crit and CritHurt, no boss bonus.
    virtual void HurtTarget(GameModel* target, double damage, bool caculateCrit);
    virtual void HurtTarget(double /*damage*/, bool /*caculateCrit*/) {}
    virtual void HurtTarget(GameEntity* /*targetEntity*/, double /*damage*/, bool /*caculateCrit*/) {}

    // Model events.
    virtual void OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase);
    // The "miss" number; nothing raises it.
    virtual void OnSelfModelDodgeChangeEvent(GameModel* model);
    virtual void OnTargetDieEvent(GameModel* /*model*/) {}
    // The hit flash.
    virtual void OnHurtEffect();
    // The change handling, then the model is removed (and freed): from then on Model() is
    // nullptr and IsDie() true, so a subclass reads what it needs of the model before.
    virtual void OnSelfModelDieEvent(GameModel* model);
    // Attack cooldown, damage or healing number, bar, shown values.
    virtual void OnSelfModelChangeEvent(GameModel* model);
    virtual void ChangeSelfModel(GameModel* /*model*/) {}

    // State and isFirstInState.
    void ChangeState(EntityState state);
    EntityState State() const { return m_State; }
    void SetState(EntityState state) { m_State = state; }
    // The target's entity; nullptr once it has been removed.
    GameEntity* TargetEntity() const { return targetEntity.Get(); }
    void SetTargetEntity(GameEntity* entity) { targetEntity = entity; }
    // The target's model as last reported by the own model; nullptr once it has been removed.
    GameModel* TargetModel() const;
    LumoFrameWork::EntityMgr* GetEntityMgr() const { return entityMgr; }
    // The view as a GameView (named apart from the class GameView).
    ::GameView* GetGameView() const { return gameView; }
    // No model, or a dead one.
    bool IsDie() const;
    // The player's auto-skill switch.
    bool SkillAuto() const;
    engine::Vector3 TopAnchor() const { return m_TopAnchor; }
    float AnimationSpeed() const { return animationSpeed; }
    // A speed within 0.001 of 1 becomes a random 0.98..1.02, so units never move in lockstep.
    void SetAnimationSpeed(float speed);
    GameModel* Model() const { return model; }
    // A reference to this entity that reports it gone once it has been disposed.
    engine::Handle<GameEntity> Watch() { return m_Lifetime.Watch(this); }
    LumoFrameWork::CdTicker* NormalAtkCdTicker() const { return normalAtkCdTicker.get(); }
    // The health bar; nullptr while there is none (or once it has been removed).
    BloodEntity* GetBloodEntity() const;

    // Paused entities skip their update.
    bool Paused = false;
    // Set when made: the entity gets a health bar.
    bool ShowBlood = true;

    // Dress-up attachments already remapped, by sprite name, shared by every entity.
    static std::unordered_map<std::string, std::shared_ptr<const engine::Attachment>> _attachmentsDic;

protected:
    // The services every fighting unit needs, checked once at its Init: a miss is one error
    // naming the unit (kind and guid) and what is missing, and leaves the unit not started.
    bool HasUnitServices(const char* kind);
    // The normal-attack ticker's execute handler: attacks only alive and in battle.
    void OnNormalAtkExecute();
    // The view's Hp, Atk and HpMax = the model's.
    void RefreshViewParams();
    // The view's position raised by dy in y, with z 0.
    engine::Vector3 NumberPosition(float dy) const;

    GameModel* model = nullptr;
    // Held by guid: a dead monster's model is freed while its death is still being broadcast.
    std::int32_t m_TargetModelGuid = 0;
    bool m_HasTargetModel = false;
    std::unique_ptr<LumoFrameWork::CdTicker> normalAtkCdTicker;
    bool isFirstInState = false;
    EntityRef<GameEntity> targetEntity;
    ::GameView* gameView = nullptr;
    engine::Vector3 m_TopAnchor{0.0f, 2.0f, 0.0f};
    // The health bar, held by its guid (assign the bar entity when it arrives).
    EntityRef<BloodEntity> m_BloodEntity;
    std::vector<SpineDressUpData> dressPartBodyUpDatas;
    std::shared_ptr<engine::Skin> newSkin;
    std::shared_ptr<engine::Skin> collectedSkin;
    std::shared_ptr<engine::Material> runtimeMaterial;
    std::shared_ptr<engine::Texture> runtimeAtlas;
    float animationSpeed = 1.0f;

private:
    void StopListeningSpine();
    // The target model's die list is joined with Add: a Connect registration would be skipped
    // once the dying monster's own handler has disposed the model and cleared the list.
    void AddTargetDieHandler(GameModel* target);
    void RemoveTargetDieHandler();

    EntityState m_State = EntityState::Normal;
    std::vector<const engine::EventData*> m_SpineEventDatas;
    engine::Action<GameEnum::SpineEvent> m_SpineEventCallBack;
    // The own model's change, die and target handlers, from RegisterEvent to UnRegisterEvent.
    std::vector<engine::Connection> m_ModelHandlers;
    // Our entry in the animation state's events, while events are listened to.
    engine::Connection m_SpineEvent;

protected:
    // Late callbacks (the ticker, the target's die list, spawns) reach the entity through it;
    // it expires when the entity is disposed.
    engine::LifetimeGuard m_Lifetime;
};
