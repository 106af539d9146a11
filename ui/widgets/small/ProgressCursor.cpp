/*
 * Places a marker on the straight line between two local positions.
 */
#include "ui/widgets/small/ProgressCursor.h"

#include "engine/core/Transform.h"

void ProgressCursor::Start()
{
    GetTransform()->SetLocalPosition(StartPos);
}

void ProgressCursor::UpdatePos(float pro)
{
    // With x from 10 to 110, pro 0.25 gives 35 and pro 1.2 gives 130, past the end.
    GetTransform()->SetLocalPosition(StartPos + (EndPos - StartPos) * pro);
}
