/*
 * Shows the state of one draw pool and relays its three draw buttons as events carrying the pool
 * number. The pool comes from a template setting, Awake finds the widgets and connects the
 * buttons, and the Set methods write the numbers they are given. No draw or cost is worked out
 * here: listeners of the events have to do that and call the setters again afterwards.
 */
#include "liveops/lottery/GenerateItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <algorithm>
#include <string>

void GenerateItem::Register()
{
    engine::ComponentRegistry::Register<GenerateItem>(
        "GenerateItem",
        [](GenerateItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            const int type = s.GetInt("RewardType", 0);
            // The range is tested before the cast because a cast to the enum accepts any integer.
            // 0 to 2 pass; -1 or 3 is logged and the field keeps its initial Equip.
            if (type < 0 || type > static_cast<int>(GenerateRewardType::Skill))
            {
                engine::Log::Error("GenerateItem: template setting RewardType " + std::to_string(type) +
                                   " is no pool; the equipment pool is shown");
                return;
            }
            item.RewardType = static_cast<GenerateRewardType>(type);
        });
}

void GenerateItem::Awake()
{
    const engine::Transform* self = GetTransform();
    GameHelper::GetILRComponentAtPath(self, "GenerateBtn11", generateBtn11);
    GameHelper::GetILRComponentAtPath(self, "GenerateBtn35", generateBtn35);
    GameHelper::GetILRComponentAtPath(self, "AdGenerateBtn", adGenerateBtn);
    GameHelper::GetILRComponentAtPath(self, "AdGenerateBtn/NeedAdBtnTxt", needAdBtnTxt);
    GameHelper::GetILRComponentAtPath(self, "AdGenerateBtn/AdTimeBtn/AdTimeTxt", adTimeTxt);
    GameHelper::GetILRComponentAtPath(self, "AdGenerateBtn/AdBtnTxt", adBtnTxt);
    // Taken as a game object, not a component, because SetDataAdTime shows or hides the badge as a
    // whole.
    adTimeBtn = GetGameObject()->Find("AdGenerateBtn/AdTimeBtn");
    GameHelper::GetILRComponentAtPath(self, "Top/LvProgress/Fg", lvProgressFg);
    GameHelper::GetILRComponentAtPath(self, "Top/LvProgress/ProgressTxt", progressTxt);
    GameHelper::GetILRComponentAtPath(self, "Top/LvTxt", lvTxt);
    // The handlers call Type() at the moment of the click, so a RewardType set after Awake is
    // still the one reported.
    if (generateBtn11 != nullptr)
        m_Clicks[0] = generateBtn11->OnClickNotify.Connect([this](UIButton*)
                                                           { OnGenerateBtn11ClickEvent.Invoke(Type()); });
    if (generateBtn35 != nullptr)
        m_Clicks[1] = generateBtn35->OnClickNotify.Connect([this](UIButton*)
                                                           { OnGenerateBtn35ClickEvent.Invoke(Type()); });
    if (adGenerateBtn != nullptr)
        m_Clicks[2] = adGenerateBtn->OnClickNotify.Connect([this](UIButton*)
                                                           { OnGenerateBtnADClickEvent.Invoke(Type()); });
}

float GenerateItem::Fill(std::int32_t cur, std::int32_t total)
{
    // A threshold of 0 or less is reached by nothing drawn: the bar is full.
    if (total <= 0) return 1.0f;
    // The cast comes before the division to keep the fraction: 30 of 120 gives 0.25, where
    // integers would give 0. The clamp holds 150 of 120 at 1 and a negative count at 0.
    return std::clamp(static_cast<float>(cur) / static_cast<float>(total), 0.0f, 1.0f);
}

std::string GenerateItem::AdTimeText(std::int32_t time)
{
    // Adding 59 before the integer division rounds up: 60 seconds give 1 minute, 61 give 120 / 60
    // = 2, and the last second still reads 1.
    const std::int32_t minutes = time <= 0 ? 0 : (time + 59) / 60;
    return "剩余" + std::to_string(minutes) + "分钟";
}

void GenerateItem::SetData(std::int32_t cur, std::int32_t total, std::int32_t lv)
{
    // The text keeps the raw numbers while Fill limits the bar, so 150 of 120 reads "150/120"
    // beside a full bar.
    if (progressTxt != nullptr) progressTxt->SetText(std::to_string(cur) + "/" + std::to_string(total));
    if (lvProgressFg != nullptr) lvProgressFg->SetfillAmount(Fill(cur, total));
    if (lvTxt != nullptr) lvTxt->SetText("Lv " + std::to_string(lv));
}

void GenerateItem::SetAdData(std::int32_t rewardCount, std::int32_t todayAd, std::int32_t adLimit)
{
    (void)rewardCount;
    // Nothing is subtracted here: 2 and 3 read "2/3", so the caller passes the first number as it
    // should appear.
    if (needAdBtnTxt != nullptr)
        needAdBtnTxt->SetText(std::to_string(todayAd) + "/" + std::to_string(adLimit));
}

void GenerateItem::SetDataAdTime(bool show, std::int32_t time)
{
    if (adTimeBtn != nullptr) GameHelper::Show(adTimeBtn, show);
    // A hidden badge keeps its old text; the next call with show set overwrites it.
    if (show && adTimeTxt != nullptr) adTimeTxt->SetText(AdTimeText(time));
}
