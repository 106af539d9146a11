#pragma once

#include "engine/core/Connection.h"
#include "player/RewardInfo.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class IChapterLottery;
class SpecialChapterResultPanelParam;
class SpecialChapterResultPanelView;

// The traits dungeon's result: the fixed reward and the random draws of the level reached, and
// the best damage. The stage draws and grants them at the end of the run (DrawRewards), so the
// panel only shows them; closing it, or losing it, changes no balance.
class SpecialChapterResultPanel : public CenterScaleOpenPanel
{
public:
    explicit SpecialChapterResultPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    // RewardCount draws of one item from a random pool (equipment, partner or skill) at luck
    // level RewardLv, not granted, merged by reward id (count: its draws); then the fixed
    // reward, which comes first. Without draws only the fixed reward (logged).
    static std::vector<RewardInfo> DrawRewards(const SpecialChapterResultPanelParam& param,
                                               IChapterLottery* lottery);

    void Init() override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    SpecialChapterResultPanelView* TypedView() const;
    void OnCloseBtnClick();

    // The lines shown.
    std::vector<RewardInfo> rewardInfos;

private:
    // The button's handler, made by Init; Dispose clears the set in one call.
    std::vector<engine::Connection> m_Connections;
};
