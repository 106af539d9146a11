#pragma once

// The ground every benchmark rig of the game's screens and battle stands on: a headless engine
// on a virtual clock with a seeded random and a temporary data folder, the real content, the
// managers the game installs first, and the player loaded from its records as the game loads it.
#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/timer/Timer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "support/TempFolder.h"
#include "tables/TableManager.h"
#include "ui/startup/UIComponentTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bench_rig
{

using namespace LumoFrameWork;

class RoutineHost final : public engine::Component
{
};

// Texts "T<id>", as the tests show them.
class BenchTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override { return "T" + std::to_string(id); }
};

class PlayerRig
{
public:
    PlayerRig(const PlayerRig&) = delete;
    PlayerRig& operator=(const PlayerRig&) = delete;

    bool Ready() const { return m_Ready; }

protected:
    // The engine set up with the content kinds every rig needs; a rig registers its own kinds
    // in its constructor, then calls OpenPlayer.
    PlayerRig(std::uint32_t seed, const char* folderStem) : m_Folder(folderStem)
    {
        // The start-up lines would drown the figures; errors still show.
        m_PreviousSink = engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view message)
            {
                if (level == engine::LogLevel::Error)
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
            });
        engine::Clock::SetSource(&m_Clock);
        engine::Runtime::ResetAll();
        engine::Random::Seed(seed);
        engine::DataFolder::SetCurrent(m_Folder.Path());
        engine::UIContent::Register();
        engine::RenderContent::Register();
        UIComponentTypes::Register();
    }

    // A rig disposes what it made on top before this runs.
    ~PlayerRig()
    {
        if (m_User) m_User->Dispose();
        LocalizationExtensions::SetSource(nullptr);
        RewardInfo::allTables.clear();
        m_Audio.Dispose();
        m_Timer.Dispose();
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        m_SaveMgr.Dispose();
        m_Settings.Close();
        engine::ContentSystem::Shutdown();
        UserMsg::Guid.clear();
        engine::Runtime::ResetAll();
        engine::Clock::SetSource(nullptr);
        engine::Log::SetSink(m_PreviousSink);
    }

    // The content opened, the first managers wired, the tables read and the player loaded from
    // its records; beforePlayer runs just before the player's records are read. False when a
    // step failed.
    bool OpenPlayer(const std::function<void()>& beforePlayer = {})
    {
        if (!engine::ContentSystem::Initialize(GAME_CONTENT_DIR)) return false;
        if (!m_Settings.Open(m_Folder.Path() / "settings.db")) return false;
        UserMsg::Guid = "bench-player";
        m_SaveMgr.Init(SaveType::Local, std::make_unique<LocalSave>(m_Settings, UserMsg::Guid));
        m_Context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, &m_Timer, &m_Audio});
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        m_Audio.InjectMembers(injector);
        bool listed = false;
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        if (!RunEngineUntil([&listed] { return listed; })) return false;
        LocalizationExtensions::SetSource(&m_Texts);
        m_Host = engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>();

        if (beforePlayer) beforePlayer();
        m_User = std::make_unique<UserMgr>();
        m_Context.Install(m_User.get());
        injector.Inject(m_User.get());
        m_User->routineHost = m_Host;
        m_User->InitNetData({});
        return RunEngineUntil([this] { return m_User->Inited(); });
    }

    // Engine frames, each with the Timer's update, until the condition holds (2000 at the most).
    bool RunEngineUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i)
        {
            m_Backend.RunFrames(1);
            m_Timer.Update();
        }
        return condition();
    }

    engine::VirtualClockSource m_Clock{1767225600000};
    testing_support::TempFolder m_Folder;
    engine::HeadlessBackend m_Backend;
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    AssetMgr m_AssetMgr;
    TableManager m_Tables;
    Timer m_Timer;
    AudioMgr m_Audio;
    Injection::Context m_Context;
    BenchTexts m_Texts;
    RoutineHost* m_Host = nullptr;
    std::unique_ptr<UserMgr> m_User;
    bool m_Ready = false;

private:
    engine::Log::Sink m_PreviousSink;
};

} // namespace bench_rig
