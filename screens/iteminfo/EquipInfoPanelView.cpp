/*
 * Fills the item info screen's template from a partner or a skill. Init finds the parts by path
 * and keeps plain pointers to them; a part that was not found stays null, and the code that draws
 * it skips it. A redraw enters through RefreshAtkInfo or RefreshSkillInfo, which switch between
 * the attack and skill blocks and hand the shared values to CommonToShow. Init has to run first,
 * since the refresh methods do no look-ups of their own.
 */
#include "screens/iteminfo/EquipInfoPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "screens/equipment/EquipItemModels.h"
#include "tables/rows/GradeTable.h"
#include "tables/rows/PartnerRaceTable.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

void EquipInfoPanelView::Register()
{
    engine::ComponentRegistry::Register<EquipInfoPanelView>(
        "EquipInfoPanelView", [](EquipInfoPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void EquipInfoPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Panel/Bg", iconBg);
    // The two blocks are kept as transforms because they are switched on and off whole. Their
    // texts are searched from the block, so a template without one skips its texts too.
    atkTrans = root->Find("Panel/Atk");
    skillTrans = root->Find("Panel/Skill");
    if (atkTrans != nullptr)
    {
        GameHelper::GetILRComponentAtPath(atkTrans, "AtkTxt", atkTxt);
        GameHelper::GetILRComponentAtPath(atkTrans, "AtkSpeedTxt", atkSpeedTxt);
        raceTrans = atkTrans->Find("Race");
        // The search takes inactive texts as well. A text on "Race" itself is left out:
        // RefreshAtkInfo hides the parent of an unused text, and that parent would be "Panel/Atk",
        // the whole attack block.
        if (raceTrans != nullptr)
            for (MyText* text : raceTrans->GetGameObject()->GetComponentsInChildren<MyText>(true))
                if (text != nullptr && text->GetTransform() != raceTrans) raceTxts.push_back(text);
    }
    if (skillTrans != nullptr)
    {
        GameHelper::GetILRComponentAtPath(skillTrans, "CdTxt", cdTxt);
        GameHelper::GetILRComponentAtPath(skillTrans, "DesTxt", skillDesTxt);
    }
    GameHelper::GetILRComponentAtPath(root, "Panel/LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/QualityTxt", qualityTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/NameTxt", nameTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/OwnerTxt", ownerTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/ExpProgress/NeedCountTxt", expNeedCountTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/ExpProgress/Fg", expFg);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/EquipBtn", EquipBtn);
    if (EquipBtn != nullptr)
        GameHelper::GetILRComponentAtPath(EquipBtn->GetTransform(), "EquipTxt", equipBtnTxt);
}

void EquipInfoPanelView::RefreshAtkInfo(const PartnerInfo& info, bool toEquip)
{
    // Both blocks are set on each refresh, because the same view may have shown the other kind
    // before.
    if (skillTrans != nullptr) skillTrans->GetGameObject()->SetActive(false);
    if (atkTrans != nullptr) atkTrans->GetGameObject()->SetActive(true);
    if (atkTxt != nullptr) atkTxt->SetText(info.WillEquippedStrFactor());
    if (atkSpeedTxt != nullptr) atkSpeedTxt->SetText(GameHelper::ToString(info.AtkSpeed()));
    // The loop runs over the texts, not the races. With three texts and one race, the first is
    // filled and shown and the other two are hidden; races beyond the last text are not shown. A
    // null row hides its own place and does not move the later ones up.
    for (std::size_t i = 0; i < raceTxts.size(); ++i)
    {
        MyText* text = raceTxts[i];
        engine::Transform* parent = text->GetTransform()->Parent();
        const PartnerRaceTable* race =
            i < info.PartnerRaceTables.size() ? info.PartnerRaceTables[i] : nullptr;
        if (race != nullptr) text->SetText(LocalizationExtensions::GetLocalizedString(race->RaceName));
        // The parent is switched rather than the text, so whatever surrounds the text goes with
        // it. A hidden text keeps its old words until a race fills it again.
        if (parent != nullptr) GameHelper::Show(parent->GetGameObject(), race != nullptr);
    }
    CommonToShow(info, toEquip);
}

void EquipInfoPanelView::RefreshSkillInfo(const SkillInfo& info, bool toEquip)
{
    if (skillTrans != nullptr) skillTrans->GetGameObject()->SetActive(true);
    if (atkTrans != nullptr) atkTrans->GetGameObject()->SetActive(false);
    CommonToShow(info, toEquip);
    if (skillDesTxt != nullptr) skillDesTxt->SetText(info.Des);
    if (cdTxt != nullptr) cdTxt->SetText(GameHelper::ToString(info.AtkCd()));
}

void EquipInfoPanelView::CommonToShow(const EquipBaseInfo& info, bool toEquip)
{
    if (lvTxt != nullptr) lvTxt->SetText(EquipItemModels::LvText(info.Lv()));
    if (nameTxt != nullptr) nameTxt->SetText(info.Name);
    // Label and bonus are joined with nothing between them, so any space or colon has to come from
    // the localized string.
    if (ownerTxt != nullptr)
        ownerTxt->SetText(LocalizationExtensions::GetLocalizedString(OwnerLabel) + info.WillOwnStrFactor());
    // The count text and the bar below take the same two numbers, so they have to change together
    // to agree.
    if (expNeedCountTxt != nullptr)
        expNeedCountTxt->SetText(EquipItemModels::CountText(info.CurCount(), info.NextLvCost));
    if (expFg != nullptr)
        expFg->SetfillAmount(EquipItemModels::ProgressFill(info.CurCount(), info.NextLvCost));
    // The label names what the next tap does, not the present state: toEquip true gives the equip
    // text, false the text for taking the item out.
    if (equipBtnTxt != nullptr)
        equipBtnTxt->SetText(LocalizationExtensions::GetLocalizedString(toEquip ? EquipLabel : UnEquipLabel));
    if (qualityTxt != nullptr)
    {
        qualityTxt->SetText(EquipItemModels::GradeDes(info));
        // An item without a grade row leaves the text in the colour it already has.
        if (info.GradeTable != nullptr)
            qualityTxt->SetColor(GameHelper::GetQualityTxtColor(*info.GradeTable));
    }
    if (icon != nullptr)
    {
        const std::string name = EquipItemModels::IconName(info);
        // An empty name sets a null sprite without a look-up, so the icon of the item shown before
        // does not stay.
        icon->SetSprite(name.empty() ? nullptr : GetSprite(name, GameEnum::AtlasType::Icon));
    }
    if (iconBg != nullptr)
        iconBg->SetSprite(GetSprite(GameHelper::GetQualityIconStr(info.Id), GameEnum::AtlasType::Icon));
}
