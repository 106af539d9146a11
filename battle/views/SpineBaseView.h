#pragma once

#include "battle/views/TriggerView.h"
#include "core/GameEnum.h"
#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace engine
{
class AnimationState;
}

// Base of the skeletal views of the world and of the UI: plays an animation with a completion
// callback and the animation's named events, and tells where a bone is in the world. Each kind
// works on its own skeleton component (world or UI).
class SpineBaseView : public TriggerView
{
public:
    using SpineEventCallBack = engine::Action<GameEnum::SpineEvent>;

    // Whether the view found a skeleton with data (callers test it before playing).
    virtual bool HasSpine() const = 0;
    // The animation on track 0 from the setup pose at speed; finish at each completion, events
    // by SpineEvent. False (logged) when there is no skeleton or no such animation.
    virtual bool PlayAnim(std::string_view animName, bool loop, float speed,
                          const engine::Action<>& finish = {},
                          const SpineEventCallBack& eventCallBack = {}) = 0;
    bool PlayAnim(GameEnum::SpineAnimState state, bool loop, float speed, const engine::Action<>& finish = {},
                  const SpineEventCallBack& eventCallBack = {});
    // The bone's world position; false (position untouched) without a skeleton or such a bone.
    virtual bool TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const = 0;
    bool TryGetBonePosition(GameEnum::SpineBoneName bone, engine::Vector3& position) const;

protected:
    // The view's skeleton component: on its own object, else on its first child; none without.
    template <class TSkeleton> TSkeleton* FindSkeleton() const
    {
        const engine::GameObject* object = GetGameObject();
        TSkeleton* skeleton = object != nullptr ? object->GetComponent<TSkeleton>() : nullptr;
        const engine::Transform* transform = GetTransform();
        if (skeleton != nullptr || transform == nullptr || transform->ChildCount() == 0) return skeleton;
        const engine::Transform* child = transform->GetChild(0);
        return child != nullptr && child->GetGameObject() != nullptr
                   ? child->GetGameObject()->GetComponent<TSkeleton>()
                   : nullptr;
    }
    // A paused view holds its skeleton's animation (time scale 0); unpaused it runs at 1.
    template <class TSkeleton> static void PauseSkeleton(TSkeleton* skeleton, bool pause)
    {
        if (skeleton != nullptr) PauseAnimation(skeleton->GetAnimationState(), pause);
    }

private:
    static void PauseAnimation(engine::AnimationState* state, bool pause);
};
