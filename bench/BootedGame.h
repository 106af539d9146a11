#pragma once

// The whole game booted headless in process, as its tests boot it, on a late-game player record
// stored before the boot. Shared by the whole-game benchmarks.
#include "LateGameRecord.h"

#include "app/FirstScene.h"
#include "app/GamePlayState.h"
#include "battle/stage/PlayStage.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/save/RecordJson.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "player/UserMgr.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "ui/startup/GameWorldStart.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace bench_support
{

class BootedGame
{
public:
    // lateGame: boot on the late-game record; otherwise as a new player.
    explicit BootedGame(bool lateGame = true)
    {
        // Errors stay on the console; the game's info lines would drown the figures.
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view text)
            {
                if (level != engine::LogLevel::Info)
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
            });
        m_App = std::make_unique<testing_support::HeadlessApp>();
        engine::StoredSettings::OpenMain(m_App->DataDir());
        if (lateGame)
        {
            // The late-game player, as a first run's save would have left it.
            NetUserInfo record = LateGameRecord();
            record.Guid = engine::DeviceId::Get(engine::DataFolder::Current());
            engine::StoredSettings::Main().SetString(GameHelper::GetGetUrl(GameEnum::NetType::UserMgr),
                                                     LumoFrameWork::RecordJson::ToText(record));
        }
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        engine::AudioContent::Register();
        engine::ContentSystem::Initialize(GAME_CONTENT_DIR);
        if (!FirstScene::Load(std::nullopt)) return;
        m_Booted = m_App->RunUntil([this] { return Start() != nullptr && Played(); }, 3000);
        m_App->RunFrames(120);
    }
    ~BootedGame()
    {
        testing_support::EndGameRun(LumoFrameWork::GameEntry::Instance(), m_App);
        engine::Log::ResetSink();
    }

    bool Booted() const { return m_Booted; }
    LumoFrameWork::GameWorldStart* Start() const
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr && entry->GameWorld() != nullptr
                   ? LumoFrameWork::GameWorldStart::Of(*entry->GameWorld())
                   : nullptr;
    }
    UserMgr* User() const
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr && entry->GameWorld() != nullptr
                   ? entry->GameWorld()->Context()->Get<UserMgr>()
                   : nullptr;
    }
    testing_support::HeadlessApp& App() { return *m_App; }
    void Frames(int count) { m_App->RunFrames(count); }
    int Seconds(double seconds) { return m_App->RunSeconds(seconds); }
    std::size_t StoredBytes() const
    {
        std::size_t bytes = 0;
        for (int kind = 1; kind <= 21; ++kind)
        {
            const std::string key = GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind));
            if (engine::StoredSettings::Main().HasKey(key))
                bytes += engine::StoredSettings::Main().GetString(key).size();
        }
        return bytes;
    }

private:
    // The play state runs the battle: the hero is on the field.
    bool Played() const
    {
        auto* play = dynamic_cast<LumoFrameWork::GamePlayState*>(
            Start()->m_GameStateManager != nullptr ? Start()->m_GameStateManager->Current() : nullptr);
        return play != nullptr && play->playStage != nullptr && play->playStage->CurRoleEntity() != nullptr;
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
    bool m_Booted = false;
};

} // namespace bench_support
