/*
 * Describes a move to a point or after a view; only the view form sets CheckCollison.
 */
#include "battle/scene/MoveData.h"

MoveData::MoveData(engine::Vector3 target, float speed, float endDis)
    : TargetV3(target), Speed(speed), EndDis(endDis), CheckDistance(true)
{
}

MoveData::MoveData(LumoFrameWork::ViewBase* target, float speed, float endDis)
    : Speed(speed), EndDis(endDis), TargetVw(target), CheckCollison(true), CheckDistance(true)
{
    // A null view leaves TargetV3 at zero.
    if (target != nullptr) TargetV3 = target->Position();
}
