#pragma once

#include "ui/panels/UIBasePanel.h"
#include "ui/widgets/spine/UISpineAnimatorHost.h"

class SpineUIPanelView;

// A screen whose view holds a UI skeleton; every operation works on the view's graphic.
class SpineUIPanel : public UISpineAnimatorHost<UIBasePanel>
{
public:
    explicit SpineUIPanel(Param param) : UISpineAnimatorHost(std::move(param)) {}

    void Init() override;

    // The typed view; nullptr when the view is of another class.
    SpineUIPanelView* TypedView() const { return m_TypedView; }

private:
    SpineUIPanelView* m_TypedView = nullptr;
};
