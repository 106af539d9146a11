// The frame of the battle with a full slot bar of skills casting at once, on the real content,
// headless: the stage with 15 monsters that neither die nor kill, six skills in the slots and
// the auto switch on; every 6 s of game time all six are made ready together, so their casts,
// volleys, flights and hits overlap. "LogicFrame" times the game's logic frame (the Timer, the
// entities with the hero's slots and skills, the stage) and "Frame" the whole frame with the
// engine's part (tweens, skeletons and their events, content, draw list), as median and p99 in
// microseconds, over each of the three bars that hold the eighteen catalogue skills.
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

// The three slot bars that together hold every catalogue skill.
const std::vector<std::int32_t> Bars[] = {
    {31001, 31002, 31003, 32001, 32002, 32003},
    {33001, 33002, 33003, 34001, 34002, 34003},
    {35001, 35002, 35003, 36001, 36002, 36003},
};

void RunBar(benchmark::State& state, bool logicOnly)
{
    BattleRig rig(424242, false, true);
    if (!rig.InBattle())
    {
        state.SkipWithError("the battle did not start on the content");
        return;
    }
    const int held = rig.EquipSkills(Bars[state.range(0)]);
    if (held != 6)
    {
        state.SkipWithError(("the slot bar took " + std::to_string(held) + " skills, not six").c_str());
        return;
    }
    // The first casts load every template.
    rig.CastAll();
    for (int i = 0; i < 360; ++i)
        rig.Frame();
    constexpr int CastEvery = 360;
    std::vector<double> micros;
    int frame = 0;
    int views = 0;
    for (auto _ : state)
    {
        if (frame++ % CastEvery == 0) rig.CastAll();
        double spent = 0.0;
        if (logicOnly)
            spent = rig.TimedFrame();
        else
        {
            const auto start = std::chrono::steady_clock::now();
            rig.Frame();
            spent =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        micros.push_back(spent);
        views = std::max(views, rig.SkillViews());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_skill_views"] = views;
    state.counters["monsters"] = rig.Monsters();
}

void BM_SkillBarLogicFrame(benchmark::State& state)
{
    RunBar(state, true);
}
void BM_SkillBarFrame(benchmark::State& state)
{
    RunBar(state, false);
}

BENCHMARK(BM_SkillBarLogicFrame)->DenseRange(0, 2)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkillBarFrame)->DenseRange(0, 2)->Iterations(3600)->Unit(benchmark::kMicrosecond);

} // namespace
