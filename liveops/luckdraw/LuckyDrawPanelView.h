#pragma once

#include "engine/core/Action.h"
#include "engine/tween/TweenHandle.h"
#include "ui/panels/UIViewBase.h"

#include <string>
#include <vector>

namespace engine
{
class Image;
class Transform;
} // namespace engine

class LuckyDrawItem;
class MyText;
class RewardInfo;
class UIButton;

// The wheel screen's template: the close, spin and no-spin buttons, the wheel ("Panel/Bg"), the
// texts, and the segments (every active LuckyDrawItem below the view, in hierarchy order).
class LuckyDrawPanelView : public UIViewBase
{
public:
    static constexpr float TurnSeconds = 5.0f;
    // Whole turns the wheel makes before it stops: one plus ten.
    static constexpr float ExtraDegrees = 3960.0f;

    UIButton* CloseBtn = nullptr;
    UIButton* NoTurnBtn = nullptr;
    MyText* NextTurnTimeTxt = nullptr;
    engine::Image* Bg = nullptr;
    MyText* TodayRemainTurnCountTxt = nullptr;
    UIButton* AdBtn = nullptr;
    MyText* AdLabel = nullptr;
    engine::Image* AdIcon = nullptr;
    MyText* CanTurnLabel = nullptr;
    std::vector<LuckyDrawItem*> items;

    void Init() override;
    // Segment i shows info i; nothing unless there are as many infos as segments (and some).
    void SetData(const std::vector<RewardInfo>& infos);
    void ShowInfo(bool canTurn, const std::string& waitText, const std::string& countText, bool needAd);
    // Turns the wheel down by 3600 to 4320 degrees to end at angle (mod 360); finish at the end.
    void Turn(float angle, engine::Action<> finish);
    bool Turning() const;
    // The wheel's z rotation, 0 to 360.
    float WheelAngle() const;

    static void Register();

private:
    engine::TweenHandle m_Turn;
};
