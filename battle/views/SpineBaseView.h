#pragma once

#include "battle/views/TriggerView.h"
#include "core/GameEnum.h"
#include "engine/core/Action.h"
#include "engine/core/Math.h"

#include <string_view>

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
};
