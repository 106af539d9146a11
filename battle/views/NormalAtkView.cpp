/*
 * Starts the looping attack animation on the effect layer as soon as the skeleton is found; the
 * loop has no finish callback, so the view never reports an end.
 */
#include "battle/views/NormalAtkView.h"

#include "core/view/GameHelperSpine.h"

void NormalAtkView::Init()
{
    GameView::Init();
    InitSpineView(false);
    SetSortingLayer(GameEnum::SortingLayer::Effect);
    if (SpineAnimation() != nullptr)
        GameHelper::PlayAnim(SpineAnimation(), GameEnum::ToString(GameEnum::SpineAnimState::attack), true,
                             1.0f, {}, false);
}

void NormalAtkView::Pause(bool pause)
{
    GameView::Pause(pause);
}

void NormalAtkView::SetQuality(std::int32_t) {}

void NormalAtkView::SetQuality(engine::Color) {}
