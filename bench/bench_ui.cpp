#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using namespace engine;

GameObject* Rect(const char* name, GameObject* parent, Vector2 size)
{
    GameObject* object = GameObject::CreateUI(name, parent);
    object->GetRectTransform()->SetSizeDelta(size);
    return object;
}

// A screen of `elements` graphics: a column of panels, each a grid of cells (a sliced
// background image, an icon and a rich-text count) inside a masked viewport, laid out by
// layout groups.
void BuildScreen(int elements)
{
    BuildScope scope;
    GameObject* root = Rect("Canvas", nullptr, {1080, 1920});
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* column = Rect("Column", root, {1080, 1920});
    column->AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
    const auto frame = Sprite::Placeholder("frame", Color::Grey(), {64, 64}, {8, 8, 8, 8});
    const auto icon = Sprite::Placeholder("icon", Color::Yellow(), {48, 48});
    const int perPanel = 60; // 20 cells of 3 graphics
    for (int made = 0; made < elements; made += perPanel)
    {
        GameObject* panel = Rect("Panel", column, {1080, 300});
        panel->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
        panel->AddComponent<RectMask2D>();
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 130});
        grid->SetSpacing({6, 6});
        for (int cell = 0; cell < perPanel / 3; ++cell)
        {
            GameObject* item = Rect("Cell", panel, {100, 130});
            auto* background = item->AddComponent<Image>();
            background->SetSprite(frame);
            background->SetType(ImageType::Sliced);
            item->AddComponent<Button>();
            auto* picture = Rect("Icon", item, {64, 64})->AddComponent<Image>();
            picture->SetSprite(icon);
            picture->SetRaycastTarget(false);
            auto* count = Rect("Count", item, {100, 30})->AddComponent<UIText>();
            count->SetFontSize(24);
            count->SetText("<color=yellow>x</color>" + std::to_string(cell * 7));
            count->SetRaycastTarget(false);
        }
    }
}

// The screen of BuildScreen, laid out by one engine frame, for one benchmark; the engine is
// reset again when the benchmark ends.
class UiScreen
{
public:
    explicit UiScreen(const benchmark::State& state, bool withEventSystem = false)
    {
        Runtime::Reset();
        Time::Reset();
        Screen::SetSize(1080, 1920);
        BuildScreen(static_cast<int>(state.range(0)));
        if (withEventSystem) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Runtime::Frame(1.0f / 60.0f);
    }
    ~UiScreen() { Runtime::Reset(); }
    UiScreen(const UiScreen&) = delete;
    UiScreen& operator=(const UiScreen&) = delete;
};

// One UI pass over 2,000 graphics: canvas placement and layout, a raycast at one point and
// the frame's draw list.
void BM_UiFrame(benchmark::State& state)
{
    const UiScreen screen(state, true);
    std::vector<RaycastResult> hits;
    std::size_t drawn = 0;
    for (auto _ : state)
    {
        UISystem::UpdateLayout();
        EventSystem::Current()->RaycastAll({300, 1700}, hits);
        UISystem::BuildDrawList(DrawList::Mutable());
        drawn = DrawList::Current().Size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["drawItems"] = static_cast<double>(drawn);
    state.counters["hits"] = static_cast<double>(hits.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

// The three parts of that pass on their own. Over a screen that does not change the layout
// and the walk are kept (trees' change numbers), so they cost what telling that costs.
void BM_UiLayout(benchmark::State& state)
{
    const UiScreen screen(state);
    for (auto _ : state)
        UISystem::UpdateLayout();
}
BENCHMARK(BM_UiLayout)->Arg(2000)->Unit(benchmark::kMillisecond);

// The layout run in full each time (as after any change in the screen's tree).
void BM_UiLayoutRun(benchmark::State& state)
{
    const UiScreen screen(state);
    for (auto _ : state)
        LayoutPass::Run();
}
BENCHMARK(BM_UiLayoutRun)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_UiRaycast(benchmark::State& state)
{
    const UiScreen screen(state, true);
    std::vector<RaycastResult> hits;
    for (auto _ : state)
        EventSystem::Current()->RaycastAll({300, 1700}, hits);
}
BENCHMARK(BM_UiRaycast)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_UiDrawList(benchmark::State& state)
{
    const UiScreen screen(state);
    for (auto _ : state)
        UISystem::BuildDrawList(DrawList::Mutable());
}
BENCHMARK(BM_UiDrawList)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same screen through a whole engine frame (the UI runs as a late service).
void BM_EngineFrameWithUi(benchmark::State& state)
{
    const UiScreen screen(state);
    for (auto _ : state)
        Runtime::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrameWithUi)->Arg(2000)->Unit(benchmark::kMillisecond);

// The whole UI pass over a screen that does not change: the layout and the walk kept, the kept
// items staged again.
void BM_UiIdlePass(benchmark::State& state)
{
    const UiScreen screen(state);
    for (auto _ : state)
        UISystem::Update();
    state.counters["drawItems"] = static_cast<double>(DrawList::Current().Size());
}
BENCHMARK(BM_UiIdlePass)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every graphic moves each pass (the column scrolls), so every item is made anew.
void BM_UiAllMovingPass(benchmark::State& state)
{
    const UiScreen screen(state);
    RectTransform* column = nullptr;
    for (GameObject* root : Runtime::RootObjects())
        if (root->Name() == "Canvas") column = root->GetChild(0)->GetRectTransform();
    float offset = 0.0f;
    for (auto _ : state)
    {
        offset = offset >= 100.0f ? 0.0f : offset + 1.0f;
        column->SetAnchoredPosition({0.0f, offset});
        UISystem::Update();
    }
}
BENCHMARK(BM_UiAllMovingPass)->Arg(2000)->Unit(benchmark::kMillisecond);

// A frame with many pointer samples (a fast drag) over the screen, then the UI pass.
void BM_UiRaycastHeavyFrame(benchmark::State& state)
{
    const UiScreen screen(state, true);
    for (auto _ : state)
    {
        for (int i = 0; i < 20; ++i)
            EventSystem::Input().OnPointer(
                {1, PointerPhase::Move, {100.0f + 40.0f * static_cast<float>(i), 1700.0f}});
        Runtime::Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_UiRaycastHeavyFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
