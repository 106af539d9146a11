/*
 * Draws one task row: icon, reward count, progress, take button, taken mark, lock and red dot.
 * Most parts are looked up by path once, on Awake or on the first setter that needs them, so the
 * setters can run before Awake. The lock object comes from a template reference instead. The
 * setters skip a part that is null, so a row lacking one still shows the rest.
 */
#include "liveops/diary/MagicBookItem.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <algorithm>
#include <string>

void MagicBookItem::Register()
{
    engine::ComponentRegistry::Register<MagicBookItem>(
        "MagicBookItem",
        [](MagicBookItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        { refs.BindObject(s, "lockObj", [&item](engine::GameObject* o) { item.lockObj = o; }); });
}

void MagicBookItem::Awake()
{
    FindParts();
}

void MagicBookItem::FindParts()
{
    // The flag is set before the lookups, so a part that was not found is not searched for again.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Views/Reward/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Views/Reward/RewardCountTxt", rewardCountTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/TaskProgress/NeedCountTxt", needCountTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/TaskProgress/Fg", fg);
    GameHelper::GetILRComponentAtPath(root, "Views/TakeBtn", takedBtn);
    GameHelper::GetILRComponentAtPath(root, "Views/hongdian", hongdian);
    if (const engine::Transform* mark = root->Find("Views/Taked")) taked = mark->GetGameObject();
}

void MagicBookItem::SetIcon(std::shared_ptr<engine::Sprite> sprite, const std::string& num)
{
    FindParts();
    if (icon != nullptr && sprite) icon->SetSprite(std::move(sprite));
    if (rewardCountTxt != nullptr) rewardCountTxt->SetText(num);
}

// The bar divides as floats and is clamped: 3 of 10 fills 0.3, and 12 of 10 fills 1. A level task
// leaves both numbers out of its text, but they still drive the bar.
void MagicBookItem::SetData(const std::string& txt, std::int32_t curData, std::int32_t totalData,
                            bool isSpecial)
{
    FindParts();
    if (needCountTxt != nullptr)
    {
        if (isSpecial)
            needCountTxt->SetText(LocalizationExtensions::GetLocalizedString(LevelTaskTextId) + txt);
        else
            needCountTxt->SetText(LocalizationExtensions::FillPlaceholders(
                txt, {std::to_string(curData), std::to_string(totalData)}));
    }
    // A target of 0 is a table error: an empty bar, not a division by zero.
    if (fg != nullptr)
        fg->SetfillAmount(
            totalData > 0
                ? std::clamp(static_cast<float>(curData) / static_cast<float>(totalData), 0.0f, 1.0f)
                : 0.0f);
}

void MagicBookItem::SetFinish(bool isFinish)
{
    FindParts();
    if (takedBtn == nullptr) return;
    takedBtn->SetInteractable(isFinish);
    // The dimmed colour is also half transparent: 125 of 255 is about 0.49 in all four channels,
    // alpha included.
    if (auto* image = takedBtn->GetGameObject()->GetComponent<engine::Image>())
        image->SetColor(
            isFinish ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                     : engine::Color{125.0f / 255.0f, 125.0f / 255.0f, 125.0f / 255.0f, 125.0f / 255.0f});
}

void MagicBookItem::SetCollect(bool isCollect)
{
    FindParts();
    if (taked != nullptr) taked->SetActive(isCollect);
}

void MagicBookItem::SetLock(bool isLock)
{
    // lockObj is bound through the callback in Register, not by path, so FindParts is not needed
    // here.
    if (lockObj != nullptr) lockObj->SetActive(isLock);
}

void MagicBookItem::SetRedPoint(std::int32_t id)
{
    FindParts();
    if (hongdian == nullptr) return;
    // The key must match MagicBookMgr::RedPointKey, under which the manager switches the dot; id
    // 3002 gives "Game.MagicBook.3002".
    hongdian->RedKey = KeyPrefix + std::to_string(id);
    hongdian->IsStatic = false;
}
