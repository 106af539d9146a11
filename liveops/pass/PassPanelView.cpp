/*
 * Draws the battle pass screen from values handed in and passes clicks on as signals; it holds
 * widgets but no pass state. Register binds parts named in the template, Init finds the others by
 * path and collects the reward cells, and CreateTaskPrefabs makes the task rows that
 * RefreshDayAndWeekTaskInfos fills, so they run in that order. A reward cell is known by its place
 * in its list, where place 0 stands for level 2. A task row is known by its object name, the task
 * id, which lookups and clicks both depend on. Missing template parts are mostly skipped, leaving
 * the rest of the screen working.
 */
#include "liveops/pass/PassPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/ToolsTime.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIAssetLookup.h"
#include "liveops/pass/NetRewardInfo.h"
#include "liveops/pass/PassFreeItem.h"
#include "liveops/pass/PassLocalExpInfo.h"
#include "liveops/pass/PassMgr.h"
#include "liveops/pass/PassVipItem.h"
#include "liveops/passtask/PassLocalTaskInfo.h"
#include "liveops/passtask/PassTaskMgr.h"
#include "player/RewardInfo.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <algorithm>

namespace
{

constexpr std::int32_t BoughtTextId = 10955;
constexpr std::int32_t PriceTextId = 10954;
constexpr std::int32_t DailyTitleTextId = 10332;
constexpr std::int32_t WeeklyTitleTextId = 10333;
constexpr float FullExp = PassFreeItem::FullExp;
// Cells fill their lock states only from this many reward entries on.
constexpr std::size_t StateEntries = 15;
const engine::Color Grey(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f);
// The same grey as above but with alpha 155/255, about 0.61, so what lies behind the button shows
// through.
const engine::Color BoughtGrey(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 155.0f / 255.0f);
// Black at alpha 120/255, about 0.47: it darkens a task row while leaving it readable.
const engine::Color Cover(0.0f, 0.0f, 0.0f, 120.0f / 255.0f);
// Invisible, yet the mask object stays active, so a finished row can look uncovered and still take
// the click.
const engine::Color NoCover(0.0f, 0.0f, 0.0f, 0.0f);

// Null when the template does not name the sprite; ShowPage then leaves the tab's picture alone.
// With a spriteAtlas setting the name is looked up inside that atlas, otherwise as a sprite of its
// own.
std::shared_ptr<engine::Sprite> SpriteSetting(const engine::TemplateSettings& s, const char* member)
{
    if (!s.Has(member)) return nullptr;
    const std::string name = s.GetString(member);
    return s.Has("spriteAtlas")
               ? engine::UIAssetLookup::LoadAtlasSprite(s.GetString("spriteAtlas"), name, s.Where(member))
               : engine::UIAssetLookup::LoadSprite(name, s.Where(member));
}

// Null for a missing root, part or component alike, so callers need a single test and a template
// without the part does no harm.
template <class T> T* At(const engine::GameObject* root, std::string_view path)
{
    if (root == nullptr) return nullptr;
    const engine::GameObject* part = root->Find(path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

void Activate(engine::GameObject* root, std::string_view path, bool active)
{
    if (root == nullptr) return;
    if (engine::GameObject* part = root->Find(path)) part->SetActive(active);
}

void SetText(engine::GameObject* root, std::string_view path, const std::string& text)
{
    if (MyText* part = At<MyText>(root, path)) part->SetText(text);
}

// Finished share for the slider: 3 of 5 gives 0.6, and 7 of 5 is held at 1. The test for a total
// of 0 or less comes first, as it would otherwise be a division by zero or a negative share.
float Ratio(const PassLocalTaskInfo& task)
{
    if (task.TotalCount <= 0) return 0.0f;
    return std::clamp(static_cast<float>(task.curTaskCount) / static_cast<float>(task.TotalCount), 0.0f,
                      1.0f);
}

// A row's dot: the manager lights it for a finished task that can be collected.
bool Collectable(const PassLocalTaskInfo& task, bool vipBought)
{
    // A finished weekly task stays dark until the paid track is bought, in step with FillTaskRow,
    // which keeps its mask from being clicked.
    return task.isFinish && !task.isCollect && (!task.IsWeekly() || vipBought);
}

} // namespace

// The quoted names are keys in the template and must match it letter by letter. Parts that are not
// bound here are looked up by path in Init.
void PassPanelView::Register()
{
    engine::ComponentRegistry::Register<PassPanelView>(
        "PassPanelView",
        [](PassPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            refs.BindComponent<UIButton>(s, "closeBtn", [&view](UIButton* c) { view.closeBtn = c; });
            refs.BindComponent<MyText>(s, "lvText", [&view](MyText* c) { view.lvText = c; });
            refs.BindComponent<MyText>(s, "expText", [&view](MyText* c) { view.expText = c; });
            refs.BindComponent<ChildImage>(s, "progress", [&view](ChildImage* c) { view.progress = c; });
            refs.BindObject(s, "taskPage", [&view](engine::GameObject* o) { view.taskPage = o; });
            refs.BindObject(s, "rewardPage", [&view](engine::GameObject* o) { view.rewardPage = o; });
            refs.BindComponent<UIButton>(s, "taskBtn", [&view](UIButton* c) { view.taskBtn = c; });
            refs.BindComponent<UIButton>(s, "rewardBtn", [&view](UIButton* c) { view.rewardBtn = c; });
            refs.BindComponent<UIButton>(s, "openBuyBtn", [&view](UIButton* c) { view.openBuyBtn = c; });
            refs.BindComponent<UIButton>(s, "closeBuyBtn", [&view](UIButton* c) { view.closeBuyBtn = c; });
            refs.BindComponent<UIButton>(s, "buyBtn", [&view](UIButton* c) { view.buyBtn = c; });
            refs.BindComponent<UIButton>(s, "takeBoxButton",
                                         [&view](UIButton* c) { view.takeBoxButton = c; });
            refs.BindObject(s, "boxItem", [&view](engine::GameObject* o) { view.boxItem = o; });
            // The row that CreateTaskPrefabs copies for each task; without it no task rows are
            // made.
            view.dayItem = TemplateCopy::FromReference(s, "dayItem");
            view.openSprite = SpriteSetting(s, "openSprite");
            view.closeSprite = SpriteSetting(s, "closeSprite");
        });
}

// Relies on buyBtn and rewardPage being bound already, as the buy text and the reward content are
// found through them.
void PassPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/TestLVUP", testBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/PassDailyTaskScrollView/Viewport/Content",
                                      contentTaskParent);
    GameHelper::GetILRComponentAtPath(root, "Panel/BottomBg/PassesTips/DescTxt", passButtonDescTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Time/TimeText", VipPassTimeText);
    GameHelper::GetILRComponentAtPath(root, "Panel/FloatItemCtlCoin", expItemsCtrl);
    expItemsStartPos = root->Find("Panel/ExpSlider/TopProgress/Star");
    if (buyBtn != nullptr)
    {
        // The first text below the buy button is taken as its label, so a text put in front of it
        // in the template would receive the price instead.
        const auto texts = GameHelper::GetILRComponentsInChildren<MyText>(buyBtn->GetTransform(), true);
        BuyText = texts.empty() ? nullptr : texts.front();
    }
    if (const engine::Transform* content = PageContent(rewardPage))
        m_RewardContentObj = content->GetGameObject();
    // A cell's place in these lists becomes its reward index, so the search has to yield the cells
    // in level order.
    freeItems = GameHelper::GetILRComponentsInChildren<PassFreeItem>(root, false);
    vipItems = GameHelper::GetILRComponentsInChildren<PassVipItem>(root, false);
    // Stops a second Init from passing each click on twice. The task rows keep their click
    // connections in the same list, so CreateTaskPrefabs has to run after this, or its rows would
    // go deaf.
    m_Clicks.clear();
    for (PassFreeItem* item : freeItems)
        m_Clicks.push_back(
            item->OnClick.Connect([this](PassFreeItem* cell) { OnFreeItemButtonFinished.Invoke(cell); }));
    for (PassVipItem* item : vipItems)
        m_Clicks.push_back(
            item->OnClick.Connect([this](PassVipItem* cell) { OnVipItemButtonFinished.Invoke(cell); }));
}

// The page has no binding of its own: it is taken to be the buy button's direct parent. Putting
// another object between them would make ShowBuyPage switch that one.
engine::GameObject* PassPanelView::BuyPage() const
{
    if (buyBtn == nullptr) return nullptr;
    engine::Transform* parent = buyBtn->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// Goes page, first child, first child again, which is the scroll view, viewport and content
// nesting. Null when a step is missing.
engine::Transform* PassPanelView::PageContent(const engine::GameObject* page)
{
    if (page == nullptr || page->GetTransform()->ChildCount() == 0) return nullptr;
    const engine::Transform* first = page->GetTransform()->GetChild(0);
    return first->ChildCount() > 0 ? first->GetChild(0) : nullptr;
}

// Child 0 gets no label; children 1 to 30 get their own position as text. A shorter content just
// ends the loop early.
void PassPanelView::SetLevelLabels()
{
    if (m_RewardContentObj == nullptr) return;
    const engine::Transform* content = m_RewardContentObj->GetTransform();
    for (std::size_t n = 1; n <= 30 && n < content->ChildCount(); ++n)
        SetText(content->GetChild(n)->GetGameObject(), "Mark/LV", std::to_string(n));
}

// Both pages are moved, including the hidden one, so switching tabs later also starts at the top.
// Only y is reset; x keeps its value.
void PassPanelView::ScrollTop()
{
    for (const engine::GameObject* page : {taskPage, rewardPage})
    {
        engine::Transform* content = PageContent(page);
        engine::RectTransform* rect =
            content != nullptr ? content->GetGameObject()->GetRectTransform() : nullptr;
        if (rect == nullptr) continue;
        // A scroll still gliding would carry the content off the top again.
        if (auto* scroll = page->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
        rect->SetAnchoredPosition(engine::Vector2(rect->AnchoredPosition().x, 0.0f));
    }
}

// One page on, the other off, with openSprite on the tab of the visible page. A tab without a
// sprite keeps its picture.
void PassPanelView::ShowPage(bool rewards)
{
    if (taskPage != nullptr) taskPage->SetActive(!rewards);
    if (rewardPage != nullptr) rewardPage->SetActive(rewards);
    const auto look = [](UIButton* tab, const std::shared_ptr<engine::Sprite>& sprite)
    {
        if (tab == nullptr || !sprite) return;
        if (auto* image = tab->GetGameObject()->GetComponent<engine::Image>()) image->SetSprite(sprite);
    };
    look(rewardBtn, rewards ? openSprite : closeSprite);
    look(taskBtn, rewards ? closeSprite : openSprite);
}

// The word "MAX" is also a marker: SetExp compares the text with it to decide about the bar, so
// the two must change together.
void PassPanelView::SetLv(std::int32_t level)
{
    if (lvText == nullptr) return;
    if (level >= PassLocalExpInfo::totalLV)
    {
        lvText->SetText("MAX");
        if (progress != nullptr) progress->SetfillAmount(0.0f);
        // Fills the cell before the last one. With 31 levels the index is 28 out of 0 to 29.
        SetFreeSlider(PassLocalExpInfo::totalLV - 3, FullExp);
        return;
    }
    lvText->SetText(std::to_string(level));
}

// TopLevelExp is a marker, not an amount: it shows a full level's experience as text. Other values
// are shown as they are, with the bar at their share of FullExp.
void PassPanelView::SetExp(std::int32_t exp)
{
    if (expText == nullptr) return;
    if (exp == PassLocalExpInfo::TopLevelExp)
    {
        expText->SetText(GameHelper::ToString(FullExp));
        if (progress != nullptr) progress->SetfillAmount(1.0f);
    }
    else
    {
        if (progress != nullptr) progress->SetfillAmount(static_cast<float>(exp) / FullExp);
        expText->SetText(std::to_string(exp));
    }
    // Comes last so that it overrides both branches: at the top level the bar is empty even though
    // the text shows a full level. It reads the level text, so SetLv must have run for the current
    // level first.
    if (lvText != nullptr && lvText->Text() == "MAX" && progress != nullptr) progress->SetfillAmount(0.0f);
}

// Out-of-range cells are ignored, so callers can pass level - 2 unchecked; level 1 gives -1 and
// has no effect.
void PassPanelView::SetFreeSlider(int index, float exp)
{
    if (index < 0 || index >= static_cast<int>(freeItems.size())) return;
    freeItems[static_cast<std::size_t>(index)]->SetSlider(exp);
}

// At level 5 with 40 experience, cells 0 to 2 become full, cell 3 shows 40 and cells from 4 on
// keep their bars. It therefore cannot take a level back; SetFreeData does that.
void PassPanelView::RefreshExp(std::int32_t curExp, std::int32_t level)
{
    for (int i = 0; i < static_cast<int>(freeItems.size()); ++i)
    {
        if (i < level - 2)
            SetFreeSlider(i, FullExp);
        else if (i == level - 2)
            SetFreeSlider(i, static_cast<float>(curExp));
    }
}

// Draws one free cell and its dot from the entry. The dot is lit for a reward that is open and not
// yet taken, and its key is set before the refresh so that it does not refresh under an older one.
void PassPanelView::ShowFreeState(int index, const NetRewardInfo& entry)
{
    if (index < 0 || index >= static_cast<int>(freeItems.size())) return;
    PassFreeItem* cell = freeItems[static_cast<std::size_t>(index)];
    // A taken reward passes true as the first argument even though it is no longer locked. The
    // paid cells below pass their lock flag alone, so the two calls are not interchangeable.
    cell->Unlock(entry.isFreeLock || entry.isFreeTaken, entry.isFreeTaken);
    if (cell->hongdian != nullptr)
    {
        cell->hongdian->RedKey = PassMgr::FreeRedPointKey(index);
        cell->hongdian->Refresh(!entry.isFreeLock && !entry.isFreeTaken);
    }
}

// The paid counterpart, with its own key and flags. An index without a cell is ignored, which lets
// PassPanel loop up to level - 2 without knowing the number of cells.
void PassPanelView::ShowVipState(int index, const NetRewardInfo& entry)
{
    if (index < 0 || index >= static_cast<int>(vipItems.size())) return;
    PassVipItem* cell = vipItems[static_cast<std::size_t>(index)];
    cell->Unlock(entry.isVipLock, entry.isVipTaken);
    if (cell->hongdian != nullptr)
    {
        cell->hongdian->RedKey = PassMgr::VipRedPointKey(index);
        cell->hongdian->Refresh(!entry.isVipLock && !entry.isVipTaken);
    }
}

// Draws the free track in full. If the list and the cells differ in number nothing is drawn, since
// rewards could otherwise land on the wrong levels.
void PassPanelView::SetFreeData(const std::vector<RewardInfo>& infos,
                                const std::vector<NetRewardInfo>& entries, std::int32_t curExp,
                                std::int32_t level)
{
    if (infos.size() != freeItems.size()) return;
    for (std::size_t i = 0; i < freeItems.size(); ++i)
    {
        PassFreeItem* cell = freeItems[i];
        const RewardInfo& line = infos[i];
        const int index = static_cast<int>(i);
        // These three values are what PassPanel reads back from a clicked cell to take, track or
        // describe its reward.
        cell->index = index;
        cell->rewardId = line.RewardId;
        cell->rewardCount = line.Count;
        // Emptied first, so cells beyond the current level lose the bars of an earlier season. At
        // level 5 cells 0 to 2 then become full and cell 3 gets curExp.
        cell->SetSlider(0.0f);
        if (index < level - 2) cell->SetSlider(FullExp);
        if (index == level - 2) cell->SetSlider(static_cast<float>(curExp));
        cell->SetData(GetSprite(line.Icon, GameEnum::AtlasType::Icon),
                      "x" + GameHelper::ToString(line.Count));
        // Each cell shows only an entry it has.
        if (entries.size() >= StateEntries && i < entries.size()) ShowFreeState(index, entries[i]);
    }
}

// Works like the free track but has no bars to set. The entry's own lock and taken state is
// applied after SetData, so a reward taken earlier is shown as taken whatever vipState says.
void PassPanelView::SetVipData(const std::vector<RewardInfo>& infos,
                               const std::vector<NetRewardInfo>& entries, std::int32_t vipState)
{
    if (infos.size() != vipItems.size()) return;
    for (std::size_t i = 0; i < vipItems.size(); ++i)
    {
        PassVipItem* cell = vipItems[i];
        const RewardInfo& line = infos[i];
        cell->index = static_cast<int>(i);
        cell->rewardId = line.RewardId;
        cell->rewardCount = line.Count;
        cell->SetData(GetSprite(line.Icon, GameEnum::AtlasType::Icon), "x" + GameHelper::ToString(line.Count),
                      vipState);
        if (entries.size() >= StateEntries && i < entries.size())
            ShowVipState(static_cast<int>(i), entries[i]);
    }
}

// With no box held the button is grey and cannot be pressed; from one box on it is white and
// active. The bar shows exp as a share of FullExp, so half a level's experience fills half of it.
void PassPanelView::SetCircleRewardData(std::int32_t exp, std::int32_t boxes)
{
    if (takeBoxButton != nullptr)
    {
        takeBoxButton->SetInteractable(boxes > 0);
        if (auto* image = takeBoxButton->GetGameObject()->GetComponent<engine::Image>())
            image->SetColor(boxes > 0 ? engine::Color::White() : Grey);
    }
    SetText(boxItem, "TopProgress/Finish/Canculate",
            "(" + std::to_string(boxes) + "/" + std::to_string(PassLocalExpInfo::circleTotalLv) + ")");
    if (ChildImage* bar = At<ChildImage>(boxItem, "TopProgress/Progress"))
        bar->SetfillAmount(static_cast<float>(exp) / FullExp);
}

// Sets both states completely, so it can be called again whenever the purchase state changes.
// Bought puts the same text on the description and the button; otherwise the button shows the bare
// price and the description puts a localized text before it.
void PassPanelView::InitBuyPage(bool bought, const std::string& priceText)
{
    engine::Image* image =
        buyBtn != nullptr ? buyBtn->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (bought)
    {
        const std::string text = LocalizationExtensions::GetLocalizedString(BoughtTextId);
        if (passButtonDescTxt != nullptr) passButtonDescTxt->SetText(text);
        if (BuyText != nullptr) BuyText->SetText(text);
        // A tint only: the button is not disabled here and its clicks still reach PassPanel.
        if (image != nullptr) image->SetColor(BoughtGrey);
        return;
    }
    if (passButtonDescTxt != nullptr)
        passButtonDescTxt->SetText(LocalizationExtensions::GetLocalizedString(PriceTextId) + priceText);
    if (BuyText != nullptr) BuyText->SetText(priceText);
    // A new season sells the track again: the bought tint goes.
    if (image != nullptr) image->SetColor(engine::Color::White());
}

void PassPanelView::SetSeasonTime(std::int32_t seconds)
{
    if (VipPassTimeText != nullptr) VipPassTimeText->SetText(Tools::GetTimeDayHour(seconds));
}

// Tops the rows up to count and never removes any: with 5 rows, a count of 7 adds two and a count
// of 3 adds none. Repeated calls therefore make no duplicates.
void PassPanelView::CreateTaskPrefabs(int count)
{
    if (!dayItem.IsSet() || contentTaskParent == nullptr) return;
    while (static_cast<int>(taskRows.size()) < count)
    {
        engine::GameObject* row = dayItem.Instantiate(contentTaskParent->GetGameObject());
        // Leaving here matters, because the row count would not grow and the loop would never end.
        if (row == nullptr) return;
        row->SetActive(true);
        taskRows.push_back(row);
        if (UIButton* mask = At<UIButton>(row, RowMask))
            m_Clicks.push_back(mask->OnClickNotify.Connect(
                [this](UIButton* button)
                {
                    // The name is read at the moment of the click, not when connecting, so a
                    // reused row reports the task it shows now. The mask must stay a direct child
                    // of the row for this to work.
                    const engine::Transform* owner = button->GetTransform()->Parent();
                    if (owner != nullptr) ClickTask.Invoke(owner->GetGameObject()->Name());
                }));
    }
}

// Sets every state from scratch and then applies the cases in order, later ones overriding earlier
// ones. A finished daily task ends up uncovered, clickable and with TakeingForeEffect; a finished
// weekly one without the paid track ends up dark, not clickable and with VipEffect and
// TakeingBackEffect.
void PassPanelView::FillTaskRow(engine::GameObject* row, const PassLocalTaskInfo& task, bool vipBought)
{
    // This name is how TaskRow, RefreshContent and the click handler find the task, so it must
    // remain the bare decimal id.
    row->SetName(std::to_string(task.taskId));
    // Set without notifying, so a redraw is not taken for the player moving the slider.
    if (auto* slider = At<engine::Slider>(row, "Slider")) slider->SetValueWithoutNotify(Ratio(task));
    const bool weekly = task.IsWeekly();
    const engine::Transform* trans = row->GetTransform();
    if (trans->ChildCount() > 1)
    {
        // Child 0 belongs to daily tasks and child 1 to weekly ones. They are reached by position,
        // so their order in the template matters.
        trans->GetChild(0)->GetGameObject()->SetActive(!weekly);
        trans->GetChild(1)->GetGameObject()->SetActive(weekly);
    }
    SetText(row, "Title",
            LocalizationExtensions::GetLocalizedString(weekly ? WeeklyTitleTextId : DailyTitleTextId));
    if (trans->ChildCount() > static_cast<std::size_t>(RowTimeChild))
        trans->GetChild(RowTimeChild)->GetGameObject()->SetName(weekly ? RowWeekTime : RowTime);
    SetText(row, "Description", task.Description);
    SetText(row, "RewardBg/Reward/Num", "x" + std::to_string(task.rewardNum));

    engine::GameObject* maskObj = row->Find(RowMask);
    auto* maskImage = maskObj != nullptr ? maskObj->GetComponent<engine::Image>() : nullptr;
    auto* maskBtn = maskObj != nullptr ? maskObj->GetComponent<UIButton>() : nullptr;
    // A reused row starts from nothing, so nothing of the task it showed before stays.
    if (maskObj != nullptr) maskObj->SetActive(task.isLock || task.isCollect || task.isFinish);
    if (maskImage != nullptr) maskImage->SetColor(NoCover);
    if (maskBtn != nullptr) maskBtn->SetInteractable(false);
    for (const char* effect : {"TakeingBackEffect", "VipEffect", "TakedEffect", "TakeingForeEffect"})
        Activate(row, effect, false);
    const bool paidLocked = weekly && !vipBought;
    if (paidLocked)
    {
        if (maskImage != nullptr) maskImage->SetColor(Cover);
        Activate(row, "VipEffect", true);
    }
    // Tested before isFinish, so a collected task shows as taken and is not offered for collecting
    // again.
    if (task.isCollect)
    {
        if (maskImage != nullptr) maskImage->SetColor(Cover);
        Activate(row, "TakedEffect", true);
    }
    else if (task.isFinish)
    {
        // The one place where a row becomes clickable: finished, not collected, and either daily
        // or covered by the paid track.
        if (maskBtn != nullptr) maskBtn->SetInteractable(!paidLocked);
        if (paidLocked)
        {
            Activate(row, "TakeingBackEffect", true);
            Activate(row, "VipEffect", true);
            if (maskImage != nullptr) maskImage->SetColor(Cover);
        }
        else
        {
            if (maskImage != nullptr) maskImage->SetColor(NoCover);
            Activate(row, "TakeingForeEffect", true);
        }
    }
    if (auto* dot = At<RedPointItem>(row, "RewardBg/Reward/hongdian"))
    {
        dot->RedKey = PassTaskMgr::RedPointKey(task.taskId);
        dot->Refresh(Collectable(task, vipBought));
    }
}

// Tasks are matched to rows by position, so a row can show another task after each call. With 7
// rows and 5 tasks the last two are hidden; tasks beyond the last row are not shown.
void PassPanelView::RefreshDayAndWeekTaskInfos(const std::vector<std::shared_ptr<PassLocalTaskInfo>>& tasks,
                                               bool vipBought)
{
    for (std::size_t i = 0; i < taskRows.size(); ++i)
    {
        engine::GameObject* row = taskRows[i];
        // Rows beyond the list show nothing rather than a task that is gone.
        const bool used = i < tasks.size() && tasks[i] != nullptr;
        row->SetActive(used);
        if (!used)
        {
            // Clearing the name keeps a lookup by task id from finding a hidden row that showed
            // that task before.
            row->SetName("");
            continue;
        }
        FillTaskRow(row, *tasks[i], vipBought);
    }
    // Raised after the whole list is filled, so listeners find the rows complete, and also when no
    // row is in use.
    ViewItemsInitFinishEvent.Invoke();
}

// Null when no row shows the task. The row can be given to another task at the next refill, so the
// result should not be kept.
engine::GameObject* PassPanelView::TaskRow(std::int32_t taskId) const
{
    if (contentTaskParent == nullptr) return nullptr;
    return contentTaskParent->GetGameObject()->Find(std::to_string(taskId));
}

// The light update for a task's progress: the dot's key, description and slider. Mask, effects and
// the dot's lit state stay as they were; a task that becomes finished or collected needs
// RefreshDayAndWeekTaskInfos.
void PassPanelView::RefreshContent(const PassLocalTaskInfo& task)
{
    // Spells out the same path Init uses for contentTaskParent, so the two have to change
    // together.
    engine::GameObject* row = GetGameObject()->Find("Panel/PassDailyTaskScrollView/Viewport/Content/" +
                                                    std::to_string(task.taskId));
    if (row == nullptr) return;
    if (auto* dot = At<RedPointItem>(row, "RewardBg/Reward/hongdian"))
        dot->RedKey = PassTaskMgr::RedPointKey(task.taskId);
    SetText(row, "Description", task.Description);
    if (auto* slider = At<engine::Slider>(row, "Slider")) slider->SetValueWithoutNotify(Ratio(task));
}

// Each visible row gets the daily or the weekly countdown according to the name FillTaskRow gave
// its time object, each with its own format.
void PassPanelView::SetTaskTimes(std::int32_t daySeconds, std::int32_t weekSeconds)
{
    for (engine::GameObject* row : taskRows)
    {
        // A row that is hidden, itself or through a parent, is passed over and keeps its old text
        // until a later call finds it visible.
        if (!row->ActiveInHierarchy() ||
            row->GetTransform()->ChildCount() <= static_cast<std::size_t>(RowTimeChild))
            continue;
        engine::GameObject* time = row->GetTransform()->GetChild(RowTimeChild)->GetGameObject();
        MyText* text = time->GetComponent<MyText>();
        if (text == nullptr || !time->ActiveInHierarchy()) continue;
        if (time->Name() == RowTime)
            text->SetText(Tools::GetTimeHour(daySeconds));
        else if (time->Name() == RowWeekTime)
            text->SetText(Tools::GetTimeDayHour(weekSeconds));
    }
}

// The click connections go first so that no cell or row calls into signals being cleared. The
// lists hold plain pointers, so clearing them destroys no objects. The base comes last.
void PassPanelView::Dispose()
{
    m_Clicks.clear();
    taskRows.clear();
    freeItems.clear();
    vipItems.clear();
    m_RewardContentObj = nullptr;
    OnFreeItemButtonFinished.Clear();
    OnVipItemButtonFinished.Clear();
    ViewItemsInitFinishEvent.Clear();
    ClickTask.Clear();
    UIViewBase::Dispose();
}
