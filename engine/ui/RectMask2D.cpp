/*
 * Insets the object's rectangle by the padding and tests touches against the result in local
 * space.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine
{

engine::Rect RectMask2D::ClipRect() const
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return {};
    return ClipRectIn(rect->Rect());
}

// Positive padding shrinks the rectangle: x from 0 to 100 with padding x 10 and z 20 becomes 10 to
// 80.
engine::Rect RectMask2D::ClipRectIn(const engine::Rect& own) const
{
    return engine::Rect::MinMax(own.XMin() + m_Padding.x, own.YMin() + m_Padding.y, own.XMax() - m_Padding.z,
                                own.YMax() - m_Padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera)
{
    if (!IsActive()) return true;
    Vector2 local;
    // A point that cannot be projected onto the rectangle's plane is refused.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint,
                                                                  eventCamera, local))
        return false;
    return ClipRect().Contains(local);
}

} // namespace engine
