// The world's per-frame cost with a busy timer, and one broadcast to many subscribers.

#include "core/events/FEvent.h"
#include "core/timer/Timer.h"
#include "core/world/GameWorld.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace
{

struct Work
{
    int fired = 0;
    void Fire() { ++fired; }
};

// One world tick: the timer walks 1,000 repeating tasks of 1..10-frame intervals (about three in
// ten fire each frame).
void BM_WorldTickTimer1000Tasks(benchmark::State& state)
{
    engine::VirtualClockSource clock;
    engine::Clock::SetSource(&clock);
    LumoFrameWork::GameWorld world;
    LumoFrameWork::Timer* timer = world.Create<LumoFrameWork::Timer>();
    world.m_Timer = timer;
    std::vector<Work> work(1000);
    for (std::size_t i = 0; i < work.size(); ++i)
        timer->AddTask(static_cast<float>(i % 10 + 1) / 60.0f, true, {&work[i], &Work::Fire});
    for (auto _ : state)
    {
        clock.AdvanceMilliseconds(16);
        engine::Time::BeginFrame(1.0f / 60.0f);
        world.Update();
    }
    benchmark::DoNotOptimize(work.front().fired);
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Clock::SetSource(nullptr);
    engine::Time::Reset();
}
BENCHMARK(BM_WorldTickTimer1000Tasks);

void BM_Broadcast1000Subscribers(benchmark::State& state)
{
    LumoFrameWork::FEvent<int> event;
    std::vector<Work> work(1000);
    std::vector<std::shared_ptr<LumoFrameWork::IRelease>> releases;
    for (auto& w : work)
        releases.push_back(event.Subscribe([&w](int) { w.Fire(); }));
    for (auto _ : state)
        event.BroadCastEvent(1);
    benchmark::DoNotOptimize(work.back().fired);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Broadcast1000Subscribers);

} // namespace
