/*
 * Draws the hub's side buttons, chest buttons and main-task bar from data handed in by its caller,
 * and holds no game state of its own. Init must run first: it finds the parts by path under the
 * view and connects the chest buttons. The refresh calls then show, hide, grey or fill those
 * parts, and a part that was not found is skipped. A chest press travels the other way, from the
 * button's ID to OnFlyBoxClickEvent.
 */
#include "hub/HubSideButtonsView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "player/BlessingInfo.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/WelfareTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <algorithm>

namespace
{
constexpr std::int32_t MainTaskFinishedTextId = 10982;
constexpr std::int32_t MainTaskNameTextId = 10981;

// A missing root, child or component all give nullptr, so lookups can be chained: without the
// main-task button, the parts below it simply come out as nullptr too.
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    if (root == nullptr) return nullptr;
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The two characters backslash and "n" of a task text become a line break.
std::string WithLineBreaks(std::string text)
{
    // The search goes on one past the break just written, since two characters have become one. A
    // task text of a, backslash, n, b shrinks from four characters to three, and the next search
    // starts at b.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Calls Gray only on a change, and accepts nullptr because a child icon may have no GrayComp.
void SetGray(GrayComp* gray, bool grey)
{
    if (gray != nullptr && gray->CurGray() != grey) gray->Gray(grey);
}
} // namespace

void HubSideButtonsView::Init(UIViewBase& view)
{
    // A second Init must drop the old press handlers first, or one press would be relayed twice.
    Dispose();
    m_View = engine::Handle<UIViewBase>(&view);
    const engine::GameObject* root = view.GetGameObject();
    DailyTaskBtn = At<UIButton>(root, DailyTaskBtnPath);
    SignBtn = At<UIButton>(root, SignBtnPath);
    MagicBookBtn = At<UIButton>(root, MagicBookBtnPath);
    BlessBtn = At<UIButton>(root, BlessBtnPath);
    blessBtnGrayComp = At<GrayComp>(root, BlessBtnPath);
    // Filled again from empty, in child order. Children without the component still take a place,
    // so that index k here stays the index of blessing k in RefreshBlessIcon.
    blessChildGrayComps.clear();
    if (BlessBtn != nullptr)
        for (const engine::GameObject* child : BlessBtn->GetGameObject()->Children())
            blessChildGrayComps.push_back(child->GetComponent<GrayComp>());
    PlacementBtn = At<UIButton>(root, PlacementBtnPath);
    TurnTableBtn = At<UIButton>(root, TurnTableBtnPath);
    MainBookBtn = At<UIButton>(root, MainBookBtnPath);
    PassBtn = At<UIButton>(root, PassBtnPath);
    MonthlyBtn = At<UIButton>(root, MonthlyBtnPath);
    monthlyBtnGrayComp = At<GrayComp>(root, MonthlyBtnPath);
    coinFlyBoxBtn = At<UIButton>(root, CoinFlyBoxBtnPath);
    gemFlyBoxBtn = At<UIButton>(root, GemFlyBoxBtnPath);
    flyBtns.clear();
    // This order decides the pairing in RefreshFlyBoxs: coin takes chest 0 and gem chest 1. A
    // button that was not found takes no place in flyBtns.
    for (UIButton* btn : {coinFlyBoxBtn, gemFlyBoxBtn})
    {
        if (btn == nullptr) continue;
        flyBtns.push_back(btn);
        // The handler captures this, so the view object must stay at the same address while
        // m_FlyClicks holds the connection.
        m_FlyClicks.push_back(
            btn->OnClickNotify.Connect([this](UIButton* pressed) { OnFlyBoxBtnClick(pressed); }));
    }
    MainTaskBtn = At<UIButton>(root, MainTaskBtnPath);
    const engine::GameObject* mainTask = MainTaskBtn != nullptr ? MainTaskBtn->GetGameObject() : nullptr;
    mainTaskNameTxt = At<MyText>(mainTask, "NameTxt");
    mainTaskDesTxt = At<MyText>(mainTask, "DesTxt");
    mainTaskRewardCountTxt = At<MyText>(mainTask, "RewardCountTxt");
    mainTaskRewardIcon = At<engine::Image>(mainTask, "RewardIcon");
    mainTaskFinishEF = mainTask != nullptr ? mainTask->Find("renwuwancheng") : nullptr;
}

// Ends the press relays only; the part pointers keep their values until the next Init.
void HubSideButtonsView::Dispose()
{
    m_FlyClicks.clear();
}

void HubSideButtonsView::ShowBtn(UIButton* btn, bool show)
{
    if (btn == nullptr) return;
    engine::GameObject* object = btn->GetGameObject();
    if (object->ActiveSelf() != show) object->SetActive(show);
}

void HubSideButtonsView::RefreshBlessIcon(bool show,
                                          const std::vector<std::unique_ptr<BlessingInfo>>& blessings)
{
    ShowBtn(BlessBtn, show);
    // Icons and blessings are matched by index, so with unequal counts the greys stay as they are,
    // while the button's visibility has already been set.
    if (!show || blessings.size() != blessChildGrayComps.size()) return;
    const bool anyInEffect =
        std::any_of(blessings.begin(), blessings.end(), [](const auto& info) { return info->Effctting; });
    if (!anyInEffect)
    {
        // With nothing in effect only the button's own grey is set, and the children's are not
        // touched.
        SetGray(blessBtnGrayComp, true);
        return;
    }
    // At least one blessing is in effect, so the button itself is not grey and its children tell
    // which: with the first of three in effect, children 1 and 2 turn grey.
    SetGray(blessBtnGrayComp, false);
    for (std::size_t k = 0; k < blessings.size(); ++k)
        SetGray(blessChildGrayComps[k], !blessings[k]->Effctting);
}

void HubSideButtonsView::RefreshMonthlyBtn(bool show, bool effecting)
{
    ShowBtn(MonthlyBtn, show);
    SetGray(monthlyBtnGrayComp, !effecting);
}

void HubSideButtonsView::RefreshFlyBoxs(const std::vector<std::unique_ptr<FlyWelfareInfo>>* chests)
{
    // Two chests against a single found button also count as a mismatch, and that button is hidden
    // rather than paired with a chest by guesswork.
    if (chests == nullptr || chests->empty() || chests->size() != flyBtns.size())
    {
        for (UIButton* btn : flyBtns)
            ShowBtn(btn, false);
        return;
    }
    for (std::size_t k = 0; k < flyBtns.size(); ++k)
    {
        const FlyWelfareInfo& chest = *(*chests)[k];
        // The ID is how a press finds its chest later. A chest without a table row gets 0, which
        // OnFlyBoxBtnClick ignores.
        flyBtns[k]->ID = chest.Table != nullptr ? chest.Table->Id : 0;
        ShowBtn(flyBtns[k], chest.IsShow);
    }
}

void HubSideButtonsView::OnFlyBoxBtnClick(UIButton* btn)
{
    if (btn == nullptr || btn->ID == 0) return;
    OnFlyBoxClickEvent.Invoke(btn->ID);
}

void HubSideButtonsView::RefreshMainTask(const MainTaskInfo& info)
{
    // Touches the effect only when its state differs, so repeated refreshes of a finished task do
    // not activate it again.
    if (mainTaskFinishEF != nullptr && mainTaskFinishEF->ActiveSelf() != info.Finish())
        mainTaskFinishEF->SetActive(info.Finish());
    if (mainTaskDesTxt != nullptr) mainTaskDesTxt->SetText(WithLineBreaks(info.Des));
    if (mainTaskNameTxt != nullptr)
    {
        const std::string taskName = info.Table != nullptr ? info.Table->TaskName : "";
        // A finished task shows a fixed text without its name; an unfinished one shows the
        // localized prefix followed by the table's task name, or the prefix alone without a table
        // row.
        mainTaskNameTxt->SetText(
            info.Finish() ? LocalizationExtensions::GetLocalizedString(MainTaskFinishedTextId)
                          : LocalizationExtensions::GetLocalizedString(MainTaskNameTextId) + taskName);
    }
    if (mainTaskRewardCountTxt != nullptr) mainTaskRewardCountTxt->SetText(info.RewardNum);
    if (mainTaskRewardIcon != nullptr)
        if (const UIViewBase* view = m_View.Get())
            if (auto sprite = view->GetSprite(info.RewardIconId, GameEnum::AtlasType::Icon))
                mainTaskRewardIcon->SetSprite(std::move(sprite));
}

// Drops the z of the icon's world position.
engine::Vector2 HubSideButtonsView::MainTaskReWardPos() const
{
    if (mainTaskRewardIcon == nullptr) return {};
    const engine::Vector3 position = mainTaskRewardIcon->GetTransform()->Position();
    return {position.x, position.y};
}
