#pragma once

#include "battle/entities/GameEntity.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class HitSkillAtkView;
class MonsterInfo;
class MonsterModel;

// A monster on the battlefield over its MonsterModel: it takes the hero as its target, walks left
// until the hero is within its attack distance, then hits the hero on its attack cooldown. Hurt,
// it flashes, shows its health bar and a hit burst; dead, it leaves a death burst, announces its
// death, pays its drop and is removed 0.2 s later. The dungeon kinds derive from it.
class MonsterEntity : public GameEntity
{
public:
    explicit MonsterEntity(std::int32_t guid);
    ~MonsterEntity() override;

    // The base Init, then mirrored, sorting layer Monster, walking at a random 0.7..0.999 speed,
    // and the health bar (hidden until the first hurt) when ShowBlood.
    void Init() override;
    // Late callbacks find the monster gone; then the base Dispose.
    void Dispose() override;
    void FirstInBattle() override;
    void InMoving() override;
    void InNormal() override;
    // Hits the target while it lives, then the ticker starts again; otherwise the attack waits.
    void NormalAtkExecute() override;
    // Takes the stage's living hero as the target, when there is no target entity yet.
    void FindEnemy() override;
    // A hit on the hero: the dodge roll, then the monster's Atk (damage and crit are not used).
    void HurtTarget(double damage, bool caculateCrit) override;
    void OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase) override;
    void OnTargetDieEvent(GameModel* model) override;
    void OnHurtEffect() override;
    void OnSelfModelDieEvent(GameModel* model) override;

    MonsterModel* GetMonsterModel() const { return _monsterModel; }
    // The spawn record of the model; nullptr without a monster model.
    MonsterInfo* GetMonsterInfo() const;
    // The hero is within the attack distance (monster x − target x ≤ reach).
    bool InReach(float reach) const;

    // The delay between a death and the entity's removal.
    static constexpr float RemoveDelay = 0.2f;
    // The range of the walk animation's speed.
    static constexpr float MoveAnimMinSpeed = 0.7f;
    static constexpr float MoveAnimMaxSpeed = 1.0f;
    // The attack animation's speed in battle.
    static constexpr float AttackAnimSpeed = 0.4f;

protected:
    // The walk of one frame: left by the frame time × Speed × factor.
    void MoveLeft(float speedFactor);
    // Order in layer (int)(1000 − 100 × y): lower monsters in front.
    void SortByY();
    // Only the base death handling and the removal after RemoveDelay: the dungeon kinds' death
    // (no burst, no death event, no drop).
    void DieQuietly(GameModel* model);
    // Removes this entity from the EntityMgr after RemoveDelay (respecting the pause).
    void RemoveLater();
    // Spawns a burst from the skill pool under key. When it arrives: Init; if this monster (or
    // its view) is gone it goes back at once; otherwise place positions it and it goes back to
    // its pool when it raises HitFinishEvent.
    void SpawnBurst(const std::string& key, engine::Action<HitSkillAtkView*> place);
    // The pooled key of the monster's hit burst; empty when its art row is missing.
    std::string HitBurstKey() const;
    // Puts a hit burst on the view; it goes back with the view if still playing there.
    void RideOnView(HitSkillAtkView* burst);

    MonsterModel* _monsterModel = nullptr;
    // A tween slot no step uses.
    engine::TweenHandle hitTweener;
    // Late callbacks (bar, bursts, removal) reach the entity only while it lives.
    engine::LifetimeGuard m_MonsterLifetime;

private:
    void OnBloodCreated(BloodEntity* blood);
    void RemoveSelf();
    // Hit bursts riding on the view go back with it: under a view returned to its pool they
    // would never finish playing.
    void ReturnRidingBursts();

    std::vector<engine::Handle<HitSkillAtkView>> m_RidingBursts;
};
