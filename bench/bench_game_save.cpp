// The whole game booted headless in process, on a late-game player record stored before the boot,
// then the 5-second save pass over every persisted manager as the timer runs it
// (GameWorldStart::OnGameExit), on the main thread. "Unchanged" is a pass with nothing new since
// the last one; "changed" is a pass after the player's balance moved (the battle also moves some
// records between passes, as in play). Reports the main thread's p50/p99 per pass and the bytes of
// every record stored.
#include "BootedGame.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using BenchClock = std::chrono::steady_clock;
using bench_support::BootedGame;

double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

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

void BM_GameSavePassUnchanged(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_GameSavePassUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_GameSavePassChanged(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_GameSavePassChanged)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
