#pragma once

#include "core/assets/AssetMgr.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"
#include "support/LogCapture.h"
#include "tables/TableManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace tables_test
{

// The small content folder committed beside the tests: a catalog, a table list and a few
// tables, some of them broken on purpose.
inline std::filesystem::path FixtureContent()
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "tables" / "fixtures" / "content";
}

// A headless engine with the content system on one folder, an AssetMgr and a TableManager
// injected with it.
class TablesFixture : public ::testing::Test
{
protected:
    explicit TablesFixture(std::filesystem::path content = FixtureContent()) : m_Content(std::move(content))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content));
        m_Context.Install(&m_AssetMgr);
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
    }

    void TearDown() override
    {
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        engine::ContentSystem::Shutdown();
    }

    // Loads the table list through InitAsync and waits for it.
    void LoadList()
    {
        bool done = false;
        m_Tables.InitAsync([&done](bool ok, std::int32_t percent) { done = ok && percent == 100; });
        ASSERT_TRUE(m_App.RunUntil([&done] { return done; }, 30));
    }

    testing::AssertionResult RunUntil(const std::function<bool()>& condition, int frames = 30)
    {
        return testing_support::PumpUntil(m_App, condition, frames);
    }

    std::filesystem::path m_Content;
    testing_support::HeadlessApp m_App;
    LumoFrameWork::AssetMgr m_AssetMgr;
    Injection::Context m_Context;
    TableManager m_Tables;
};

} // namespace tables_test
