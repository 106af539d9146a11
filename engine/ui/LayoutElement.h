#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

// Overrides the sizes the layout sees for its object (values below 0 are "not set", so the
// other elements of the object answer), or takes the object out of the layout altogether.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool IgnoreLayout() const override { return m_Ignore; }
    void SetIgnoreLayout(bool value) { SetAndMark(m_Ignore, value); }

    float MinWidth() const override { return m_MinWidth; }
    void SetMinWidth(float value) { SetAndMark(m_MinWidth, value); }
    float PreferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value) { SetAndMark(m_PreferredWidth, value); }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float value) { SetAndMark(m_FlexibleWidth, value); }
    float MinHeight() const override { return m_MinHeight; }
    void SetMinHeight(float value) { SetAndMark(m_MinHeight, value); }
    float PreferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value) { SetAndMark(m_PreferredHeight, value); }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float value) { SetAndMark(m_FlexibleHeight, value); }
    int LayoutPriority() const override { return m_Priority; }
    void SetLayoutPriority(int value) { SetAndMark(m_Priority, value); }

private:
    bool m_Ignore = false;
    float m_MinWidth = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_Priority = 1;
};

} // namespace engine
