/*
 * Shows one blessing row and reports clicks on its ad button. FindParts looks up the child widgets
 * once and connects the button; Awake and the setters all go through it, so a setter also works
 * before Awake has run. A click travels from adBtn through OnItemClick to OnBlessItemClickEvent,
 * carrying the row's Id. Widgets are checked for null before use, so a template that lacks one
 * still shows the rest.
 */
#include "screens/blessing/BlessingItem.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "screens/herochange/ProgressFill.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/small/GrayComp.h"

#include <string>

void BlessingItem::Register()
{
    engine::ComponentRegistry::Register<BlessingItem>(
        "BlessingItem", [](BlessingItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { item.Id = s.GetInt("Id", item.Id); });
}

void BlessingItem::Awake()
{
    FindParts();
}

void BlessingItem::FindParts()
{
    if (m_Found) return;
    // Set before the lookups, so the search runs once and the click is not connected twice; a part
    // not found then is not looked for again.
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "TitleTxt", titleTxt);
    GameHelper::GetILRComponentAtPath(root, "FactorTxt", factorTxt);
    GameHelper::GetILRComponentAtPath(root, "ProgressTxt", progressTxt);
    GameHelper::GetILRComponentAtPath(root, "Progress/Fg", fg);
    GameHelper::GetILRComponentAtPath(root, "DescriptionTxt", descriptionTxt);
    GameHelper::GetILRComponentAtPath(root, "LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "AdBtn", adBtn);
    // Same path as the line above, because the button and its grey switch are two components of
    // one object.
    GameHelper::GetILRComponentAtPath(root, "AdBtn", adBtnGray);
    if (const engine::Transform* part = root->Find("Effectting")) effectting = part->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "Effectting/RemainTimeTxt", remainTimeTxt);
    if (adBtn != nullptr) m_Click = adBtn->OnClickNotify.Connect([this](UIButton*) { OnItemClick(); });
}

void BlessingItem::SetData(const std::string& title, const std::string& des, const std::string& factor,
                           std::int32_t curLvCount, std::int32_t curLvNeedCount, std::int32_t lv,
                           std::int32_t maxLv)
{
    FindParts();
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (factorTxt != nullptr) factorTxt->SetText(factor);
    if (descriptionTxt != nullptr) descriptionTxt->SetText(des);
    // Below the maximum level this reads like "3/10"; at the maximum the counts are replaced,
    // though the bar below still uses them.
    if (progressTxt != nullptr)
        progressTxt->SetText(lv == maxLv ? std::string("MAX")
                                         : std::to_string(curLvCount) + "/" + std::to_string(curLvNeedCount));
    if (fg != nullptr) fg->SetfillAmount(ProgressFill(curLvCount, curLvNeedCount));
    if (lvTxt != nullptr) lvTxt->SetText(std::to_string(lv));
}

void BlessingItem::SetEffectting(bool isEffectting, bool canAd)
{
    FindParts();
    if (effectting != nullptr) effectting->SetActive(isEffectting);
    // The button and the running-effect part swap places, so one hides when the other shows.
    if (adBtn != nullptr) adBtn->GetGameObject()->SetActive(!isEffectting);
    if (adBtnGray != nullptr) adBtnGray->Gray(!canAd);
}

std::int32_t BlessingItem::RemainMinutes(std::int32_t second)
{
    if (second <= 0) return 0;
    // 60 seconds give 1 and 61 give 1 + 1 = 2. Testing the remainder avoids adding to second,
    // which could overflow near the integer limit.
    return second / 60 + (second % 60 != 0 ? 1 : 0);
}

void BlessingItem::RefreshRemainTime(std::int32_t second)
{
    FindParts();
    if (remainTimeTxt == nullptr) return;
    remainTimeTxt->SetText(std::to_string(RemainMinutes(second)) +
                           LocalizationExtensions::GetLocalizedString(MinuteTextId));
}

void BlessingItem::OnItemClick()
{
    if (Id == -1) return;
    OnBlessItemClickEvent.Invoke(Id);
}
