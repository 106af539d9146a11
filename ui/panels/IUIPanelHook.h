#pragma once

namespace Injection
{
class Injector;
}

class UIBasePanel;

// What the subsystems built on the panel bases add to every panel: the guide targets and red
// dots, the no-ad icons, and the managers of the libraries above the UI (player, platform, live
// operations), whose types the UI cannot name. Each such subsystem installs one hook at
// start-up (UIBasePanel::AddHook); the panel base calls every installed hook, in installation
// order, at the matching step. Every step is optional.
class IUIPanelHook
{
public:
    virtual ~IUIPanelHook() = default;

    // When the controller is injected: fills the members whose managers the hook knows.
    virtual void InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
    {
        (void)panel;
        (void)injector;
    }
    // InitFinish, first step: registers the view's guide targets.
    virtual void InitGuide(UIBasePanel& panel) { (void)panel; }
    // InitFinish, second step: binds the view's red dots.
    virtual void InitRedPoint(UIBasePanel& panel) { (void)panel; }
    // InitFinish, last step: swaps ad icons for the no-ad icon, and keeps them swapped.
    virtual void InitSkillAd(UIBasePanel& panel) { (void)panel; }
    // When the controller is disposed: releases what the hook made for the panel.
    virtual void Dispose(UIBasePanel& panel) { (void)panel; }
};
