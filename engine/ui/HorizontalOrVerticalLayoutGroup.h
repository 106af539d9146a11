/*
 * Shares one measuring and one placing routine between rows and columns. The two concrete classes
 * differ only in the isVertical flag they pass, while the axis argument follows the pass: 0 for
 * horizontal, 1 for vertical. Each group therefore handles both axes, summing along its direction
 * and taking the largest child across it.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// A row or a column of children with spacing between them. Controlling a child's size sets it
// from the child's layout sizes (minimum, preferred, then flexible share of what is left);
// forcing expansion gives every child a flexible share of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { SetAndMark(m_Spacing, spacing); }
    bool ChildForceExpandWidth() const { return m_ForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetAndMark(m_ForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return m_ForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetAndMark(m_ForceExpandHeight, value); }
    bool ChildControlWidth() const { return m_ControlWidth; }
    void SetChildControlWidth(bool value) { SetAndMark(m_ControlWidth, value); }
    bool ChildControlHeight() const { return m_ControlHeight; }
    void SetChildControlHeight(bool value) { SetAndMark(m_ControlHeight, value); }
    bool ChildScaleWidth() const { return m_ScaleWidth; }
    void SetChildScaleWidth(bool value) { SetAndMark(m_ScaleWidth, value); }
    bool ChildScaleHeight() const { return m_ScaleHeight; }
    void SetChildScaleHeight(bool value) { SetAndMark(m_ScaleHeight, value); }
    bool ReverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool value) { SetAndMark(m_Reverse, value); }

protected:
    // Stores the minimum, preferred and flexible totals of one axis, which SetChildrenAlongAxis
    // needs for the same axis.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Writes all three outputs, unscaled; the callers apply the child's scale.
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    // Put between neighbours only, not before the first child or after the last.
    float m_Spacing = 0.0f;
    bool m_ForceExpandWidth = true;
    bool m_ForceExpandHeight = true;
    // When off, the group moves the child on that axis but leaves its size as it is.
    bool m_ControlWidth = true;
    bool m_ControlHeight = true;
    // When on, the child's local scale counts in the totals and in the step to the next child.
    bool m_ScaleWidth = false;
    bool m_ScaleHeight = false;
    bool m_Reverse = false;
};

// Sums widths and takes the largest height.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Sums heights and takes the largest width.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
