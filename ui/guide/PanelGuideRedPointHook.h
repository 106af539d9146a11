#pragma once

#include "ui/panels/IUIPanelHook.h"

// Ties every panel to the tutorial guide and the red-point tree when it is first built: its
// guide targets are registered with GuideMgr, its red dots are set from the lit keys and bound
// to their keys' nodes. Installed once at start-up with UIBasePanel::AddHook.
class PanelGuideRedPointHook : public IUIPanelHook
{
public:
    // Fills guideMgr and redPointSystemMgr when the context holds them.
    void InjectMembers(UIBasePanel& panel, Injection::Injector& injector) override;
    // selfGuideCommands = every marker in the view, inactive ones included; each is registered.
    void InitGuide(UIBasePanel& panel) override;
    // The view's red dots, found once (inactive ones included); each dot with a key shows the
    // key's state and follows its node.
    void InitRedPoint(UIBasePanel& panel) override;
};
