// The whole game booted headless in process, on a late-game player record stored before the boot,
// then the 5-second save pass over every persisted manager as the timer runs it
// (GameWorldStart::OnGameExit), on the main thread. "Unchanged" is a pass with nothing new since
// the last one; "changed" is a pass after the player's balance moved (the battle also moves some
// records between passes, as in play). Reports the main thread's p50/p99 per pass and the bytes of
// every record stored.
#include "LateGameRecord.h"

#include "app/FirstScene.h"
#include "app/GamePlayState.h"
#include "battle/stage/PlayStage.h"
#include "core/states/GameStateManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/RecordJson.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "player/UserMgr.h"
#include "core/injection/Context.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "ui/startup/GameWorldStart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using BenchClock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

class BootedGame
{
public:
    BootedGame()
    {
        // Errors stay on the console; the game's info lines would drown the figures.
        engine::Log::SetSink([](engine::LogLevel level, std::string_view text)
                             { if (level != engine::LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data()); });
        m_App = std::make_unique<testing_support::HeadlessApp>();
        engine::StoredSettings::OpenMain(m_App->DataDir());
        // The late-game player, as a first run's save would have left it.
        NetUserInfo record = bench_support::LateGameRecord();
        record.Guid = engine::DeviceId::Get(engine::DataFolder::Current());
        engine::StoredSettings::Main().SetString(GameHelper::GetGetUrl(GameEnum::NetType::UserMgr),
                                                 LumoFrameWork::RecordJson::ToText(record));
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
        return entry != nullptr && entry->GameWorld() != nullptr ? LumoFrameWork::GameWorldStart::Of(*entry->GameWorld())
                                                                 : nullptr;
    }
    UserMgr* User() const
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr && entry->GameWorld() != nullptr ? entry->GameWorld()->Context()->Get<UserMgr>() : nullptr;
    }
    void Frames(int count) { m_App->RunFrames(count); }
    std::size_t StoredBytes() const
    {
        std::size_t bytes = 0;
        for (int kind = 1; kind <= 21; ++kind)
        {
            const std::string key = GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind));
            if (engine::StoredSettings::Main().HasKey(key)) bytes += engine::StoredSettings::Main().GetString(key).size();
        }
        return bytes;
    }

private:
    // The play state runs the battle: the hero is on the field.
    bool Played() const
    {
        auto* play = dynamic_cast<LumoFrameWork::GamePlayState*>(Start()->m_GameStateManager != nullptr
                                                                     ? Start()->m_GameStateManager->Current()
                                                                     : nullptr);
        return play != nullptr && play->playStage != nullptr && play->playStage->CurRoleEntity() != nullptr;
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
    bool m_Booted = false;
};

void Run(benchmark::State& state, bool change)
{
    BootedGame game;
    if (!game.Booted() || game.User() == nullptr)
    {
        state.SkipWithError("the game did not boot into play");
        return;
    }
    game.Start()->OnGameExit();
    engine::StoredSettings::Main().WaitCommitted();
    std::vector<double> passes;
    for (auto _ : state)
    {
        if (change) game.User()->SetCoin(game.User()->Coin() + 1.0);
        const auto start = BenchClock::now();
        game.Start()->OnGameExit();
        passes.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
        // Passes come every 5 seconds: each starts with nothing left to commit.
        state.PauseTiming();
        engine::StoredSettings::Main().WaitCommitted();
        state.ResumeTiming();
    }
    state.counters["pass_p50_us"] = Percentile(passes, 0.50);
    state.counters["pass_p99_us"] = Percentile(passes, 0.99);
    state.counters["stored_bytes"] = static_cast<double>(game.StoredBytes());
}

void BM_GameSavePassUnchanged(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_GameSavePassUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_GameSavePassChanged(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GameSavePassChanged)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
