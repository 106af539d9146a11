#pragma once

#include "ui/panels/UIViewBase.h"
#include "ui/widgets/spine/IUISpineAnim.h"

namespace engine
{
class SkeletonGraphic;
}

// The view of a screen that shows a UI skeleton.
class SpineUIPanelView : public UIViewBase, public LumoFrameWork::IUISpineAnim
{
public:
    engine::SkeletonGraphic* SpineAnimation() const override { return m_SpineAnimation; }
    void Init() override;
    void InitSpineView() override;

    static void Register();

private:
    engine::SkeletonGraphic* m_SpineAnimation = nullptr;
};
