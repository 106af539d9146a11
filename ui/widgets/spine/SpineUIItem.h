#pragma once

#include "core/world/HotBehaviour.h"
#include "ui/widgets/spine/IUISpineAnim.h"
#include "ui/widgets/spine/UISpineAnimatorHost.h"

// Animates the UI skeletal graphic on its own object (or its first child): plays animations
// by SpineAnimState, forwards chosen events and dresses the skeleton up.
class SpineUIItem : public UISpineAnimatorHost<LumoFrameWork::HotBehaviour>,
                    public LumoFrameWork::IUISpineAnim
{
public:
    engine::SkeletonGraphic* SpineAnimation() const override { return m_Animator.Graphic(); }
    void InitSpineView() override;

    void Awake() override;
};
