#pragma once

#include "engine/tween/TweenHandle.h"
#include "player/RewardInfo.h"
#include "ui/panels/UIViewBase.h"

#include <vector>

namespace engine
{
class Transform;
}

class MyText;
class RewardItem;
class UIButton;

// The traits result panel's template: the scrolling reward list "Panel/ScrollView/Viewport/Content"
// (its RewardItem cells, one per line shown), "Panel/Title/MaxAtkTxt" and "Panel/CloseBtn".
class SpecialChapterResultPanelView : public UIViewBase
{
public:
    // Seconds the best damage counts up.
    static constexpr float MaxAtkSeconds = 1.0f;

    engine::Transform* content = nullptr;
    MyText* maxAtkTxt = nullptr;
    UIButton* CloseBtn = nullptr;
    // The cells under content, in order.
    std::vector<RewardItem*> items;

    void Init() override;
    // One cell per line, in order; cells past the list are hidden. The lines must outlive the
    // cells' use (their taps show the line's tip).
    void ShowReward(std::vector<RewardInfo>& infos);
    // The best damage counts up from 0 in MaxAtkSeconds, each step in the short form.
    void ShowMaxAtk(double maxAtk);

    static void Register();

private:
    engine::TweenHandle m_MaxAtkTween;
    double m_ShownAtk = 0.0;
};
