#include "battle/views/SpineBaseView.h"

#include "engine/skeleton/AnimationState.h"

bool SpineBaseView::PlayAnim(GameEnum::SpineAnimState state, bool loop, float speed,
                             const engine::Action<>& finish, const SpineEventCallBack& eventCallBack)
{
    return PlayAnim(GameEnum::ToString(state), loop, speed, finish, eventCallBack);
}

bool SpineBaseView::TryGetBonePosition(GameEnum::SpineBoneName bone, engine::Vector3& position) const
{
    return TryGetBonePosition(GameEnum::ToString(bone), position);
}

void SpineBaseView::PauseAnimation(engine::AnimationState* state, bool pause)
{
    if (state != nullptr) state->SetTimeScale(pause ? 0.0f : 1.0f);
}
