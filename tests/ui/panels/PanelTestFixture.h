#pragma once

#include "TestPanels.h"
#include "ui/panels/UiTestFixture.h"

#include "core/events/EventManager.h"
#include "core/events/IRelease.h"
#include "engine/core/LayerMask.h"
#include "ui/panels/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace panels_test
{

inline std::shared_ptr<PanelParamBase> Param()
{
    return std::make_shared<PanelParamBase>();
}

inline int LayerNamed(const char* name)
{
    return engine::LayerMask::NameToLayer(name);
}

// The UI fixture with the test panels' journal cleared and the panel-changed events written
// into it ("Opened <view>", "Closed <view>").
class PanelTest : public UiTestFixture
{
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        PanelJournal().clear();
        m_Changed = LumoFrameWork::EventManager::PanelChangedEvent.Subscribe(
            [](UIBasePanel* panel, bool open) {
                PanelJournal().push_back(std::string(open ? "Opened " : "Closed ") +
                                         panel->LiveView()->Name());
            });
    }
    void TearDown() override
    {
        m_Changed->Release();
        UiTestFixture::TearDown();
    }

    // Opens T and runs until it is open (its template loads on a later frame).
    template <class T> T* OpenAndWait(engine::Action<> callBack = {})
    {
        UiMgr().OpenPanel<T>(Param(), std::move(callBack));
        EXPECT_TRUE(RunUntil([this] { return UiMgr().GetPanel<T>() != nullptr; }));
        T* panel = UiMgr().GetPanel<T>();
        RunSeconds(0.6); // past any scale-in
        return panel;
    }

    std::vector<std::string> Stack() { return UiMgr().StackedNames(); }

    std::shared_ptr<LumoFrameWork::IRelease> m_Changed;
};

} // namespace panels_test
