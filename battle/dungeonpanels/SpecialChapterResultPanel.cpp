/*
 * Rolls the rewards of a run and shows the result of one. DrawRewards is static and needs no
 * panel: it works from the param's numbers and a lottery, and returns the finished list. The panel
 * itself takes the lines ready-made from the param in OpenFinish, keeps its own copy in
 * rewardInfos and passes that to the view.
 */
#include "battle/dungeonpanels/SpecialChapterResultPanel.h"

#include "battle/dungeonpanels/IChapterLottery.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"
#include "core/helpers/ToolsRandom.h"
#include "engine/core/Log.h"
#include "tables/rules/GameHelperTables.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>

namespace
{

// Pools 0 equipment, 1 partner, 2 skill.
constexpr std::int32_t PoolCount = 3;

} // namespace

std::vector<RewardInfo> SpecialChapterResultPanel::DrawRewards(const SpecialChapterResultPanelParam& param,
                                                               IChapterLottery* lottery)
{
    std::vector<RewardInfo> drawn;
    if (lottery == nullptr && param.RewardCount > 0)
        engine::Log::Failure("no draws installed; the traits result has only its fixed reward");
    // A null lottery or a count of 0 or less skips the loop. A draw that comes back empty adds no
    // line and is not repeated, so fewer than RewardCount items may be drawn.
    for (std::int32_t i = 0; lottery != nullptr && i < param.RewardCount; ++i)
    {
        const std::int32_t pool = Tools::RandomInt(0, PoolCount, false);
        std::vector<RewardInfo> items = lottery->Lottery(pool, 1, param.RewardLv, false);
        if (!items.empty()) drawn.push_back(items.front());
    }
    std::vector<RewardInfo> rewards = GameHelper::HandleRewardListNoRepeat(drawn);
    if (param.RewardInfo)
    {
        rewards.push_back(*param.RewardInfo);
        // The reversal brings the fixed reward to the front and also turns the merged draws
        // around: A, B with the fixed F appended becomes F, B, A. Without a fixed reward the draws
        // keep their merged order.
        std::reverse(rewards.begin(), rewards.end());
    }
    return rewards;
}

SpecialChapterResultPanelView* SpecialChapterResultPanel::TypedView() const
{
    // The result is not stored, so each caller has to deal with null itself.
    return dynamic_cast<SpecialChapterResultPanelView*>(LiveView());
}

void SpecialChapterResultPanel::Init()
{
    CenterScaleOpenPanel::Init();
    rewardInfos.clear();
    SpecialChapterResultPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("SpecialChapterResultPanel: its view is not a SpecialChapterResultPanelView");
        return;
    }
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(
            view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); }));
}

void SpecialChapterResultPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    auto typed = std::dynamic_pointer_cast<SpecialChapterResultPanelParam>(param);
    if (!typed) return;
    // Copied into the member because the view's cells are given the addresses of these lines.
    // Changing the vector's size later could move the lines away from under the cells.
    rewardInfos = typed->Rewards;
    if (SpecialChapterResultPanelView* view = TypedView())
    {
        view->ShowReward(rewardInfos);
        view->ShowMaxAtk(typed->MaxAtk);
    }
}

void SpecialChapterResultPanel::OnCloseBtnClick()
{
    // Granted by the stage when the run ended.
    Close(nullptr);
}

void SpecialChapterResultPanel::Dispose()
{
    m_Connections.clear();
    CenterScaleOpenPanel::Dispose();
}
