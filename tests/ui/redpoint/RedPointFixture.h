#pragma once

#include "core/GameEnum.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace redpoint_test
{

// A headless engine, stored settings in its data folder and a save manager on the local
// backend; managers are made against them and can be made again to stand for a restart.
class RedPointFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "settings.db"));
        LumoFrameWork::UserMsg::Guid = "player-1";
        m_SaveMgr.Init(LumoFrameWork::SaveType::Local,
                       std::make_unique<LumoFrameWork::LocalSave>(m_Settings, "player-1"));
        m_Context.Install(&m_SaveMgr);
    }

    void TearDown() override
    {
        m_SaveMgr.Dispose();
        LumoFrameWork::UserMsg::Guid.clear();
    }

    // A manager injected and loaded, as the load state makes it.
    std::unique_ptr<RedPointSystemMgr> MakeLoaded()
    {
        auto mgr = std::make_unique<RedPointSystemMgr>();
        Injection::Injector injector(m_Context);
        mgr->InjectMembers(injector);
        bool called = false;
        mgr->InitNetData([&called] { called = true; });
        EXPECT_TRUE(called);
        EXPECT_TRUE(mgr->Inited());
        return mgr;
    }

    std::string StoredText()
    {
        return m_Settings.GetString(GameHelper::GetGetUrl(GameEnum::NetType::RedPointSystemMgr));
    }
    void DeleteStored() { m_Settings.DeleteKey(GameHelper::GetGetUrl(GameEnum::NetType::RedPointSystemMgr)); }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    LumoFrameWork::SaveMgr m_SaveMgr;
    Injection::Context m_Context;
};

} // namespace redpoint_test
