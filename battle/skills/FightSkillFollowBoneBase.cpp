/*
 * Turns one bone of an animated effect into a moving hit zone. A cast empties the lists left by
 * the previous one, stores the hit handler and spawns the view; once the view arrives it is
 * placed, played once and, if its skeleton has the bone, remembered by handle. From then on Update
 * compares the bone's x with the in-range monsters every frame and passes the newcomers to the
 * stored handler. The end of the effect or Dispose drops handle and handler together, which stops
 * the sweep.
 */
#include "battle/skills/FightSkillFollowBoneBase.h"

#include "battle/entities/GameEntity.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/view/GameHelperSpine.h"
#include "engine/skeleton/Bone.h"

#include <algorithm>
#include <cmath>

namespace
{
// Half width of the band around the bone that counts as a hit.
constexpr float BoneReach = 0.5f;
constexpr const char* DamageBone = "damageBone";
} // namespace

FightSkillFollowBoneBase::FightSkillFollowBoneBase() = default;

void FightSkillFollowBoneBase::SetViewData()
{
    SetCdAutoReset(true);
}

void FightSkillFollowBoneBase::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                                       HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    // A monster still listed from the previous cast would count as already inside the band and
    // could not be hit by this one until it had left.
    curInRangeTargets.clear();
    ClearTargets();
    hurtCbkEvent = std::move(hurtCbk);
    SetViewName(info);
    SpawnView<SkillAtkView>(viewName, false, [this, info](SkillAtkView* view) { OnEffectSpawn(info, view); });
}

void FightSkillFollowBoneBase::OnEffectSpawn(FightInfo* info, SkillAtkView* view)
{
    if (!TakeSpawnedView(info, view)) return;
    view->SetPosition(ViewPos(Hero()) + GetPosOffsetFromHero());
    Activate(view);
    // The end callback holds a handle and not the raw pointer, because the view may be gone by the
    // time it runs.
    const engine::Handle<SkillAtkView> effect(view);
    PlayEffectOnce(view, {},
                   [this, effect]
                   {
                       if (SkillAtkView* self = effect.Get()) RemoveAtkView(self);
                       // The end of any effect ends the hits, also those of a newer cast.
                       EndFollow();
                   });
    // An effect without the bone still plays to its end, but with an empty handle Update returns
    // early and the cast hits nothing.
    m_FollowView = GameHelper::GetBone(view, DamageBone) != nullptr ? effect : engine::Handle<SkillAtkView>();
}

void FightSkillFollowBoneBase::EndFollow()
{
    m_FollowView = {};
    hurtCbkEvent = {};
}

bool FightSkillFollowBoneBase::InRange(const GameEntity* entity) const
{
    const std::int32_t guid = entity->Guid();
    return std::any_of(curInRangeTargets.begin(), curInRangeTargets.end(),
                       [guid](const EntityRef<GameEntity>& ref) { return ref.Guid() == guid; });
}

void FightSkillFollowBoneBase::Update(float delTime)
{
    FightSkillBase::Update(delTime);
    SkillAtkView* view = m_FollowView.Get();
    if (view == nullptr) return;
    const engine::Bone* bone = GameHelper::GetBone(view, DamageBone);
    if (bone == nullptr) return;
    // The runtime's world x is relative to the skeleton's own origin, not a scene x.
    const float boneX = bone->WorldX();
    bool hit = false;
    for (MonsterEntity* monster : GetInScreenRangeMonsters())
    {
        // Only x counts. With the bone at 2.0, a monster at 2.5 is exactly 0.5 away and still
        // inside; at 2.6 it is outside and is taken off the list, so its next entry hits again.
        const float dx = std::fabs(monster->View()->Position().x - boneX);
        if (dx > BoneReach)
        {
            const std::int32_t guid = monster->Guid();
            curInRangeTargets.erase(std::remove_if(curInRangeTargets.begin(), curInRangeTargets.end(),
                                                   [guid](const EntityRef<GameEntity>& ref)
                                                   { return ref.Guid() == guid; }),
                                    curInRangeTargets.end());
        }
        else if (InRange(monster))
        {
            ClearTargets();
        }
        else
        {
            EntityRef<GameEntity> ref;
            ref.Bind(monster->GetEntityMgr());
            ref = monster;
            curInRangeTargets.push_back(ref);
            AddSkillTargets(monster);
            hit = true;
        }
    }
    if (hit) HurtSkillTargets(hurtCbkEvent);
}

void FightSkillFollowBoneBase::Dispose()
{
    EndFollow();
    curInRangeTargets.clear();
    FightSkillBase::Dispose();
}
