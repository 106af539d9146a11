#pragma once

// The whole game booted headless with the hub open, for the equipment and item info screens:
// opening them by name through the panel manager (as the hub does), taps on their parts, and a
// restart of the game on the saved records of the run before.

#include "app/HubFixture.h"

#include "core/events/EventManager.h"
#include "engine/storage/StoredSettings.h"
#include "player/UserMgr.h"
#include "support/TempFolder.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"
#include "ui/text/MyText.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace equip_test
{

class EquipScreensFixture : public hub_test::HubFixture
{
protected:
    UserMgr* User() { return Get<UserMgr>(); }

    // Opens the panel class of that name with the parameter and runs until its open finished.
    template <class T> T* OpenByName(const char* name, std::shared_ptr<PanelParamBase> param)
    {
        if (!UI()->OpenPanelByName(name, std::move(param))) return nullptr;
        RunUntil([] { return UI()->GetPanel<T>() != nullptr; }, 300);
        T* panel = UI()->GetPanel<T>();
        if (panel == nullptr) return nullptr;
        RunUntil([panel] { return !panel->IsOpening(); }, 300);
        RunFrames(4);
        return panel;
    }
    template <class T> static bool IsShown(const T* panel)
    {
        return panel != nullptr && UI()->IsOpen(panel) && !panel->IsClosing();
    }
    // Runs until the panel's close has played out.
    template <class T> void RunUntilClosed(const T* panel)
    {
        RunUntil([panel] { return !UI()->IsOpen(panel); }, 300);
    }

    // Every tip broadcast from now on.
    void RecordTips()
    {
        m_TipsConnection =
            LumoFrameWork::EventManager::TipEvent.Connect([this](std::string tip) { tips.push_back(tip); });
    }

    static std::string Text(const MyText* text)
    {
        return text != nullptr ? text->Text() : std::string("<none>");
    }

    // The save pass, then the game ends and boots again on the records it wrote.
    void Restart()
    {
        LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
        engine::StoredSettings::Main().WaitCommitted();
        m_Carried = std::make_unique<testing_support::TempFolder>("idlebattle-carry");
        // The whole data folder: the records and the device id the player is known by.
        for (const auto& entry : std::filesystem::directory_iterator(App().DataDir()))
            if (entry.is_regular_file() && entry.path().filename() != "settings.db-shm")
                std::filesystem::copy_file(entry.path(), m_Carried->Path() / entry.path().filename());
        m_TipsConnection.Disconnect();
        tips.clear();
        TearDown();
        SetUp();
    }

    void BeforeBoot() override
    {
        if (!m_Carried) return;
        engine::StoredSettings::Main().Close();
        for (const char* file : {"settings.db", "settings.db-wal", "settings.db-shm"})
            std::filesystem::remove(App().DataDir() / file);
        for (const auto& entry : std::filesystem::directory_iterator(m_Carried->Path()))
            std::filesystem::copy_file(entry.path(), App().DataDir() / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(engine::StoredSettings::OpenMain(App().DataDir()));
        m_Carried.reset();
    }

    std::vector<std::string> tips;

private:
    std::unique_ptr<testing_support::TempFolder> m_Carried;
    engine::Connection m_TipsConnection;
};

} // namespace equip_test
