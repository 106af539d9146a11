#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

// Sizes its own rectangle to the minimum or preferred size its object's layout elements give
// (a text's size, a group's total).
class ContentSizeFitter : public UIBehaviour, public ILayoutController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    std::uint32_t Roles() const override { return RoleLayoutController; }

    FitMode HorizontalFit() const { return m_Horizontal; }
    void SetHorizontalFit(FitMode mode) { SetAndMark(m_Horizontal, mode); }
    FitMode VerticalFit() const { return m_Vertical; }
    void SetVerticalFit(FitMode mode) { SetAndMark(m_Vertical, mode); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::Unconstrained;
};

} // namespace engine
