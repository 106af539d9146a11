/*
 * Measures a row or column of children and then places them. CalcAlongAxis adds up the children's
 * sizes along the group's direction, or takes the largest across it, and hands the totals to the
 * base class. SetChildrenAlongAxis reads the totals back to decide how far children shrink,
 * stretch or shift, so an axis has to be measured before it is laid out. Both get each child's
 * sizes from GetChildSizes with the same flags, which keeps totals and placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine
{
namespace
{

float AxisOf(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float AxisOf(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so squeezing the group does not change its share. Forced expansion can still widen its cell;
    // the child then keeps its size and is aligned inside.
    if (!controlSize)
    {
        min = AxisOf(child->SizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool controlSize = axis == 0 ? m_ControlWidth : m_ControlHeight;
    const bool useScale = axis == 0 ? m_ScaleWidth : m_ScaleHeight;
    const bool forceExpand = axis == 0 ? m_ForceExpandWidth : m_ForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the group's direction: the height of a row (false != true) or
    // the width of a column (true != false).
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children)
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale)
        {
            const float scale = AxisOf(child->LocalScale(), axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis)
        {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            // Adds one spacing per child; the one too many comes off after the loop. Three
            // children of 100 with spacing 10 make 330, then 320.
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group has added no spacing, so taking one off would leave it smaller than its
    // padding.
    if (!alongOtherAxis && !children.empty())
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps preferred from falling below minimum, so the range that SetChildrenAlongAxis
    // interpolates over is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = AxisOf(RectSize(), axis);
    const bool controlSize = axis == 0 ? m_ControlWidth : m_ControlHeight;
    const bool useScale = axis == 0 ? m_ScaleWidth : m_ScaleHeight;
    const bool forceExpand = axis == 0 ? m_ForceExpandWidth : m_ForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    const std::size_t count = children.size();
    // Reversal changes only the order of placing: with 3 children, index 0 reads child 2. The
    // totals do not depend on order.
    auto childAt = [&](std::size_t i) { return children[m_Reverse ? count - 1 - i : i]; };

    if (alongOtherAxis)
    {
        const float innerSize = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (std::size_t i = 0; i < count; ++i)
        {
            RectTransform* child = childAt(i);
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? AxisOf(child->LocalScale(), axis) : 1.0f;
            // Across the direction each child is fitted on its own. With size 200 and padding 20
            // the inner size is 180: a child with minimum 50 and preferred 100 gets 100, or 180 if
            // it is flexible. Taking the maximum with min keeps the upper bound of the clamp from
            // dropping below the lower one.
            const float required =
                std::clamp(innerSize, min, flexible > 0.0f ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize)
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            else
            {
                // Shifts a child of fixed size inside its cell: a cell of 180, a child of 100 and
                // an alignment of 0.5 give 40.
                const float offsetInCell = (required - AxisOf(child->SizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    // Room beyond the preferred total either moves the whole block by the alignment, when nobody
    // is flexible, or is shared out. With 200 left over and a flexible total of 2 the multiplier
    // is 100, so a child of flexible size 1 grows by 100. Without a surplus the children start at
    // the padding.
    if (surplus > 0.0f)
    {
        if (TotalFlexibleSize(axis) == 0.0f)
            position = GetStartOffset(axis, TotalPreferredSize(axis) -
                                                (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        else if (TotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise all children move from minimum to preferred by
    // the same fraction: size 200 between totals of 100 and 300 gives 0.5. Below the minimum total
    // it stays 0, so children keep their minimum and run past the end.
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minMaxLerp =
            MathF::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    for (std::size_t i = 0; i < count; ++i)
    {
        RectTransform* child = childAt(i);
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? AxisOf(child->LocalScale(), axis) : 1.0f;
        const float childSize =
            MathF::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize)
            SetChildAlongAxisWithScale(child, axis, position, childSize, scale);
        else
        {
            const float offsetInCell = (childSize - AxisOf(child->SizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled size, the room the child takes up in the group; scale is 1 when
        // scaling is not taken into account.
        position += childSize * scale + m_Spacing;
    }
}

} // namespace engine
