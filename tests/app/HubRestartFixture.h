#pragma once

// The booted game with the hub open, whose run can be ended and the game booted again on the
// data folder it left: after a kill (what is committed, nothing more), after a kill right after
// the save pass, or after the program's own leaving (the save pass, then the records flushed).

#include "HubFixture.h"

#include "core/events/EventManager.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace hub_test
{

class HubRestartFixture : public HubFixture
{
protected:
    using HubFixture::HubFixture;

    // The data folder as a kill leaves it: what is committed now, nothing more.
    void Kill()
    {
        engine::StoredSettings::Main().WaitCommitted();
        Keep();
    }
    // Saved as at the exit (every persisted manager writes its records), then killed.
    void SaveAndKill()
    {
        LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
        Kill();
    }
    // Saved as the program does when it leaves: the save pass, then the records flushed.
    void Leave()
    {
        LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
        engine::StoredSettings::Main().Flush();
        Keep();
    }
    // Ends the run and boots again (through the fixture's own set-up) on the folder kept last.
    void StartAgain()
    {
        TearDown();
        SetUp();
    }

    void BeforeBoot() override
    {
        if (!m_Kept) return;
        engine::StoredSettings::Main().Close();
        std::filesystem::copy(m_Kept->Path(), App().DataDir(), CopyAll);
        ASSERT_TRUE(engine::StoredSettings::OpenMain(App().DataDir()));
    }

private:
    static constexpr auto CopyAll =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;

    void Keep()
    {
        m_Kept = std::make_unique<testing_support::TempFolder>("idlebattle-killed");
        std::filesystem::copy(App().DataDir(), m_Kept->Path(), CopyAll);
    }

    std::unique_ptr<testing_support::TempFolder> m_Kept;
};

} // namespace hub_test
