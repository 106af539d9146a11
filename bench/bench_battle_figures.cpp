// The battle's frame on the real content with its figures drawn textured, headless: the hero,
// five partners and 15 monsters, each a skeleton drawn from its atlas into the frame's draw list.
// "logic" is the game's logic frame alone (median and p99, microseconds; goal p99 <= 500);
// "draw" is the world pass drawing every renderer into a draw list, which a headless run
// otherwise skips; "items per figure" is the draw items the skeleton renderers made over the
// figures they drew (goal: one).
#include "BattleRig.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldRenderPass.h"

#include <chrono>
#include <set>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using namespace bench_rig;

bool IsFigure(const engine::Component* source)
{
    return dynamic_cast<const engine::MeshRenderer*>(source) != nullptr;
}

void BM_BattleFrameTexturedFigures(benchmark::State& state)
{
    BattleRig rig(424242, true);
    if (!rig.InBattle())
    {
        state.SkipWithError("the battle did not start on the content");
        return;
    }
    // The world as the window's camera sees it (the rig runs without one).
    if (engine::Camera::AllCameras().empty())
    {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
    }
    engine::DrawList list;
    std::vector<double> logic;
    std::vector<double> draw;
    double items = 0.0;
    double figures = 0.0;
    double textured = 0.0;
    for (auto _ : state)
    {
        logic.push_back(rig.TimedFrame());
        const auto start = std::chrono::steady_clock::now();
        const std::vector<engine::DrawItem>& list = engine::DrawList::Current().Items();
        draw.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        std::set<const engine::Component*> drawn;
        for (const engine::DrawItem& item : list)
        {
            if (!IsFigure(item.source)) continue;
            drawn.insert(item.source);
            items += 1.0;
            if (!item.textureFile.empty()) textured += 1.0;
        }
        figures += static_cast<double>(drawn.size());
    }
    state.counters["logic_median_us"] = Percentile(logic, 0.5);
    state.counters["logic_p99_us"] = Percentile(logic, 0.99);
    state.counters["draw_median_us"] = Percentile(draw, 0.5);
    state.counters["draw_p99_us"] = Percentile(draw, 0.99);
    state.counters["figures"] = figures / static_cast<double>(state.iterations());
    state.counters["items_per_figure"] = figures > 0.0 ? items / figures : 0.0;
    state.counters["textured_share"] = items > 0.0 ? textured / items : 0.0;
}
BENCHMARK(BM_BattleFrameTexturedFigures)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
