/*
 * Prepares the aura's skeleton on the effect layer and toggles it by scale, leaving the object
 * active.
 */
#include "battle/views/RoleParamStrengthView.h"

void RoleParamStrengthView::Init()
{
    GameView::Init();
    InitSpineView(false);
    SetSortingLayer(GameEnum::SortingLayer::Effect);
}

void RoleParamStrengthView::Show(bool show)
{
    SetScale(show ? engine::Vector3::One() : engine::Vector3{});
}
