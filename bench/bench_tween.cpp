/*
 * Measures what one fixed 1/60 s step of the tween manager costs with 500 tweens, arranged as
 * plain floats, as moves of scene objects and as sequences. Each benchmark builds its tweens
 * before the timed loop, then times the update and reports it per tween through the item count.
 * The manager is static state shared by the benchmarks, so each one resets it at both ends to keep
 * its tweens out of the next run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int TweenCount = 500;

// 500 float tweens through getter and setter, looping so they never run out.
void BM_TweenFrame_500Values(benchmark::State& state)
{
    engine::TweenManager::Reset();
    // The getters and setters keep raw pointers into this vector, so it must not grow after this
    // line.
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i)
    {
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 0.5 s at i = 0 to 0.999 s at i = 499, so the tweens do not all turn
        // round in the same frame.
        engine::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f,
                   0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        engine::TweenManager::Update(FrameTime, FrameTime);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
    // Drops the tweens while values still exists, since their setters write into it.
    engine::TweenManager::Reset();
}
BENCHMARK(BM_TweenFrame_500Values);

// 500 local moves on scene objects (each with a target liveness check).
void BM_TweenFrame_500Moves(benchmark::State& state)
{
    engine::TweenManager::Reset();
    engine::Runtime::Reset();
    for (int i = 0; i < TweenCount; ++i)
    {
        engine::GameObject* object = engine::GameObject::Create("Mover");
        engine::DoLocalMove(object->GetTransform(), engine::Vector3(5.0f, 3.0f, 0.0f), 1.0f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
        engine::TweenManager::Update(FrameTime, FrameTime);
    state.SetItemsProcessed(state.iterations() * TweenCount);
    // The tweens go before the objects they move.
    engine::TweenManager::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_TweenFrame_500Moves);

// 50 looping sequences of 10 tweens each: the same 500 tweens laid out on timelines.
void BM_TweenFrame_50SequencesOf10(benchmark::State& state)
{
    engine::TweenManager::Reset();
    std::vector<float> values(TweenCount, 0.0f);
    for (int s = 0; s < TweenCount / 10; ++s)
    {
        engine::SequenceHandle sequence = engine::CreateSequence();
        for (int k = 0; k < 10; ++k)
        {
            float* v = &values[static_cast<std::size_t>(s * 10 + k)];
            engine::TweenHandle tween = engine::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.2f);
            // Even k appends and odd k joins, so ten tweens form five pairs.
            if (k % 2 == 0)
                sequence.Append(tween);
            else
                sequence.Join(tween);
        }
        sequence.SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        engine::TweenManager::Update(FrameTime, FrameTime);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
    engine::TweenManager::Reset();
}
BENCHMARK(BM_TweenFrame_50SequencesOf10);

} // namespace
