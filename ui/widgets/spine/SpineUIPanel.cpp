#include "ui/widgets/spine/SpineUIPanel.h"

#include "ui/widgets/spine/SpineUIPanelView.h"

void SpineUIPanel::Init()
{
    UIBasePanel::Init();
    m_TypedView = dynamic_cast<SpineUIPanelView*>(View());
    // The view's Init has run: its graphic is known.
    m_Animator.SetGraphic(m_TypedView != nullptr ? m_TypedView->SpineAnimation() : nullptr);
    InitSpine(false);
}
