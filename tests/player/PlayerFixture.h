#pragma once

#include "core/GameEnum.h"
#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/save/INetHandler.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/timer/Timer.h"
#include "core/world/IDispose.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"
#include "TestChapterInfo.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace player_test
{

class PlayerFixture;

// One more persisted manager the fixture makes after UserMgr, for the areas that hang off the
// player record (unlocks, research, ...). An area adds its own from its own test file:
//
//   const bool kUnLockMgrAdded = player_test::AddPlayerExtraManager(
//       {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }});
//
// The fixture installs each one in the context, injects it, runs beforeInit when given, then
// InitNetData, and waits for it to be ready, in ascending order (then in the order added);
// Restart saves, disposes and remakes them with UserMgr.
struct PlayerExtraManager
{
    int order = 0;
    std::string name;
    std::function<std::shared_ptr<LumoFrameWork::INetHandler>(PlayerFixture&)> make;
    std::function<void(PlayerFixture&, LumoFrameWork::INetHandler&)> beforeInit;
};

inline std::vector<PlayerExtraManager>& PlayerExtraManagers()
{
    static std::vector<PlayerExtraManager> managers;
    return managers;
}

inline bool AddPlayerExtraManager(PlayerExtraManager manager)
{
    auto& managers = PlayerExtraManagers();
    managers.push_back(std::move(manager));
    std::stable_sort(managers.begin(), managers.end(),
                     [](const PlayerExtraManager& a, const PlayerExtraManager& b)
                     { return a.order < b.order; });
    return true;
}

// Texts "T<id>", so a shown text names its id.
class PlayerTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override { return "T" + std::to_string(id); }
};

// Hosts the loading routine in place of the game entry.
class PlayerRoutineHost final : public engine::Component
{
};

inline std::filesystem::path PlayerContent()
{
    return std::filesystem::path(GAME_CONTENT_DIR);
}

// The player record on the real content: a headless engine (virtual clock, seeded random,
// temporary data folder), the content tables through the TableManager, a SaveMgr on the local
// backend, a Timer, an AudioMgr and a UserMgr loaded by pumping frames; the four dungeon kinds are
// served by TestChapterInfo. Restart() saves everything, drops the
// managers, closes the stored settings, opens them again on the same folder and loads anew.
class PlayerFixture : public ::testing::Test
{
public:
    static constexpr const char* PlayerGuid = "player-1";

    Injection::Context& Context() { return m_Context; }
    TableManager& Tables() { return m_Tables; }
    LumoFrameWork::Timer& GameTimer() { return *m_Timer; }
    UserMgr& User() { return *m_User; }
    testing_support::HeadlessApp& App() { return *m_App; }
    engine::StoredSettings& Settings() { return m_Settings; }
    AudioMgr& Audio() { return *m_Audio; }

    // The extra manager of type T, or nullptr.
    template <class T> T* Extra() const
    {
        for (const auto& manager : m_Extras)
            if (auto* typed = dynamic_cast<T*>(manager.get())) return typed;
        return nullptr;
    }

protected:
    // The clock the test starts at (UTC seconds) and the time zone (nullptr: the default one).
    virtual std::int64_t StartUtcSeconds() const { return 1767225600; } // 2026-01-01 00:00 UTC
    virtual const char* TimeZone() const { return nullptr; }
    // Whether SetUp loads the managers; a test that stores a record first loads by itself.
    virtual bool LoadOnSetUp() const { return true; }
    // Whether the extra managers of the other areas are made with UserMgr.
    virtual bool UsesExtraManagers() const { return true; }
    // The extras made with UserMgr: those the areas added, unless a test brings its own.
    virtual const std::vector<PlayerExtraManager>& ExtraManagers() const { return PlayerExtraManagers(); }

