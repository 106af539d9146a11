/*
 * Puts a skill effect on the Effect sorting layer and loops its animation at Init, provided it has
 * a skeleton and AutoPlayAnim is set.
 */
#include "battle/views/SkillAtkView.h"

#include "core/view/GameHelperSpine.h"

void SkillAtkView::Init()
{
    GameView::Init();
    InitSpineView(false);
    SetSortingLayer(GameEnum::SortingLayer::Effect);
    if (SpineAnimation() != nullptr && AutoPlayAnim)
        GameHelper::PlayAnim(SpineAnimation(), GameEnum::ToString(GameEnum::SpineAnimState::Effect), true,
                             1.0f, {}, false);
}

void SkillAtkView::Pause(bool pause)
{
    GameView::Pause(pause);
}
