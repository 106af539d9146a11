/*
 * Adds a hit flash to the bone sweep by wrapping the hurt handler. The base sweep calls the
 * wrapper with the monsters it hits; the wrapper notes their positions, hurts them and then spawns
 * a flash at each noted position.
 */
#include "battle/skills/hero/FightSkill39003.h"

#include "battle/entities/GameEntity.h"
#include "core/entities/ViewBase.h"

#include <utility>

void FightSkill39003::Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity,
                              HurtCallBack hurtCbk, engine::Action<> finish)
{
    curInfo = info;
    // The base stores the plain handler, so the wrapper has to be set after this call or it would
    // be overwritten. hurtCbk is copied here because the wrapper below needs it too.
    FightSkillFollowBoneBase::Execute(info, pos, targetEntity, hurtCbk, std::move(finish));
    hurtCbkEvent = HurtCallBack(
        [alive = m_Lifetime.Watch(this), hurtCbk](const std::vector<GameEntity*>& targets)
        {
            // The flashes' places are taken before the hurt: a monster it kills loses its view.
            const std::vector<engine::Vector3> places = HitPlaces(targets);
            if (hurtCbk) hurtCbk(targets);
            if (FightSkill39003* self = alive.Get()) self->OnHit(places);
        });
}

engine::Vector3 FightSkill39003::GetPosOffsetFromHero()
{
    return {2.5f, 0.0f, 0.0f};
}

std::vector<engine::Vector3> FightSkill39003::HitPlaces(const std::vector<GameEntity*>& targets)
{
    std::vector<engine::Vector3> places;
    // Entities without a usable view are passed over, so the result can be shorter than targets.
    for (GameEntity* entity : targets)
        if (entity != nullptr && !entity->Disposed() && entity->View() != nullptr)
            places.push_back(entity->View()->Position());
    return places;
}

void FightSkill39003::OnHit(const std::vector<engine::Vector3>& places)
{
    for (const engine::Vector3& place : places)
        SpawnRoadHitViewAt(curInfo, place);
}
