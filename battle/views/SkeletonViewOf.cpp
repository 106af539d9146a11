/*
 * Finds the skeleton component once at Init and keeps a handle to it, which the pause and HasSpine
 * then read. A view without a skeleton still works: Pause does only the base part and HasSpine is
 * false.
 */
#include "battle/views/SkeletonViewOf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace LumoFrameWork
{

template <class TSkeleton> void SkeletonViewOf<TSkeleton>::Init()
{
    SpineBaseView::Init();
    const engine::GameObject* object = GetGameObject();
    TSkeleton* skeleton = object != nullptr ? object->GetComponent<TSkeleton>() : nullptr;
    const engine::Transform* transform = GetTransform();
    if (skeleton == nullptr && transform != nullptr && transform->ChildCount() > 0)
    {
        const engine::Transform* child = transform->GetChild(0);
        if (child != nullptr && child->GetGameObject() != nullptr)
            skeleton = child->GetGameObject()->GetComponent<TSkeleton>();
    }
    m_SpineAnimation = engine::Handle<TSkeleton>(skeleton);
}

template <class TSkeleton> void SkeletonViewOf<TSkeleton>::Dispose()
{
    // The base goes first because it raises OnDisposeEvent, and its handlers can still reach the
    // skeleton through the handle.
    SpineBaseView::Dispose();
    m_SpineAnimation = {};
}

template <class TSkeleton> void SkeletonViewOf<TSkeleton>::Pause(bool pause)
{
    SpineBaseView::Pause(pause);
    TSkeleton* skeleton = SpineAnimation();
    if (skeleton != nullptr && skeleton->GetAnimationState() != nullptr)
        skeleton->GetAnimationState()->SetTimeScale(pause ? 0.0f : 1.0f);
}

template <class TSkeleton> bool SkeletonViewOf<TSkeleton>::HasSpine() const
{
    const TSkeleton* skeleton = SpineAnimation();
    return skeleton != nullptr && skeleton->IsValid();
}

// The member bodies live in this source file, so a further skeleton type needs its own
// instantiation line here or its users fail to link.
template class SkeletonViewOf<engine::SkeletonAnimation>;
template class SkeletonViewOf<engine::SkeletonGraphic>;

} // namespace LumoFrameWork
