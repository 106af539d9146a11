// Settings of the layout components.

#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIContent.h"

namespace engine
{

// Sizes left out of the template keep the element's own values, so whatever it uses for "not set"
// survives and need not be known here.
void UIContent::ApplyLayoutElement(LayoutElement& element, const TemplateSettings& s, TemplateRefs&)
{
    element.SetIgnoreLayout(s.GetBool("ignoreLayout", element.IgnoreLayout()));
    element.SetMinWidth(s.GetFloat("minWidth", element.MinWidth()));
    element.SetMinHeight(s.GetFloat("minHeight", element.MinHeight()));
    element.SetPreferredWidth(s.GetFloat("preferredWidth", element.PreferredWidth()));
    element.SetPreferredHeight(s.GetFloat("preferredHeight", element.PreferredHeight()));
    element.SetFlexibleWidth(s.GetFloat("flexibleWidth", element.FlexibleWidth()));
    element.SetFlexibleHeight(s.GetFloat("flexibleHeight", element.FlexibleHeight()));
    element.SetLayoutPriority(s.GetInt("layoutPriority", element.LayoutPriority()));
}

// Shared by the row, column and grid groups, which call it before reading their own settings.
void UIContent::ApplyLayoutGroup(LayoutGroup& group, const TemplateSettings& s, TemplateRefs&)
{
    if (s.Has("padding"))
    {
        const std::vector<float> padding = s.GetFloatArray("padding");
        // Taken as left, right, top, bottom, so [10, 10, 5, 5] puts 10 at the sides and 5 above
        // and below. With any other count the setting is reported and the group keeps its padding.
        if (padding.size() == 4)
            group.SetPadding({padding[0], padding[1], padding[2], padding[3]});
        else
            s.ReportWrongType("padding", "[left, right, top, bottom]");
    }
    // Same nine names and order as the text alignment, since both are cast to TextAnchor:
    // "LowerRight" is 2 * 3 + 2 = 8. A change to that enum has to be made in both lists.
    group.SetChildAlignment(static_cast<TextAnchor>(
        ReadChoice(s, "childAlignment",
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight"},
                   static_cast<int>(group.ChildAlignment()))));
}

// Works on the common base, so horizontal and vertical groups accept exactly the same settings.
void UIContent::ApplyHorizontalOrVerticalLayoutGroup(HorizontalOrVerticalLayoutGroup& group,
                                                     const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyLayoutGroup(group, s, refs);
    // One number, as these groups have a single spacing; the grid reads "spacing" as a two-part
    // vector.
    group.SetSpacing(s.GetFloat("spacing", group.Spacing()));
    group.SetChildForceExpandWidth(s.GetBool("childForceExpandWidth", group.ChildForceExpandWidth()));
    group.SetChildForceExpandHeight(s.GetBool("childForceExpandHeight", group.ChildForceExpandHeight()));
    group.SetChildControlWidth(s.GetBool("childControlWidth", group.ChildControlWidth()));
    group.SetChildControlHeight(s.GetBool("childControlHeight", group.ChildControlHeight()));
    group.SetChildScaleWidth(s.GetBool("childScaleWidth", group.ChildScaleWidth()));
    group.SetChildScaleHeight(s.GetBool("childScaleHeight", group.ChildScaleHeight()));
    group.SetReverseArrangement(s.GetBool("reverseArrangement", group.ReverseArrangement()));
}

void UIContent::ApplyGridLayoutGroup(GridLayoutGroup& group, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyLayoutGroup(group, s, refs);
    group.SetCellSize(s.GetVector2("cellSize", group.CellSize()));
    group.SetSpacing(s.GetVector2("spacing", group.Spacing()));
    // The order is by row, upper before lower, so "LowerLeft" is 2.
    group.SetStartCorner(static_cast<GridLayoutGroup::Corner>(
        ReadChoice(s, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"},
                   static_cast<int>(group.StartCorner()))));
    group.SetStartAxis(static_cast<GridLayoutGroup::Axis>(
        ReadChoice(s, "startAxis", {"Horizontal", "Vertical"}, static_cast<int>(group.StartAxis()))));
    // The count below is stored whatever the constraint is, so a template can give one without
    // choosing a fixed mode.
    group.SetConstraint(static_cast<GridLayoutGroup::Constraint>(
        ReadChoice(s, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"},
                   static_cast<int>(group.GetConstraint()))));
    group.SetConstraintCount(s.GetInt("constraintCount", group.ConstraintCount()));
}

// The two axes are read separately, and one can be fitted while the other stays as it is. Both
// lists must match FitMode: "PreferredSize" gives 2 in each.
void UIContent::ApplyContentSizeFitter(ContentSizeFitter& fitter, const TemplateSettings& s, TemplateRefs&)
{
    fitter.SetHorizontalFit(static_cast<ContentSizeFitter::FitMode>(
        ReadChoice(s, "horizontalFit", {"Unconstrained", "MinSize", "PreferredSize"},
                   static_cast<int>(fitter.HorizontalFit()))));
    fitter.SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(
        ReadChoice(s, "verticalFit", {"Unconstrained", "MinSize", "PreferredSize"},
                   static_cast<int>(fitter.VerticalFit()))));
}

} // namespace engine
