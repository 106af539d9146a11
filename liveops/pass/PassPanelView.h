#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Sprite;
class Transform;
class VerticalLayoutGroup;
} // namespace engine

class ChildImage;
class MyText;
class NetRewardInfo;
class PassFreeItem;
class PassLocalTaskInfo;
class PassVipItem;
class RewardInfo;
class UIButton;
class UIFloatItemsCtl;

// The battle pass screen's template. Found by path: "Panel/TestLVUP", the task rows' parent
// "Panel/PassDailyTaskScrollView/Viewport/Content", the price line
// "Panel/BottomBg/PassesTips/DescTxt", the season countdown "Panel/Time/TimeText", the
// experience fly-up "Panel/FloatItemCtlCoin" and its target "Panel/ExpSlider/TopProgress/Star".
// The rest are template references (closeBtn, lvText, expText, dayItem, progress, the pages,
// their tabs and tab sprites, the buy buttons, takeBoxButton, boxItem). The reward cells are
// every active PassFreeItem / PassVipItem below the view; a cell's place is its reward index.
class PassPanelView : public UIViewBase
{
public:
    // Where a task row's parts stand.
    static constexpr const char* RowMask = "MaskImage";
    static constexpr const char* RowTime = "Time";
    static constexpr const char* RowWeekTime = "WeekTime";
    static constexpr int RowTimeChild = 3;

    UIButton* testBtn = nullptr;
    UIButton* closeBtn = nullptr;
    MyText* lvText = nullptr;
    engine::VerticalLayoutGroup* contentTaskParent = nullptr;
    MyText* passButtonDescTxt = nullptr;
    MyText* expText = nullptr;
    // The task row pattern (an inactive object of the template).
    TemplateCopy dayItem;
    ChildImage* progress = nullptr;
    engine::GameObject* taskPage = nullptr;
    engine::GameObject* rewardPage = nullptr;
    UIButton* taskBtn = nullptr;
    UIButton* rewardBtn = nullptr;
    std::shared_ptr<engine::Sprite> openSprite;
    std::shared_ptr<engine::Sprite> closeSprite;
    std::vector<PassFreeItem*> freeItems;
    std::vector<PassVipItem*> vipItems;
    UIButton* openBuyBtn = nullptr;
    UIButton* closeBuyBtn = nullptr;
    UIButton* buyBtn = nullptr;
    UIButton* takeBoxButton = nullptr;
    // The overflow box display: "TopProgress/Finish/Canculate", "TopProgress/Progress".
    engine::GameObject* boxItem = nullptr;
    MyText* BuyText = nullptr;
    MyText* VipPassTimeText = nullptr;
    UIFloatItemsCtl* expItemsCtrl = nullptr;
    engine::Transform* expItemsStartPos = nullptr;
    // The task rows made so far, in order.
    std::vector<engine::GameObject*> taskRows;

    engine::Signal<PassPanelView, PassFreeItem*> OnFreeItemButtonFinished;
    engine::Signal<PassPanelView, PassVipItem*> OnVipItemButtonFinished;
    // The task rows were filled.
    engine::Signal<PassPanelView> ViewItemsInitFinishEvent;
    // A task row's mask was clicked: the row's name.
    engine::Signal<PassPanelView, const std::string&> ClickTask;

    void Init() override;
    void Dispose() override;

    // The buy page: the parent of the buy button.
    engine::GameObject* BuyPage() const;
    // The scrolled content of a page: the first child of its first child.
    static engine::Transform* PageContent(const engine::GameObject* page);
    // The level labels of the reward rows: row n (children 1..30 of the reward content) reads n.
    void SetLevelLabels();
    // Both pages' contents back to the top, keeping their horizontal place.
    void ScrollTop();
    // The rewards page (true) or the tasks page, with the tabs' looks.
    void ShowPage(bool rewards);

    // "MAX" at the top level (the level bar empty, the bar of the last free cell full), else
    // the number.
    void SetLv(std::int32_t level);
    // The experience number and the level bar; the top-level marker shows a full bar.
    void SetExp(std::int32_t exp);
    // The free cells' bars: full below the level's cell, curExp on it.
    void RefreshExp(std::int32_t curExp, std::int32_t level);
    // The bar of one free cell (skipped out of range).
    void SetFreeSlider(int index, float exp);

    // The free (paid) cells from the display lines and each entry's own state; nothing unless
    // there is a line per cell.
    void SetFreeData(const std::vector<RewardInfo>& infos, const std::vector<NetRewardInfo>& entries,
                     std::int32_t curExp, std::int32_t level);
    void SetVipData(const std::vector<RewardInfo>& infos, const std::vector<NetRewardInfo>& entries,
                    std::int32_t vipState);
    // One cell's lock, token and dot from its entry (skipped out of range).
    void ShowFreeState(int index, const NetRewardInfo& entry);
    void ShowVipState(int index, const NetRewardInfo& entry);

    // The box button (usable, white, only with a box), "(boxes/50)" and the box bar.
    void SetCircleRewardData(std::int32_t exp, std::int32_t boxes);
    // Bought: both texts read text 10955 and the button is greyed; else the price.
    void InitBuyPage(bool bought, const std::string& priceText);
    // The season's time left.
    void SetSeasonTime(std::int32_t seconds);

    // Makes task rows up to count from the pattern, each mask raising ClickTask with its row's name.
    void CreateTaskPrefabs(int count);
    // One row per task in order; rows beyond the list are hidden.
    void RefreshDayAndWeekTaskInfos(const std::vector<std::shared_ptr<PassLocalTaskInfo>>& tasks,
                                    bool vipBought);
    // The row that shows the task: its dot key, description and bar.
    void RefreshContent(const PassLocalTaskInfo& task);
    // The row named after the task id, or nullptr.
    engine::GameObject* TaskRow(std::int32_t taskId) const;
    // The day's and the week's time left on the rows.
    void SetTaskTimes(std::int32_t daySeconds, std::int32_t weekSeconds);

    static void Register();

private:
    void FillTaskRow(engine::GameObject* row, const PassLocalTaskInfo& task, bool vipBought);

    std::vector<engine::Connection> m_Clicks;
    engine::GameObject* m_RewardContentObj = nullptr;
};
