#pragma once

#include "core/helpers/UniformRandom.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "mining/CubeItem.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Component;
class SkeletonGraphic;
class Transform;
} // namespace engine

class CubeInfo;
class DiggerMgr;
class MinePanelView;
class RewardTable;
class TableManager;
class UIFloatItemsCtl;

// The mining screen: draws DiggerMgr's board, turns taps and tool drags into digs, plays each
// tool's animation and asks the manager to apply the dig when it ends, scrolls the board when
// the manager asks, and keeps the counters, ad buttons and header up to date. The manager
// credits and saves what a dig earns at the dig; the fly-ups and tips only show it.
//
// A dig is started against the cell and tool it was asked for and applied to that same cell
// (followed through scrolls by identity) with that tool, whatever is hovered or chosen later.
// No dig starts while a scroll's shift is still to come, and every drag end returns the choice
// to the hoe.
class MinePanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t StoneType = 18;
    static constexpr std::int32_t HoeType = 19;
    static constexpr std::int32_t DrillType = 20;
    static constexpr std::int32_t BombType = 21;
    // Real seconds after which a lock whose animation never ended frees itself.
    static constexpr double LockSeconds = 3.0;
    static constexpr float HoeDebrisDelay = 0.2f;
    static constexpr float DrillSeconds = 0.96f;
    static constexpr float BombSecondBlast = 0.5f;
    static constexpr float BombSeconds = 0.6f;
    static constexpr float ScrollSeconds = 0.5f;
    static constexpr float FlySeconds = 0.7f;
    // Seed of the presentation's own draws (fly-up arcs and scatter).
    static constexpr std::uint32_t PresentationSeed = 20;

    explicit MinePanel(Param param);
    ~MinePanel() override;

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    MinePanelView* TypedView() const;

    // ---- board, input, animations ----
    void RefreshAllData();
    void RefreshCubeData(const CubeInfo& cubeInfo);
    void RefreshDeepTxt();
    void OnMineSelected(CubeItem::CubeItemInfo info);
    void OnMineClick(CubeItem::CubeItemInfo info);
    void OnHoeBtnClick();
    void OnDrillBtnClick();
    void OnBombBtnClick();
    void SelectedBtn(std::int32_t type);
    void OnDragingProp();
    void OnEndDragProp(bool cancel);
    // Whether the click lock holds; a lock past its time is freed here.
    bool lockState();
    void MoveAllMap(std::int32_t count);
    void AnimFinfishCB(std::int32_t count);
    // Whether a scroll's shift is still to come (digs are refused until it is applied).
    bool IsScrolling() const { return m_PendingShifts > 0; }

    // ---- counters, ads, header, rewards ----
    void RefreshUI();
    void RefreshMineUI();
    void RefreshHoeUI();
    void RefreshHoeCDUI(std::int32_t seconds);
    void RefreshDrillUI();
    void RefreshBombUI();
    void RefreshHoeAdBtn();
    void RefershDrillAdBtn();
    void RefreshBombAdBtn();
    void RefreshCoin(double value);
    void RefreshGem(double value);
    void RefreshLv();
    void OnAdHoeBtnClick();
    void OnAdDrillBtnClick();
    void OnAdBombBtnClick();
    void OnAddReward(std::int32_t row, std::int32_t column, std::int32_t rewardId, std::int32_t rewardNum,
                     bool isTop);

    // Required with the player data: without them Init logs the miss, nothing is wired and each
    // open closes the screen again.
    DiggerMgr* diggerMgr = nullptr;
    TableManager* tableManager = nullptr;
    std::vector<const RewardTable*> allRewardTables;
    std::int32_t choiceType = HoeType;
    CubeItem::CubeItemInfo curSelectedMine;
    bool lockSelectedMine = false;
    double m_LastClickTime = -1.0;
    float startDilly = 0.0f;
    float endDrilly = 0.0f;

private:
    // A dig under way: the tool and cell it started with.
    struct DigJob
    {
        std::int32_t tool = HoeType;
        std::int32_t id = -1;
        std::weak_ptr<CubeInfo> cell;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::uint64_t serial = 0;
    };

    void RefreshAnim(std::int32_t type, CubeItem::CubeItemInfo info);
    void HoeAnimation(const DigJob& job);
    void DrillAnimation(const DigJob& job);
    void BoomAnimation(const DigJob& job);
    // Debris on a cell after delay seconds; done runs right after the delay.
    void SankaiAnimation(CubeItem* widget, float delay, std::function<void()> done);
    // Applies the dig when the animation ends (after a pending shift, on the cell's place then).
    void FinishDig(const DigJob& job);
    void ApplyDig(const DigJob& job);
    void ClearLock(std::uint64_t serial);
    // Runs done after seconds of game time (a tween of a dummy value, owned by the view).
    void Delay(float seconds, std::function<void()> done);
    void PlayOnce(engine::SkeletonGraphic* skeleton, const char* animation, float speed);
    void RefreshAdBtn(std::int32_t type, engine::Component* adBtn, engine::Component* countTxt,
                      engine::Component* adsTxt, engine::Component* rewardTxt);
    void PlayAd(std::int32_t type, const char* tag);
    void FlyTo(UIFloatItemsCtl* pool, std::int32_t count, engine::Vector3 start,
               const engine::Transform* target, bool isTop);
    float ArcHeight();
    void ClearCube(CubeItem& widget);

    engine::LifetimeGuard m_Lifetime;
    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    std::uint64_t m_DigSerial = 0;
    std::uint64_t m_LockSerial = 0;
    std::int32_t m_PendingShifts = 0;
    std::vector<DigJob> m_DeferredDigs;
    std::shared_ptr<UniformRandom> m_PresentationRandom;
};
