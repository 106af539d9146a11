#pragma once

#include "battle/entities/EntityRef.h"
#include "battle/entities/GameEntity.h"
#include "battle/skills/FightBase.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"

#include <memory>
#include <string>
#include <vector>

class AtkAction;
class NormalAtkView;

namespace LumoFrameWork
{
class ViewBase;
}

// The fighter of every partner slot: each cast fires one shot from the partner's figure at the
// cast's target on an arc; its arrival hurts that target once. One motion carries the shots, so
// a new shot takes it over from one still in flight, which goes back without damage.
class FightPartnerBase : public FightBase
{
public:
    FightPartnerBase();
    ~FightPartnerBase() override;
    FightPartnerBase(const FightPartnerBase&) = delete;
    FightPartnerBase& operator=(const FightPartnerBase&) = delete;

    void Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer, PlayStage* playStage) override;
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void Update(float delTime) override;
    // Only sets the target.
    void UpdateTarget(GameEntity* targetEntity) override;
    // Every shot back to its pool; the motion and the pool dropped.
    void Dispose() override;

    // Template key of the shot view.
    std::string normalKey = "HeroNormalAtkView";

    // ---- read by the tests ----
    std::size_t ShotCount() const { return _atkViews.size(); }
    AtkAction* GetAtkAction() const { return _atkAction.get(); }

private:
    void OnShotSpawn(FightInfo* info, engine::Vector2 pos, const EntityRef<GameEntity>& castTarget,
                     const HurtCallBack& hurtCbk, const engine::Action<>& finish, NormalAtkView* view);
    void OnShotArrive(const EntityRef<GameEntity>& castTarget, const HurtCallBack& hurtCbk,
                      const engine::Action<>& finish, LumoFrameWork::ViewBase* view);
    void ReturnShot(LumoFrameWork::ViewBase* view);

    LumoFrameWork::PoolMgr* _poolMgr = nullptr;
    LumoFrameWork::Timer* _timer = nullptr;
    PlayStage* _playStage = nullptr;
    std::unique_ptr<AtkAction> _atkAction;
    std::vector<engine::Handle<NormalAtkView>> _atkViews;
    EntityRef<GameEntity> target;
    engine::LifetimeGuard m_Lifetime;
};
