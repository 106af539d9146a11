/*
 * Turns a pack's current state into the texts, buy flag and reward cells of a card, keeping no
 * state of its own.
 */
#include "liveops/gift/GiftCardFill.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperFormat.h"
#include "liveops/gift/GiftItemInfo.h"
#include "player/RewardInfo.h"
#include "tables/rows/GiftTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/cells/RewardItem.h"

namespace GiftCardFill
{

std::string Title(const GiftItemInfo& info)
{
    if (info.Table == nullptr) return {};
    // With the name "Gift", 3 purchases left and a limit of 5, this gives "Gift(3/5)".
    return LocalizationExtensions::GetLocalizedString(info.Table->Name) + "(" +
           std::to_string(info.RemainBuyCount()) + "/" + std::to_string(info.Table->BuyLimit) + ")";
}

std::string Price(const GiftItemInfo& info)
{
    return info.Table != nullptr ? GameHelper::GetRmbTxt(info.Table->MoneyCost) : std::string();
}

bool CanBuy(const GiftItemInfo& info)
{
    // FitFree matters only for free packs; a paid one passes the first test regardless. SoldOut
    // overrides both.
    return (!info.IsFree || info.FitFree) && !info.SoldOut;
}

void Bind(RewardItem& cell, RewardInfo& info, const UIViewBase* view)
{
    std::shared_ptr<engine::Sprite> bg;
    std::shared_ptr<engine::Sprite> icon;
    // Without a view both sprites stay null, yet the cell still receives its count and reward.
    if (view != nullptr)
    {
        bg = view->GetSprite(info.QualityIcon, GameEnum::AtlasType::Icon);
        icon = view->GetSprite(info.Icon, GameEnum::AtlasType::Icon);
    }
    cell.SetData(std::move(bg), std::move(icon), info.QualityType, info.RewardType, info.Count, true, "");
    cell.SetData(&info);
}

} // namespace GiftCardFill
