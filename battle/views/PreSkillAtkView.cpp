/*
 * Plays the entrance at Init and, when it ends, starts the attack loop and raises
 * AppearFinishEvent.
 */
#include "battle/views/PreSkillAtkView.h"

#include "core/view/GameHelperSpine.h"

void PreSkillAtkView::Init()
{
    GameView::Init();
    InitSpineView(false);
    SetSortingLayer(GameEnum::SortingLayer::Effect);
    if (SpineAnimation() != nullptr)
        GameHelper::PlayAnim(SpineAnimation(), GameEnum::ToString(GameEnum::SpineAnimState::appear), false,
                             1.0f, engine::Action<>(this, &PreSkillAtkView::OnAppearFinish), false);
}

void PreSkillAtkView::OnAppearFinish()
{
    // The flag is read when the entrance ends, so a user may still clear it after Init. The loop
    // starts before the event, so listeners act last.
    if (AutoLoopAttack && SpineAnimation() != nullptr)
        GameHelper::PlayAnim(SpineAnimation(), GameEnum::ToString(GameEnum::SpineAnimState::attack), true,
                             1.0f, {}, false);
    AppearFinishEvent.Invoke();
}
