#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class FightInfo;
class GameEntity;
class PlayStage;

namespace LumoFrameWork
{
class PoolMgr;
class Timer;
} // namespace LumoFrameWork

// The fighter of one of the hero's fight slots, as the slot sees it: the slot owns the cooldown
// and decides when to cast; the fighter turns a cast into views and reports what it hit. The
// skill and partner fighters derive from it and register their classes by name, so a slot makes
// "FightSkill" followed by the skill id, or "FightPartnerBase", through Create. Registration is
// an explicit call made before the first hero is made: the battle is a static library, whose
// unreferenced self-registering objects the linker would drop.
class IFightSkill
{
public:
    using HurtCallBack = engine::Action<const std::vector<GameEntity*>&>;
    using Factory = std::function<std::unique_ptr<IFightSkill>()>;

    virtual ~IFightSkill() = default;

    // True: the cooldown already restarted when the cast began, so finish changes nothing.
    virtual bool CdAutoReset() const = 0;
    virtual void SetCdAutoReset(bool value) = 0;

    // Once, right after the slot made the fighter.
    virtual void Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer, PlayStage* playStage) = 0;
    // One cast from pos toward targetEntity; hurtCbk hears the entities each hit reaches,
    // finish the end of the cast.
    virtual void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                         engine::Action<> finish) = 0;
    // Every frame while the hero runs, with the scaled frame time.
    virtual void Update(float delTime) = 0;
    virtual void UpdateTarget(GameEntity* targetEntity) = 0;
    // When the slot's item changes or the slot is emptied.
    virtual void Dispose() = 0;

    // False (logged) for an empty name, an absent factory or a name already registered.
    static bool Register(std::string_view className, Factory factory);
    // Removes a registration; true when there was one.
    static bool Unregister(std::string_view className);
    static bool IsRegistered(std::string_view className);
    // A new fighter of the class of that name; nullptr when none is registered under it or its
    // factory made nothing.
    static std::unique_ptr<IFightSkill> Create(std::string_view className);
};
