#pragma once

#include "battle/entities/AtkAction.h"
#include "battle/entities/GameEntity.h"
#include "battle/entities/RoleEntityInfoContainer.h"
#include "battle/entities/RoleEntityPartnerContainer.h"
#include "battle/entities/RoleEntitySkillContainer.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class HeroInfo;
class NormalAtkView;
class RoleModel;

// The hero on the battlefield: stands at the left, targets the first monster in reach, fires
// volleys of one to three shots, regains hit points once a second, and carries the fight slots
// (six skills, five partners, the exclusive skill).
class RoleEntity : public GameEntity
{
public:
    using InfoContainer = RoleEntityInfoContainer;
    using SkillContainer = RoleEntitySkillContainer;
    using PartnerContainer = RoleEntityPartnerContainer;

    static constexpr int MaxPartnerCount = 5;
    static constexpr int MaxSkillCount = 6;
    // Motions made once and reused by the shots.
    static constexpr int AtkActionCount = 30;

    explicit RoleEntity(std::int32_t guid);
    ~RoleEntity() override;

    // Mirrored at the home position, standing, with its bar, motions, regeneration and slots.
    void Init() override;
    // The base update, then the shots in flight, then every slot (partners, skills, exclusive).
    void Update() override;
    // The base pause; the move tween pauses or goes on.
    void Pause(bool pause) override;
    // Lets go of every subscription, shot, motion and slot.
    void Dispose() override;

    void FirstInBattle() override;
    void FirstInMoving() override;
    void InNormal() override;
    void NormalAtkExecute() override;
    void FindEnemy() override;
    // The hero's hits: the boss bonus, then crit by the hero's Crit and CritHurt.
    void HurtTarget(double damage, bool caculateCrit) override;
    void HurtTarget(GameEntity* targetEntity, double damage, bool caculateCrit) override;
    using GameEntity::HurtTarget;
    void OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase) override;
    void OnTargetDieEvent(GameModel* model) override;
    // The flash, then "by_attack" once and "stand" again.
    void OnHurtEffect() override;
    // The base handling, then the entity is removed.
    void OnSelfModelDieEvent(GameModel* model) override;

    // The forward step while the scene scrolls, or back home.
    void Move(bool forward);
    void RefreshSlotPartners();
    void RefreshSlotSkills();
    // Every occupied skill slot and the exclusive slot are ready at the next update.
    void RefreshSkillFullCd();
    // Makes the exclusive slot once the hero's own skill has unlocked.
    void RefreshHeroSelfSkill(HeroInfo* info);
    // Hit points = the Life attribute's value, without events.
    void ResetHp2Max();
    // The auto-skill switch changed: with a target every ready skill slot casts.
    void OnSkillAutoChange();
    // Always looping at speed 1 (loop and speed are not read).
    void SwitchAnim(GameEnum::SpineAnimState state, bool loop = true, float speed = 1.0f);
    // Every partner figure, looping when loop > 0, at a random speed - 0.15 .. speed + 0.05.
    void SwitchPartnerAnim(GameEnum::SpineAnimState state, int loop, float speed);
    // The first free motion, or nullptr.
    AtkAction* GetUsefulAtkAction();
    // Hp += RecoverHp through the setter, on each one-second tick.
    void RecoverHp();

    const std::vector<std::unique_ptr<InfoContainer>>& SkillInfoContainers() const
    {
        return m_SkillInfoContainers;
    }
    InfoContainer* HeroSelfSkillInfoContainer() const { return m_HeroSelfSkillInfoContainer.get(); }
    const std::vector<std::unique_ptr<InfoContainer>>& PartnerInfoContainers() const
    {
        return partnerInfoContainers;
    }
    // The slots as the hub's skill bar takes them.
    std::vector<InfoContainer*> SkillSlotList() const;
    std::vector<InfoContainer*> PartnerSlotList() const;
    const std::vector<std::unique_ptr<AtkAction>>& NormalAtkActions() const { return normalAtkActions; }
    // Shots spawned and not yet back in their pool.
    std::size_t NormalAtkActionViewCount() const;
    RoleModel* GetRoleModel() const { return roleModel; }
    engine::Vector3 StartPos() const { return startPos; }

    // The home position.
    engine::Vector3 startPos;
    // Length of the forward step while the scene scrolls.
    float moveX = 1.5f;

    // Partner slot positions relative to the hero's view.
    static const engine::Vector3 PartnerSlotPositions[MaxPartnerCount];

private:
    void OnNormalAtkViewSpawn(NormalAtkView* view, int index, engine::Vector3 offset);
    void OnNormalAtkArrive(AtkAction* action, LumoFrameWork::ViewBase* view);
    // The shot's view back to its pool and out of the list.
    void ReturnShot(LumoFrameWork::ViewBase* view);
    void OnHeroInfoChanged(HeroInfo* info);
    void PlaySound(std::int32_t audioId, bool isEffect) const;
    // Every slot: partners, skills, then the exclusive one.
    std::vector<InfoContainer*> AllSlots() const;

    RoleModel* roleModel = nullptr;
    std::vector<engine::Handle<NormalAtkView>> normalAtkActionViews;
    std::vector<std::unique_ptr<AtkAction>> normalAtkActions;
    std::vector<std::unique_ptr<InfoContainer>> partnerInfoContainers;
    std::vector<engine::Vector3> partnerInfoContainerPos;
    std::vector<std::unique_ptr<InfoContainer>> m_SkillInfoContainers;
    std::unique_ptr<InfoContainer> m_HeroSelfSkillInfoContainer;
    engine::TweenHandle moveTweener;

    // Every handler the hero keeps (the recovery tick, the slots, the auto-skill switch, its
    // hero's changes); Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
