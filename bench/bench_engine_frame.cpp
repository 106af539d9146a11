/*
 * Times whole engine frames over a scene whose components override Update and over one whose
 * components override only Start. Each benchmark resets the runtime and the clock, fills the
 * scene, runs one frame untimed so that first-frame work stays out of the figures, then times
 * nothing but frames. The runtime is shared by the whole process, so the closing reset keeps one
 * benchmark's objects out of the next.
 */
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

struct Spinner : engine::Component
{
    float angle = 0.0f;
    // With a delta of 1/60 s this adds 1.5 per call.
    void Update() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

struct Idle : engine::Component
{
    int starts = 0;
    void Start() override { ++starts; }
};

// One engine frame over 10,000 active objects, each with one updating component.
void BM_FrameOverUpdatingObjects(benchmark::State& state)
{
    engine::Runtime::Reset();
    engine::Time::Reset();
    const auto count = static_cast<int>(state.range(0));
    {
        engine::BuildScope scope;
        for (int i = 0; i < count; ++i)
            engine::GameObject::Create("Unit")->AddComponent<Spinner>();
    }
    engine::Runtime::Frame(1.0f / 60.0f); // the start pass
    for (auto _ : state)
        engine::Runtime::Frame(1.0f / 60.0f);
    // An item is one object in one frame: 600 frames over 10,000 objects count as 6,000,000.
    state.SetItemsProcessed(state.iterations() * count);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOverUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same number of objects whose components do not tick: the frame should cost next to nothing.
void BM_FrameOverIdleObjects(benchmark::State& state)
{
    engine::Runtime::Reset();
    engine::Time::Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("Prop")->AddComponent<Idle>();
    engine::Runtime::Frame(1.0f / 60.0f);
    for (auto _ : state)
        engine::Runtime::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOverIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
