/*
 * Finds the parts shared by the idle-reward screens and fills the reward grid. Init collects the
 * cells once from the template; ShowReward reuses them and creates none, so the template sets how
 * many rewards can appear.
 */
#include "liveops/placement/PlacementRewardView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/RewardInfo.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <cmath>
#include <string>

void PlacementRewardView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/RewardIcon", RewardIcon);
    GameHelper::GetILRComponentAtPath(root, "Panel/RewardTxt", RewardTxt);
    // Emptied first, so that without "Panel/Content" no cell pointers from an earlier Init remain.
    Cells.clear();
    if (const engine::GameObject* content = GetGameObject()->Find("Panel/Content"))
        Cells = GameHelper::GetILRComponentsInChildren<RewardItem>(content->GetTransform(), true);
}

void PlacementRewardView::ShowReward(const std::vector<RewardInfo>& infos)
{
    if (infos.size() > Cells.size())
        engine::Log::Failure(Name() + " has " + std::to_string(Cells.size()) + " reward cells for " +
                             std::to_string(infos.size()) + " rewards; the rest are not shown");
    // Runs over the cells, not the rewards, so cells left from a longer list are switched off:
    // with 5 cells and 3 rewards, 0 to 2 are filled and 3 and 4 hidden.
    for (std::size_t i = 0; i < Cells.size(); ++i)
    {
        RewardItem* cell = Cells[i];
        const bool used = i < infos.size();
        cell->GetGameObject()->SetActive(used);
        if (!used) continue;
        const RewardInfo& info = infos[i];
        cell->SetData(GetSprite(info.QualityIcon, GameEnum::AtlasType::Icon),
                      GetSprite(info.Icon, GameEnum::AtlasType::Icon), info.QualityType, info.RewardType,
                      info.Count, false, std::string());
    }
}

engine::Vector3 PlacementRewardView::RewardPos() const
{
    return RewardIcon != nullptr ? RewardIcon->GetTransform()->Position() : engine::Vector3{};
}

std::string PlacementRewardView::CoinText(double coins)
{
    // Truncates instead of rounding, so 999.9 gives 999 and not 1000; from 1000 up the value goes
    // to the formatter whole.
    return GameMath::GetDoubleString(coins < 1000.0 ? std::trunc(coins) : coins);
}
