/*
 * Shows one dungeon as a list entry and reports a click on it by the dungeon's id. Awake finds the
 * parts and connects the button; after that SetData or SetAdData stores the id and fills the
 * parts, depending on how the entry is paid. The item does not open anything itself: whoever
 * listens to OnToChapterBtnClickEvent decides what the id leads to.
 */
#include "battle/dungeonpanels/ChapterItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void ChapterItem::Register()
{
    engine::ComponentRegistry::Register<ChapterItem>("ChapterItem");
}

void ChapterItem::Awake()
{
    const engine::Transform* t = GetTransform();
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Bg", bg);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "AdIcon", adIcon);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "RewardBg", rewardBg);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Cost/Icon", costBg);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Cost/CostTxt", costTxt);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Title", titleTxt);
    GameHelper::GetILRComponentAtPath<UIButton>(t, "ToChapterBtn", toChapterBtn);
    // The click goes through a private method rather than straight to the event, so that the id is
    // checked at the time of the click, not when the button is wired.
    if (toChapterBtn != nullptr)
        m_Click = toChapterBtn->OnClickNotify.Connect([this](UIButton*) { OnToChapterBtnClick(); });
}

void ChapterItem::OnToChapterBtnClick()
{
    // A click before any data was set finds -1 and raises nothing; an id of 0 does pass.
    if (id != -1) OnToChapterBtnClickEvent.Invoke(id);
}

void ChapterItem::SetData(std::int32_t chapterId, const std::string& title, const std::string& cost,
                          std::shared_ptr<engine::Sprite> bgSprite,
                          std::shared_ptr<engine::Sprite> rewardSprite,
                          std::shared_ptr<engine::Sprite> costSprite)
{
    // The id is stored before any part is touched, so the button works whatever the template
    // lacks.
    id = chapterId;
    if (titleTxt == nullptr) return;
    titleTxt->SetText(title);
    if (costTxt != nullptr) costTxt->SetText(cost);
    if (bg != nullptr) bg->SetSprite(std::move(bgSprite));
    if (rewardBg != nullptr) rewardBg->SetSprite(std::move(rewardSprite));
    if (costBg != nullptr) costBg->SetSprite(std::move(costSprite));
}

void ChapterItem::SetAdData(std::int32_t chapterId, const std::string& title, const std::string& cost,
                            std::shared_ptr<engine::Sprite> bgSprite,
                            std::shared_ptr<engine::Sprite> rewardSprite)
{
    id = chapterId;
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (costTxt != nullptr) costTxt->SetText(cost);
    if (bg != nullptr) bg->SetSprite(std::move(bgSprite));
    if (rewardBg != nullptr) rewardBg->SetSprite(std::move(rewardSprite));
    // The ad picture comes from the item's own AdIcon image, which is why no cost sprite is passed
    // in. Without that image the cost icon stays as it was.
    if (costBg != nullptr && adIcon != nullptr)
    {
        costBg->SetSprite(adIcon->Sprite());
        costBg->SetNativeSize();
    }
}
