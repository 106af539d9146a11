#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/ImageTypes.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine
{

class RectTransform;

// Base of the layout groups: places the active children of its object (those not ignoring
// layout) inside its rectangle less the padding, and tells the layout its own sizes. Children
// are anchored to the top-left corner of the group; positions run right and down from there.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController
{
public:
    LayoutGroup();
    ~LayoutGroup() override;

    std::uint32_t Roles() const override { return RoleLayoutController; }

    const RectOffset& Padding() const { return m_Padding; }
    void SetPadding(RectOffset padding) { SetAndMark(m_Padding, padding); }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { SetAndMark(m_ChildAlignment, alignment); }

    // Collects the children it lays out. Subclasses call this first.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;

    float MinWidth() const override { return m_TotalMin[0]; }
    float PreferredWidth() const override { return m_TotalPreferred[0]; }
    float FlexibleWidth() const override { return m_TotalFlexible[0]; }
    float MinHeight() const override { return m_TotalMin[1]; }
    float PreferredHeight() const override { return m_TotalPreferred[1]; }
    float FlexibleHeight() const override { return m_TotalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& RectChildren() const { return m_RectChildren; }

protected:
    float TotalMinSize(int axis) const { return m_TotalMin[axis]; }
    float TotalPreferredSize(int axis) const { return m_TotalPreferred[axis]; }
    float TotalFlexibleSize(int axis) const { return m_TotalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where a block of the given size (padding excluded) starts along an axis, by alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis, from the child alignment.
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left corner and puts it `position` in from there (its
    // current size kept, or made `size`), times the scale factor.
    void SetChildAlongAxis(RectTransform* child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float position) const;
    // Anchors the child to the top-left corner and makes it `size` along the axis, its anchored
    // position kept.
    void SetChildSizeAlongAxis(RectTransform* child, int axis, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float size,
                                    float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float scaleFactor) const;
    // The group's own rectangle size.
    Vector2 RectSize() const;

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_RectChildren;
    float m_TotalMin[2] = {0.0f, 0.0f};
    float m_TotalPreferred[2] = {0.0f, 0.0f};
    float m_TotalFlexible[2] = {0.0f, 0.0f};
};

} // namespace engine
