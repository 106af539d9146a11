#pragma once

#include "ui/panels/IUIPanelHook.h"

// What the gift packs add to every panel: the gift manager, which is also the panel's gift
// gate behind UIBasePanel::PayGift. Installed once at start-up with UIBasePanel::AddHook.
class GiftPanelHook : public IUIPanelHook
{
public:
    void InjectMembers(UIBasePanel& panel, Injection::Injector& injector) override;
};
