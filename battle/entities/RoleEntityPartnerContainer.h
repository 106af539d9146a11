#pragma once

#include "battle/entities/RoleEntityInfoContainer.h"
#include "engine/core/Handle.h"

class GameView;
class PartnerView;

// A partner slot of the hero (RoleEntity::PartnerContainer; ids 0–4): the partner's figure
// beside the hero, and the one partner fighter.
class RoleEntityPartnerContainer : public RoleEntityInfoContainer
{
public:
    RoleEntityPartnerContainer(std::int32_t slotId, engine::Vector3 pos, LumoFrameWork::PoolMgr* poolMgr,
                               LumoFrameWork::Timer* timer, PlayStage* playStage);
    ~RoleEntityPartnerContainer() override;

    // The partner fighter, "FightPartnerBase"; none while that class is not registered.
    std::unique_ptr<IFightSkill> ReflectionFightBase() override;
    // The base SetData, then the partner's figure in place of the last one.
    void SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity) override;
    // The base Reset; the figure goes back to its pool.
    void Reset() override;
    // The partner plays "attack" once, then stands.
    void OnCastSkill() override;

    // The partner's figure; nullptr while none is shown.
    ::GameView* GetPartnerView() const;

private:
    void OnPartnerViewSpawn(PartnerView* view, std::uint32_t generation);
    void DeSpawnPartnerView();

    engine::Handle<::GameView> partnerView;
    // Counts the figures asked for, so a figure that arrives after a newer one was asked for
    // (or after the slot was emptied) goes straight back to its pool.
    std::uint32_t m_ViewGeneration = 0;
};
