/*
 * Finds the item's graphic and readies its animator on waking.
 */
#include "ui/widgets/spine/SpineUIItem.h"

void SpineUIItem::InitSpineView()
{
    m_Animator.SetGraphic(UISpineAnimator::FindGraphic(GetGameObject(), "SpineUIItem"));
}

void SpineUIItem::Awake()
{
    // The graphic must be set first, because InitSpine reads its material.
    InitSpineView();
    InitSpine(false);
}