    void SetUp() override
    {
        if (!std::filesystem::is_regular_file(PlayerContent() / "catalog.json"))
            GTEST_SKIP() << "no content at " << PlayerContent();
        m_App = std::make_unique<testing_support::HeadlessApp>(12345, StartUtcSeconds(), TimeZone());
        ASSERT_TRUE(engine::ContentSystem::Initialize(PlayerContent()));
        m_ContentUp = true;
        OpenSettings();
        // Made on the virtual clock, so its day count starts at the test's date.
        m_Timer = std::make_unique<LumoFrameWork::Timer>();
        m_Audio = std::make_unique<AudioMgr>();
        m_Context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, m_Timer.get(), m_Audio.get()});
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        m_Audio->InjectMembers(injector);
        RegisterTestChapters();
        bool listed = false;
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        ASSERT_TRUE(m_App->RunUntil([&listed] { return listed; }, 60)) << "the table list did not load";
        LocalizationExtensions::SetSource(&m_Texts);
        m_Host = engine::GameObject::Create("PlayerRoutineHost")->AddComponent<PlayerRoutineHost>();
        if (LoadOnSetUp()) Load();
    }

    void TearDown() override
    {
        DropManagers();
        if (!m_App) return;
        LocalizationExtensions::SetSource(nullptr);
        RewardInfo::allTables.clear();
        if (m_Audio) m_Audio->Dispose();
        m_Audio.reset();
        if (m_Timer) m_Timer->Dispose();
        m_Timer.reset();
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        m_SaveMgr.Dispose();
        m_Settings.Close();
        if (m_ContentUp) engine::ContentSystem::Shutdown();
        LumoFrameWork::UserMsg::Guid.clear();
        m_App.reset();
    }

    // Makes UserMgr (and the extras), loads them and waits until each is ready.
    void Load()
    {
        m_User = std::make_unique<UserMgr>();
        m_Context.Install(m_User.get());
        Injection::Injector injector(m_Context);
        injector.Inject(m_User.get());
        m_User->routineHost = m_Host;
        m_User->InitNetData({});
        ASSERT_TRUE(RunUntil([this] { return m_User->Inited(); }, 2000)) << "UserMgr did not load";
        if (!UsesExtraManagers()) return;
        for (const PlayerExtraManager& extra : ExtraManagers())
        {
            std::shared_ptr<LumoFrameWork::INetHandler> manager = extra.make(*this);
            ASSERT_TRUE(manager) << extra.name << " was not made";
            m_Extras.push_back(manager);
            m_Context.Install(manager.get());
            injector.Inject(manager.get());
            if (extra.beforeInit) extra.beforeInit(*this, *manager);
            manager->InitNetData({});
            ASSERT_TRUE(RunUntil([&manager] { return manager->Inited(); }, 2000))
                << extra.name << " did not load";
        }
    }

    void SaveAll()
    {
        if (m_User) m_User->SaveNetData();
        for (const auto& manager : m_Extras)
            manager->SaveNetData();
    }

    // Saves all, drops the managers, reopens the stored settings on the same folder and loads.
    void Restart()
    {
        SaveAll();
        DropManagers();
        m_SaveMgr.Dispose();
        m_Settings.WaitCommitted();
        m_Settings.Close();
        OpenSettings();
        Load();
    }

    // Frames, with the timer ticked after each as the world ticks it.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    testing::AssertionResult RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return testing_support::PumpUntil([this] { Frame(); }, condition, maxFrames);
    }

    std::string StoredRecord(GameEnum::NetType kind)
    {
        m_Settings.WaitCommitted();
        return m_Settings.GetString(GameHelper::GetGetUrl(kind));
    }
    void StoreRecord(GameEnum::NetType kind, const std::string& text)
    {
        m_Settings.SetString(GameHelper::GetGetUrl(kind), text);
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
    engine::StoredSettings m_Settings;
    LumoFrameWork::SaveMgr m_SaveMgr;
    LumoFrameWork::AssetMgr m_AssetMgr;
    TableManager m_Tables;
    std::unique_ptr<LumoFrameWork::Timer> m_Timer;
    std::unique_ptr<AudioMgr> m_Audio;
    Injection::Context m_Context;
    PlayerTexts m_Texts;
    PlayerRoutineHost* m_Host = nullptr;
    std::unique_ptr<UserMgr> m_User;
    std::vector<std::shared_ptr<LumoFrameWork::INetHandler>> m_Extras;

private:
    void Frame()
    {
        m_App->RunFrames(1);
        if (m_Timer) m_Timer->Update();
    }

    void OpenSettings()
    {
        ASSERT_TRUE(m_Settings.Open(m_App->DataDir() / "settings.db"));
        LumoFrameWork::UserMsg::Guid = PlayerGuid;
        m_SaveMgr.Init(LumoFrameWork::SaveType::Local,
                       std::make_unique<LumoFrameWork::LocalSave>(m_Settings, PlayerGuid));
    }

    // Disposes the extras (last made first), then UserMgr, and takes them out of the context.
    void DropManagers()
    {
        for (auto it = m_Extras.rbegin(); it != m_Extras.rend(); ++it)
        {
            if (auto* disposable = dynamic_cast<LumoFrameWork::IDispose*>(it->get())) disposable->Dispose();
            m_Context.Uninstall(it->get());
        }
        m_Extras.clear();
        if (!m_User) return;
        m_User->Dispose();
        m_Context.Uninstall(m_User.get());
        m_User.reset();
    }

    bool m_ContentUp = false;
};

} // namespace player_test
