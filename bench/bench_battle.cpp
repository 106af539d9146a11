// The battle's frame on the real content, headless: the stage, the hero with its volleys and
// slots, five partners, 15 monsters on the field that neither die nor kill, health bars and the
// hurt numbers.
// "Frame" is one whole frame as the game runs it (the engine's frame with its content pump,
// tweens, skeletons and draw list, then the Timer, the entities and the stage), reported as
// median and p99 in microseconds. "FastForward" plays the main line as it comes (waves die,
// maps change) and reports game seconds per wall second.
#include "BattleRig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using namespace bench_rig;

void BM_BattleFrame(benchmark::State& state)
{
    BattleRig rig(424242, true);
    if (!rig.InBattle())
    {
        state.SkipWithError("the battle did not start on the content");
        return;
    }
    std::vector<double> micros;
    int shots = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.Frame();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        shots = std::max(shots, rig.Shots());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["monsters"] = rig.Monsters();
    state.counters["partners"] = rig.Partners();
    state.counters["max_shots"] = shots;
}
BENCHMARK(BM_BattleFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The main line played as it comes, frame after frame with nothing drawn: game seconds per
// wall second.
void BM_BattleFastForward(benchmark::State& state)
{
    BattleRig rig(424242, true);
    if (!rig.Ready())
    {
        state.SkipWithError("the battle did not start on the content");
        return;
    }
    constexpr int Frames = 60 * 60; // one game minute per iteration
    double wall = 0.0;
    double game = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Frames; ++i)
            rig.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += Frames / 60.0;
    }
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? game / wall : 0.0;
}
BENCHMARK(BM_BattleFastForward)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
