/*
 * Gathers frame time until it reaches timeConstraint, then advances the animation by the gathered
 * time in one step, applies the pose and refreshes the bones' world transforms, in that order.
 */
#include "battle/views/SkeletonFixedTimestep.h"

#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

void SkeletonFixedTimestep::SetSkeleton(engine::SkeletonAnimation* skeleton)
{
    m_Skeleton = engine::Handle<engine::SkeletonAnimation>(skeleton);
    m_Accumulated = 0.0f;
}

void SkeletonFixedTimestep::Update()
{
    engine::SkeletonAnimation* anim = m_Skeleton.Get();
    if (anim == nullptr || timeConstraint <= 0.0f) return;
    engine::AnimationState* state = anim->GetAnimationState();
    engine::Skeleton* skeleton = anim->GetSkeleton();
    if (state == nullptr || skeleton == nullptr) return;
    m_Accumulated += engine::Time::DeltaTime();
    if (m_Accumulated < timeConstraint) return;
    // Time beyond the skipped frames allowed is dropped, so a long hitch does not race ahead.
    const float maxStep = timeConstraint * static_cast<float>(maxSkippedFrames + 1);
    // With the defaults the cap is 0.1 * (4 + 1) = 0.5 s, so a 2 s hitch advances the animation by
    // 0.5 s.
    const float step = m_Accumulated < maxStep ? m_Accumulated : maxStep;
    m_Accumulated = 0.0f;
    state->Update(step);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}
