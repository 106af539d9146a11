#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "player/RewardInfo.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <optional>
#include <vector>

class LuckDrawMgr;
class LuckyDrawPanelView;

// The lucky-wheel screen: the segments, the spins left, the wait, and the spin button (free for
// the day's first spin, after a rewarded ad for the others). The spin's reward is credited by
// LuckDrawMgr.Turn; the wheel's turn and the reward shown at its end only show it. It follows
// LuckDrawMgr for its whole life (panels are cached).
class LuckyDrawPanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t TurnAudioId = 5405;
    static constexpr float TurnAudioVolume = 0.5f;
    // The landing point's spread on each side of a segment's middle, as a part of its width.
    static constexpr float Jitter = 0.375f;

    explicit LuckyDrawPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    LuckyDrawPanelView* TypedView() const;
    void Refresh();
    void OnAdBtnClick();
    // Spins and turns the wheel to the segment.
    void PlayTurn();

    // Required: without it Init logs the miss, nothing is wired and each open closes the screen
    // again. The wheel's sound (audioMgr) is optional: a spin without it is silent.
    LuckDrawMgr* luckDrawMgr = nullptr;
    // The reward of the last spin that the end of the turn shows.
    std::optional<RewardInfo> ShownReward;

private:
    void OnTurnFinish();

    // Set by Init once the view and the wheel manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // The ad's answer and the end of the turn come later; they reach a disposed panel no more.
    engine::LifetimeGuard m_Lifetime;
};
