/*
 * Plays the burst animation once on the UI layer at Init and passes its end on through
 * HitFinishEvent.
 */
#include "battle/views/HitSkillAtkView.h"

#include "core/view/GameHelperSpine.h"

void HitSkillAtkView::Init()
{
    GameView::Init();
    InitSpineView(false);
    SetSortingLayer(GameEnum::SortingLayer::UI);
    if (SpineAnimation() != nullptr)
        GameHelper::PlayAnim(SpineAnimation(), GameEnum::ToString(GameEnum::SpineAnimState::Effect), false,
                             1.0f, engine::Action<>(this, &HitSkillAtkView::OnHitFinish), false);
}

void HitSkillAtkView::OnHitFinish()
{
    HitFinishEvent.Invoke();
}

// The event is emptied after the base disposal, so its listeners stay connected while that runs.
void HitSkillAtkView::Dispose()
{
    GameView::Dispose();
    HitFinishEvent.Clear();
}
