#pragma once

#include "core/injection/IInjectable.h"

class MainPanel;
class MainPanelView;

// One part of the hub screen (the battle HUD, the skill bar, a page, the side buttons...): its
// view parts, subscriptions and handlers. The hub makes its sections once, in the order of
// `MakeHubSections`, injects each from its own context and hands on its life steps, so a part
// of the hub lives in files of its own.
class IHubSection : public Injection::IInjectable
{
public:
    ~IHubSection() override = default;

    // From MainPanel::Init, after the frame's own wiring: look up the section's parts under the
    // view, subscribe, bind. Called only when the view is a MainPanelView.
    virtual void Init(MainPanel& panel, MainPanelView& view) = 0;
    // From MainPanel::InitFinish, after the frame's own steps.
    virtual void InitFinish() {}
    // The bottom menu's selection changed: a page section refreshes itself when its page is the
    // one selected (MainPanelView::CurBottomBtnIndexIsPressing).
    virtual void OnBottomBtnIndexIsChange() {}
    // From MainPanel::Dispose: release every subscription the section keeps. The view may be gone.
    virtual void Dispose() {}
};
