/*
 * Fills the blessing screen's template with the player's blessings and passes taps on its rows
 * upwards. Init finds the parts and rows once, and both refresh methods write into what it found,
 * so before Init they draw nothing. A tap travels from the row's event to the view's own event,
 * carrying just the blessing id; what it leads to is decided by whoever listens there.
 */
#include "screens/blessing/BlessingPanelView.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "player/BlessingInfo.h"
#include "screens/blessing/BlessingItem.h"
#include "screens/herochange/ProgressFill.h"
#include "tables/rows/BlessingTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

void BlessingPanelView::Register()
{
    engine::ComponentRegistry::Register<BlessingPanelView>(
        "BlessingPanelView", [](BlessingPanelView& view, const engine::TemplateSettings& s,
                                engine::TemplateRefs&) { ApplyViewSettings(view, s); });
    BlessingItem::Register();
}

void BlessingPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Ad/VipTxt", vipTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Ad/AtkTxt", atkTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Ad/HpTxt", hpTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Ad/AdLvTxt", adLvTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Ad/Progress/Fg", fg);
    // Only rows active at this moment are collected (false). A row hidden here lowers the count,
    // and RefreshBlessInfos then draws no row at all.
    blessingItems = GameHelper::GetILRComponentsInChildren<BlessingItem>(root, false);
    // Drops the links of an earlier Init, so that one tap is not reported twice.
    m_ItemClicks.clear();
    for (BlessingItem* item : blessingItems)
        m_ItemClicks.push_back(item->OnBlessItemClickEvent.Connect([this](std::int32_t id)
                                                                   { OnBlessItemClickEvent.Invoke(id); }));
}

void BlessingPanelView::RefreshBlessInfos(const std::vector<std::unique_ptr<BlessingInfo>>& infos)
{
    if (infos.empty() || infos.size() != blessingItems.size()) return;
    for (const auto& info : infos)
    {
        // A blessing whose row is gone from the tables has nothing to show.
        if (info == nullptr || info->Table == nullptr) continue;
        // Rows are matched by id and not by position, so their order in the template is free; the
        // first row with the id is taken.
        BlessingItem* row = nullptr;
        for (BlessingItem* item : blessingItems)
            if (item != nullptr && item->Id == info->Id())
            {
                row = item;
                break;
            }
        if (row == nullptr) continue;
        const BlessingTable& table = *info->Table;
        // Factor is a fraction: 0.25 is handed on as 25, with the percent sign added behind it.
        row->SetData(LocalizationExtensions::GetLocalizedString(table.Name),
                     LocalizationExtensions::GetLocalizedString(table.Description),
                     GameMath::GetDoubleString(info->Factor * 100.0, true) + "%", info->CurLvHaveCount,
                     table.LvUpCost, info->Lv(), table.MaxLvLimit);
        row->SetEffectting(info->Effctting, info->CanAd());
        row->RefreshRemainTime(info->EffctRemainTime);
    }
}

void BlessingPanelView::RefreshAdInfo(std::int32_t vip, std::int32_t curAdCount, std::int32_t nextAdCount,
                                      const std::string& atk, const std::string& hp)
{
    if (vipTxt != nullptr) vipTxt->SetText("VIP " + GameHelper::ToIntString(vip));
    if (fg != nullptr) fg->SetfillAmount(ProgressFill(curAdCount, nextAdCount));
    // A next count of 0 or less means there is no further tier: 3 of 10 reads "3/10", while 3 of 0
    // reads "MAX".
    if (adLvTxt != nullptr)
        adLvTxt->SetText(nextAdCount <= 0 ? std::string("MAX")
                                          : std::to_string(curAdCount) + "/" + std::to_string(nextAdCount));
    if (atkTxt != nullptr) atkTxt->SetText(atk);
    if (hpTxt != nullptr) hpTxt->SetText(hp);
}
