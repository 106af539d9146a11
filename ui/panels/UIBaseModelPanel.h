#pragma once

#include "ui/panels/CenterScaleOpenPanel.h"

namespace LumoFrameWork
{
class EntityMgr;
}

// A pop-up that shows battle entities: it also gets the entity manager.
class UIBaseModelPanel : public CenterScaleOpenPanel
{
public:
    explicit UIBaseModelPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;

    LumoFrameWork::EntityMgr* entityMgr = nullptr;
};
