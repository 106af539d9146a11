// One frame of the mining screen with every cell animating: all 126 cells hit and redrawn
// (icon, reward, lock, life bar and hit mark), the board scrolling, the wheels turning, the
// digging figure, drill, blasts and every debris skeleton playing, and 40 fly-up icons in the
// air. Reports the frame's p50 and p99 on the main thread.
#include "support/SignalTestPeer.h"
#include "PlayerRig.h"

#include "core/injection/Injector.h"
#include "core/view/GameHelperSpine.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "mining/CubeInfo.h"
#include "mining/CubeManager.h"
#include "mining/DiggerMgr.h"
#include "mining/MinePanel.h"
#include "mining/MinePanelParam.h"
#include "mining/MinePanelView.h"
#include "mining/MiningComponentTypes.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/fly/UIFloatItemsCtl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

using namespace LumoFrameWork;

// The mining screen over the real content, opened as the panel manager opens it.
class MineRig : public bench_rig::PlayerRig
{
public:
    MineRig() : PlayerRig(11, "idlebattle-bench-mine")
    {
        engine::SkeletonContent::Register();
        ScreensComponentTypes::Register();
        MiningComponentTypes::Register();
        m_Ready = OpenPlayer() && Wire();
    }

    ~MineRig()
    {
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        m_Digger.Dispose();
    }

    void Frame()
    {
        m_Backend.RunFrames(1);
        m_Timer.Update();
    }

    // Keeps everything on the screen moving: every cell hit anew (each redrawn), a scroll under
    // way, every skeleton playing, the pools flying.
    void Animate(int frame)
    {
        MinePanelView& view = *m_View;
        for (const auto& row : m_Digger.GetMapInfo())
            for (const auto& cell : row)
                if (cell->x() >= 0 && cell->life > 1)
                    cell->setCurLife(1 + (frame + cell->y()) % (cell->life - 1));
        engine::SignalTestPeer::Raise(m_Digger.RefreshAllMapEvent);
        if (!view.moveTweener.IsActive())
        {
            view.moveTweener = engine::DoLocalMoveY(view.mineBg, view.mineBgOP.y + 141.0f, 0.5f);
            view.RestartWheels();
        }
        std::vector<engine::SkeletonGraphic*> skeletons = {view.hoeAnim, view.drillAnim, view.boomAnim01,
                                                           view.boomAnim02};
        skeletons.insert(skeletons.end(), view.m_Sankai01s.begin(), view.m_Sankai01s.end());
        skeletons.insert(skeletons.end(), view.m_Sankai02s.begin(), view.m_Sankai02s.end());
        if (frame % 30 == 0)
        {
            for (engine::SkeletonGraphic* skeleton : skeletons)
                if (skeleton != nullptr) GameHelper::PlayAnim(skeleton, "Effect", true, 1.0f, {});
            for (UIFloatItemsCtl* pool : {view.floatItemCtlStone, view.floatItemCtlHoe,
                                          view.floatItemCtlDrill, view.floatItemCtlBomb})
                if (pool != nullptr && pool->RestingCount() == 10)
                    pool->FloatTo(10, view.CubeAt(3, 3)->GetTransform()->Position(),
                                  view.stoneIcon->GetTransform()->Position(), 0.7f, {}, true, 0.2f, false);
        }
    }

private:
    // The mining manager on the loaded player with every cell standing, then the screen.
    bool Wire()
    {
        Injection::Injector injector(m_Context);
        m_Context.Install(&m_Digger);
        injector.Inject(&m_Digger);
        bool mined = false;
        m_Digger.InitNetData([&mined] { mined = true; });
        if (!RunEngineUntil([&mined] { return mined; })) return false;
        // Every cell a stone of three hits, open and standing.
        for (int x = 0; x < DiggerMgr::BoardRows; ++x)
            for (int y = 0; y < DiggerMgr::Columns; ++y)
            {
                auto cell = m_Digger.CreateCube(1003, x, y);
                cell->setIsLock(false);
                m_Digger.cubeManager->mapCube[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                    cell;
            }

        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("MinePanel");
        if (handle.Result() == nullptr) return false;
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        m_View = made != nullptr ? made->GetComponent<MinePanelView>() : nullptr;
        if (m_View == nullptr) return false;
        injector.Inject(m_View);
        auto param = std::make_shared<MinePanelParam>();
        m_Panel = UIBasePanel::Make<MinePanel>(param, &m_Context);
        m_Panel->Mediate(m_View);
        m_Panel->InitFinish();
        m_Panel->Open(param, {});
        for (int i = 0; i < 40; ++i)
            Frame();
        return true;
    }

    DiggerMgr m_Digger;
    std::unique_ptr<MinePanel> m_Panel;
    MinePanelView* m_View = nullptr;
};

void BM_MinePanelFrameEveryCellAnimating(benchmark::State& state)
{
    MineRig rig;
    if (!rig.Ready())
    {
        state.SkipWithError("the mining screen did not open");
        return;
    }
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.Animate(frame++);
        rig.Frame();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
    {
        state.counters["p50_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    }
}
BENCHMARK(BM_MinePanelFrameEveryCellAnimating)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
