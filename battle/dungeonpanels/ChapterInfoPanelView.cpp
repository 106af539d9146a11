/*
 * Binds the named children of the entry template to pointers and fills them from a
 * BattleChapterInfo. Init has to run before the other two, because Refresh and InitBgs reach the
 * template only through the pointers it looks up. Refresh writes the texts and switches the state
 * of the next arrow, while InitBgs sets the sprites. Both test each pointer first, so a part that
 * is not there is skipped and the others are still filled.
 */
#include "battle/dungeonpanels/ChapterInfoPanelView.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "core/GameMath.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MapTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void ChapterInfoPanelView::Register()
{
    // Templates refer to the component by this string, so it has to match the name they use.
    engine::ComponentRegistry::Register<ChapterInfoPanelView>(
        "ChapterInfoPanelView", [](ChapterInfoPanelView& view, const engine::TemplateSettings& s,
                                   engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void ChapterInfoPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* t = GetTransform();
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/PreArrowBtn", PreArrowBtn);
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/NextArrowBtn", NextArrowBtn);
    // The mask is held as a whole GameObject because Refresh only switches it on and off; no
    // component on it is needed.
    nextArrowBtnMaskTrans =
        GetGameObject() != nullptr ? GetGameObject()->Find("Panel/NextArrowBtnMask") : nullptr;
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/ToBtn", ToBtn);
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/Info/RewardTxt", rewardTxt);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/Info/CostTxt", costTxt);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Bg", bg);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Bg/Decorate", decorate);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Bg/Normal", normal);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Info/CostIcon", costIcon);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Info/RewardIcon", rewardIcon);
}

void ChapterInfoPanelView::Refresh(const BattleChapterInfo& info)
{
    if (lvTxt != nullptr) lvTxt->SetText(info.CurSelectLevelName());
    if (rewardTxt != nullptr)
        rewardTxt->SetText(GameMath::GetDoubleString(info.CurSelectLevelRewardCount(), true));
    // Without a map row the cost is cleared, so no number from an earlier fill stays on screen.
    if (costTxt != nullptr)
        costTxt->SetText(info.Table() != nullptr ? std::to_string(info.Table()->EnterCostNum) : "");
    // With level id 3 selected and 5 the highest, Normal is shown and the mask hidden; at 5 of 5
    // it is the reverse. The two are always set to opposite states.
    const bool belowHighest = info.CurSelectLevelId() < info.CurMaxLevelId();
    if (normal != nullptr) normal->GetGameObject()->SetActive(belowHighest);
    if (nextArrowBtnMaskTrans != nullptr) nextArrowBtnMaskTrans->SetActive(!belowHighest);
}

void ChapterInfoPanelView::InitBgs(const BattleChapterInfo& info)
{
    // A null sprite is not passed on: the image keeps the one it has. The same holds for the three
    // images below.
    if (bg != nullptr)
        if (auto sprite = GetSprite(info.SelectionBg(), GameEnum::AtlasType::Chapter)) bg->SetSprite(sprite);
    if (decorate != nullptr)
        if (auto sprite = GetSprite(info.SelectionMonsterBg(), GameEnum::AtlasType::Chapter))
            decorate->SetSprite(sprite);
    // The icon id is read from an art row, so the row is tested before its IconId. Both icons come
    // from the Icon atlas, the two backgrounds above from the Chapter atlas.
    if (costIcon != nullptr && info.ArtCostTable() != nullptr)
        if (auto sprite = GetSprite(info.ArtCostTable()->IconId, GameEnum::AtlasType::Icon))
            costIcon->SetSprite(sprite);
    if (rewardIcon != nullptr && info.ArtCurSelectLevelRewardTable() != nullptr)
        if (auto sprite = GetSprite(info.ArtCurSelectLevelRewardTable()->IconId, GameEnum::AtlasType::Icon))
            rewardIcon->SetSprite(sprite);
}
