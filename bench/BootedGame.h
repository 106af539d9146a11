#pragma once

// The whole game booted headless in process, as its tests boot it, on a late-game player's records
// stored before the boot (the player, its place on the main line, every feature open, the tutorial
// done). Shared by the whole-game benchmarks.
#include "LateGameRecord.h"

#include "app/FinishedGuideRecord.h"

#include "app/FirstScene.h"
#include "app/GamePlayState.h"
#include "battle/stage/PlayStage.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveHelper.h"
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
        NetUserInfo written;
        if (lateGame)
        {
            // The late-game player, as a first run's save would have left it, under the key of
            // the player the login names (the device's id): the game's own key is made from the
            // id the login sets, still empty here.
            const std::string guid = engine::DeviceId::Get(engine::DataFolder::Current());
            written = LateGameRecord();
            written.Guid = guid;
            Store(GameEnum::NetType::UserMgr, guid, LumoFrameWork::RecordJson::ToText(written));
            Store(GameEnum::NetType::MapMgr, guid, LumoFrameWork::RecordJson::ToText(LateGameMap()));
            Store(GameEnum::NetType::UnLockMgr, guid, LumoFrameWork::RecordJson::ToText(LateGameUnlocks()));
            if (const std::optional<std::string> guides = testing_support::FinishedGuideRecord())
                Store(GameEnum::NetType::GuideMgr, guid, *guides);
        }
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        engine::AudioContent::Register();
        engine::ContentSystem::Initialize(GAME_CONTENT_DIR);
        if (!FirstScene::Load(std::nullopt)) return;
        m_Booted = m_App->RunUntil([this] { return Start() != nullptr && Played(); }, 3000);
        m_App->RunFrames(120);
        if (m_Booted && lateGame && !PlaysTheWrittenRecord(written))
        {
            std::fprintf(stderr, "BootedGame: the game did not load the late-game record it was given\n");
            m_Booted = false;
        }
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
    static void Store(GameEnum::NetType kind, const std::string& guid, const std::string& text)
    {
        const std::string key =
            LumoFrameWork::SaveHelper(std::string(GameHelper::UserInfoPath), kind).LoadKey(guid);
        engine::StoredSettings::Main().SetString(key, text);
    }

    // The player in play is the written one: its id, its equipment and heroes, its coins (a new
    // player has none of them). Skills of rows the game does not take are dropped at load.
    bool PlaysTheWrittenRecord(const NetUserInfo& written) const
    {
        const UserMgr* user = User();
        const NetUserInfo* playing = user != nullptr ? user->GetNetUserInfo() : nullptr;
        return playing != nullptr && playing->Guid == written.Guid &&
               playing->Equipments.size() >= written.Equipments.size() &&
               playing->Heros.size() >= written.Heros.size() && playing->Coins >= 0.5 * written.Coins;
    }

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
