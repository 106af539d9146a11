#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class ChildImage;
class DiaryRewardInfo;
class DiaryTaskInfo;
class MagicBookItem;
class MyText;
class UIButton;

// The magic book screen's template: "Panel/BottomBg/Close", "Panel/Top/TopTime/RemainTime",
// the rows' parent "Panel/Task/TaskList/Viewport/Content", the bar "Panel/Top/TopSlider/Fg",
// milestone i at "Panel/Top/TopSlider/RewardList/<i>" with its count at ".../RewardTextList/<i>",
// day tab k at "Panel/DateBg/Day<k>" with its "DayMask". References: the row pattern
// ("taskItem"), the achieved count ("achieveCountTxt"), "AllAchieveBtn" and the lights
// ("lightPage": child i lights milestone i).
class MagicTaskPanelView : public UIViewBase
{
public:
    static constexpr int DayTabs = 7;
    // A milestone's first count is written on it from this amount on.
    static constexpr std::int32_t ShownCountFrom = 200;
    static constexpr float CountFontSize = 33.0f;

    UIButton* CloseBtn = nullptr;
    UIButton* AllAchieveBtn = nullptr;
    MyText* remainTimeTxt = nullptr;
    engine::Transform* taskParent = nullptr;
    TemplateCopy taskItem;
    MyText* achieveCountTxt = nullptr;
    ChildImage* expSlider = nullptr;
    engine::GameObject* lightPage = nullptr;
    std::vector<MagicBookItem*> taskItems;
    std::vector<UIButton*> rewardBtns;
    std::vector<UIButton*> dayBtns;
    std::vector<engine::GameObject*> dayMasks;
    // When the event ends (Unix seconds).
    std::int32_t nextMonthUnix = 0;

    // A row's take: (the row's world position, task id).
    engine::Signal<MagicTaskPanelView, engine::Vector3, std::int32_t> OnTakeBtnClickEvent;
    // A day tab, 1 to 7.
    engine::Signal<MagicTaskPanelView, std::int32_t> OnClickDayEvent;
    // A milestone button, by its place in the list (0-based).
    engine::Signal<MagicTaskPanelView, std::int32_t> OnClickRewardEvent;
    // The rows show a page.
    engine::Signal<MagicTaskPanelView> ViewItemsInitFinishEvent;

    void Init() override;
    void Dispose() override;

    // Binds one button per milestone, in list order, found at "RewardList/<i>" (i from 1).
    void CreateSliderReward(const std::vector<std::unique_ptr<DiaryRewardInfo>>& rewards);
    // count copies of the row pattern, reset; then the day tabs.
    void CreateTasks(int count);
    // Row i shows task i; rows beyond the page are hidden.
    void RefreshTaskInfos(const std::vector<DiaryTaskInfo*>& tasks);
    // The selected tab's mask alone is shown.
    void ShowDay(std::int32_t day);
    // Light i on from i + 1 ≤ achieved / 10 unless milestone i is taken.
    void RefreshLights(std::int32_t curAchieveTask,
                       const std::vector<std::unique_ptr<DiaryRewardInfo>>& rewards);
    // Days and hours left to nextMonthUnix; nothing left once the event has ended.
    void RefreshTime();

    // Seconds left to the end, never below 0.
    std::int32_t RemainSeconds() const;

    static void Register();

private:
    std::vector<engine::Connection> m_RewardClicks;
    std::vector<engine::Connection> m_DayClicks;
    std::vector<engine::Connection> m_RowClicks;
};
