#pragma once

// The game's own first scene on a headless engine with the game's content, from an empty data
// folder: the test boots, ends and opens runs itself, and can hand a fresh run the player's
// records of the run before (under the new device's id, as a reinstall finds them on the server).

#include "core/GameEnum.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "player/RewardInfo.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace app_test
{

// A headless engine with the game's content and an empty stored-settings file in its data
// folder, as the program starts before its first scene.
inline void OpenGameEngine(std::unique_ptr<testing_support::HeadlessApp>& app)
{
    app = std::make_unique<testing_support::HeadlessApp>();
    app->Backend().SetInputSink(&engine::EventSystem::Input());
    ASSERT_TRUE(engine::StoredSettings::OpenMain(app->DataDir()));
    engine::UIContent::Register();
    engine::RenderContent::Register();
    engine::SkeletonContent::Register();
    engine::AudioContent::Register();
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
}

class GameRunFixture : public ::testing::Test
{
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    void Open() { OpenGameEngine(m_App); }
    void Close()
    {
        if (!m_App) return;
        testing_support::EndGameRun(LumoFrameWork::GameEntry::Instance(), m_App);
        // The reward rows' cache outlives the tables of the run.
        RewardInfo::allTables.clear();
    }

    static LumoFrameWork::GameWorld* World()
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr ? entry->GameWorld() : nullptr;
    }
    // A manager of the world's context, or nullptr.
    template <class T> static T* Get()
    {
        LumoFrameWork::GameWorld* world = World();
        return world != nullptr && world->Context() != nullptr ? world->Context()->Get<T>() : nullptr;
    }

    static std::string RecordKey(int kind)
    {
        return GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind));
    }
    // Every stored record of the player, by kind.
    static std::map<int, std::string> Records()
    {
        std::map<int, std::string> records;
        engine::StoredSettings& settings = engine::StoredSettings::Main();
        for (int kind = 1; kind <= 21; ++kind)
            if (settings.HasKey(RecordKey(kind))) records[kind] = settings.GetString(RecordKey(kind));
        return records;
    }
    // The records stored under this run's device id, before the run boots.
    static void StoreRecords(const std::map<int, std::string>& records)
    {
        const std::string deviceId = engine::DeviceId::Get(engine::DataFolder::Current());
        for (const auto& [kind, text] : records)
            ASSERT_TRUE(engine::StoredSettings::Main().SetString(
                "getUserInfo/" + deviceId + "/" + std::to_string(kind), text));
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

} // namespace app_test
