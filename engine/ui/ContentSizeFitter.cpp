/*
 * Resizes its rectangle, one axis at a time, to the size LayoutUtility reports, and stays
 * registered with LayoutPass from construction to destruction.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutUtility.h"

namespace engine
{

ContentSizeFitter::ContentSizeFitter()
{
    LayoutPass::Register(this, this);
}

ContentSizeFitter::~ContentSizeFitter()
{
    LayoutPass::Unregister(this);
}

void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rect = GetRectTransform();
    const FitMode mode = axis == 0 ? m_Horizontal : m_Vertical;
    // An unconstrained axis is left untouched, so its size can still be set elsewhere.
    if (rect == nullptr || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace engine
