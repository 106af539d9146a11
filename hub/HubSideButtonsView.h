#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
} // namespace engine

class BlessingInfo;
class FlyWelfareInfo;
class GrayComp;
class MainTaskInfo;
class MyText;
class UIButton;
class UIViewBase;

// The hub's side feature buttons, the two flying-chest buttons and the main-task bar: the
// parts found under the hub's view and how they show their features' states.
class HubSideButtonsView
{
public:
    static constexpr const char* DailyTaskBtnPath = "Panel/RightTop/VerticalContent/DailyTaskBtn";
    static constexpr const char* SignBtnPath = "Panel/RightTop/VerticalContent/SignBtn";
    static constexpr const char* MagicBookBtnPath = "Panel/RightTop/VerticalContent/MagicBookBtn";
    static constexpr const char* BlessBtnPath = "Panel/Top/LeftTop/BlessBtn";
    static constexpr const char* PlacementBtnPath = "Panel/Top/LeftTop/VerticalContent/PlacementBtn";
    static constexpr const char* TurnTableBtnPath = "Panel/Top/LeftTop/VerticalContent/TurnTableBtn";
    static constexpr const char* MainBookBtnPath = "Panel/Top/LeftTop/VerticalContent/MainBookBtn";
    static constexpr const char* PassBtnPath = "Panel/Top/LeftTop/VerticalContent/PassBtn";
    static constexpr const char* MonthlyBtnPath = "Panel/Top/LeftTop/MonthlyBtn";
    static constexpr const char* CoinFlyBoxBtnPath = "Panel/Top/LeftTop/FlyBox/CoinFlyBoxBtn";
    static constexpr const char* GemFlyBoxBtnPath = "Panel/Top/LeftTop/FlyBox/GemFlyBoxBtn";
    static constexpr const char* MainTaskBtnPath = "Panel/RightTop/MainTask";

    // Looks up the parts under the view and relays the chest buttons' presses.
    void Init(UIViewBase& view);
    void Dispose();

    // Shows or hides a button's object, touching it only when its state differs.
    static void ShowBtn(UIButton* btn, bool show);

    // The blessing button: shown when show; grey as a whole when no blessing is in effect,
    // else each child icon grey while its blessing is not.
    void RefreshBlessIcon(bool show, const std::vector<std::unique_ptr<BlessingInfo>>& blessings);
    // The monthly-card button: shown when show, grey while the card is not in effect.
    void RefreshMonthlyBtn(bool show, bool effecting);
    // The chest buttons: button k shows chest k while it is up; all hidden when the chests do
    // not match the buttons one to one (none given: the feature is locked).
    void RefreshFlyBoxs(const std::vector<std::unique_ptr<FlyWelfareInfo>>* chests);
    void RefreshMainTask(const MainTaskInfo& info);
    // The world position of the main task's reward icon (zero without it).
    engine::Vector2 MainTaskReWardPos() const;

    // A chest button with a chest was pressed: the chest's table id.
    engine::Signal<HubSideButtonsView, int> OnFlyBoxClickEvent;

    UIButton* DailyTaskBtn = nullptr;
    UIButton* SignBtn = nullptr;
    UIButton* MagicBookBtn = nullptr;
    UIButton* BlessBtn = nullptr;
    GrayComp* blessBtnGrayComp = nullptr;
    // One per child of the blessing button, in child order; nullptr for a child without one.
    std::vector<GrayComp*> blessChildGrayComps;
    UIButton* PlacementBtn = nullptr;
    UIButton* TurnTableBtn = nullptr;
    UIButton* MainBookBtn = nullptr;
    UIButton* PassBtn = nullptr;
    UIButton* MonthlyBtn = nullptr;
    GrayComp* monthlyBtnGrayComp = nullptr;
    UIButton* coinFlyBoxBtn = nullptr;
    UIButton* gemFlyBoxBtn = nullptr;
    std::vector<UIButton*> flyBtns;
    UIButton* MainTaskBtn = nullptr;
    MyText* mainTaskNameTxt = nullptr;
    MyText* mainTaskDesTxt = nullptr;
    MyText* mainTaskRewardCountTxt = nullptr;
    engine::Image* mainTaskRewardIcon = nullptr;
    engine::GameObject* mainTaskFinishEF = nullptr;

private:
    void OnFlyBoxBtnClick(UIButton* btn);

    engine::Handle<UIViewBase> m_View;
    std::vector<engine::Connection> m_FlyClicks;
};
