/*
 * Turns the enum overloads into calls of the name-based ones, which are virtual, so a derived view
 * implements only the string versions.
 */
#include "battle/views/SpineBaseView.h"

bool SpineBaseView::PlayAnim(GameEnum::SpineAnimState state, bool loop, float speed,
                             const engine::Action<>& finish, const SpineEventCallBack& eventCallBack)
{
    return PlayAnim(GameEnum::ToString(state), loop, speed, finish, eventCallBack);
}

bool SpineBaseView::TryGetBonePosition(GameEnum::SpineBoneName bone, engine::Vector3& position) const
{
    return TryGetBonePosition(GameEnum::ToString(bone), position);
}
