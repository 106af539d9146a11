#pragma once

#include "battle/entities/EntityRef.h"
#include "battle/skills/IFightSkill.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioMgr;
class FightInfo;
class GameEntity;
class PlayStage;

namespace LumoFrameWork
{
class CdTicker;
class PoolMgr;
class Timer;
} // namespace LumoFrameWork

// One fight slot of the hero (RoleEntity::InfoContainer): a skill or partner item, its cooldown
// ticker and its fighter. The slot decides when to cast and applies the damage its fighter
// reports; the skill bar reads it and casts a ready skill on a tap.
class RoleEntityInfoContainer
{
public:
    RoleEntityInfoContainer(std::int32_t slotId, engine::Vector3 pos, LumoFrameWork::PoolMgr* poolMgr,
                            LumoFrameWork::Timer* timer, PlayStage* playStage, AudioMgr* audioMgr);
    virtual ~RoleEntityInfoContainer();
    RoleEntityInfoContainer(const RoleEntityInfoContainer&) = delete;
    RoleEntityInfoContainer& operator=(const RoleEntityInfoContainer&) = delete;

    // (slot id, passed, total) of the cooldown and of the active duration.
    engine::Signal<RoleEntityInfoContainer, float, float, float> OnCdChangeEvent;
    engine::Signal<RoleEntityInfoContainer, float, float, float> OnDurationChangeEvent;
    // The slot's ticker was disposed (the slot was emptied or changed item).
    engine::Signal<RoleEntityInfoContainer, std::int32_t> OnDisposeEvent;

    // 0–5 skills, 0–4 partners, -1 the exclusive skill.
    std::int32_t SLotId = 0;
    // Where the fighter's casts start: (0, 0), or the partner view's world position.
    engine::Vector2 bornPos;

    // The fighter of the item, or none.
    virtual std::unique_ptr<IFightSkill> ReflectionFightBase() { return nullptr; }
    // Takes a new item: its ticker, its fighter, the host and target.
    virtual void SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity);
    // Empties the slot.
    virtual void Reset();
    // Casts at the target when there is a target, an item and a fighter.
    virtual void CdExecute();
    virtual void OnCastSkill() {}
    virtual void OnSkillHit() {}

    // Reset, then drops the host, target and services.
    void Dispose();
    // The ticker, then the fighter.
    void Update(float delTime);
    // A new target: the fighter hears of it, and a ready slot tries to cast.
    void UpdateData(GameEntity* targetEntity);
    // The skill bar's tap: a ready slot casts.
    void ExecuteByHand();
    // The next update makes the slot ready.
    void FullCd();

    FightInfo* Info() const { return m_Info; }
    bool Empty() const { return m_Info == nullptr; }
    bool IsReady() const;
    // Has a ticker whose duration phase is not running.
    bool DurationEnd() const;
    LumoFrameWork::CdTicker* GetCdTicker() const { return _cdTicker.get(); }
    IFightSkill* GetFightBase() const { return _fightBase.get(); }
    GameEntity* HostEntity() const { return _hostEntity; }
    GameEntity* TargetEntity() const;

protected:
    // The ticker's execute handler: casts when the host is in battle (a non-hero skill only
    // with the auto switch on).
    void AutoCast();
    void OnHurt(const std::vector<GameEntity*>& targets);
    void OnFinish();

    std::unique_ptr<LumoFrameWork::CdTicker> _cdTicker;
    // The hero, which owns the slot.
    GameEntity* _hostEntity = nullptr;
    EntityRef<GameEntity> _targetEntity;
    LumoFrameWork::PoolMgr* _poolMgr = nullptr;
    LumoFrameWork::Timer* _timer = nullptr;
    PlayStage* _playStage = nullptr;
    engine::Vector3 _pos;
    AudioMgr* _audioMgr = nullptr;
    FightInfo* m_Info = nullptr;
    std::unique_ptr<IFightSkill> _fightBase;

    // Callbacks handed to the ticker, the fighter and the pool go through it, so a slot that was
    // reset or is gone is never called by what it started before.
    engine::LifetimeGuard m_Lifetime;
};
