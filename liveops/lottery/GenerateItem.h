#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <string>

#include <cstdint>

namespace engine
{
class GameObject;
}

class ChildImage;
class MyText;
class UIButton;

// The draw widget of one pool on the shop page: the luck level and its progress, the buttons
// for 11 and 35 items and the ad draw with today's ad draws left and the cooldown badge.
class GenerateItem : public LumoFrameWork::HotBehaviour
{
public:
    // The pool, as LotteryMgr::LotteryType numbers it.
    enum class GenerateRewardType : std::int32_t
    {
        Equip = 0,
        Partner = 1,
        Skill = 2,
    };

    // Template setting "RewardType".
    GenerateRewardType RewardType = GenerateRewardType::Equip;
    engine::Signal<GenerateItem, std::int32_t> OnGenerateBtn11ClickEvent;
    engine::Signal<GenerateItem, std::int32_t> OnGenerateBtn35ClickEvent;
    engine::Signal<GenerateItem, std::int32_t> OnGenerateBtnADClickEvent;

    UIButton* generateBtn11 = nullptr;
    UIButton* generateBtn35 = nullptr;
    UIButton* adGenerateBtn = nullptr;
    MyText* needAdBtnTxt = nullptr;
    MyText* adTimeTxt = nullptr;
    MyText* adBtnTxt = nullptr;
    engine::GameObject* adTimeBtn = nullptr;
    ChildImage* lvProgressFg = nullptr;
    MyText* progressTxt = nullptr;
    MyText* lvTxt = nullptr;

    void Awake() override;
    std::int32_t Type() const { return static_cast<std::int32_t>(RewardType); }

    // "cur/total", the fill cur / total (full when total is not above 0), "Lv " and the level.
    void SetData(std::int32_t cur, std::int32_t total, std::int32_t lv);
    // The ad draws left of the limit; the draw size is not shown.
    void SetAdData(std::int32_t rewardCount, std::int32_t todayAd, std::int32_t adLimit);
    // The cooldown badge by its scale; its text "剩余", the minutes rounded up, "分钟".
    void SetDataAdTime(bool show, std::int32_t time);

    // The fill of cur out of total: full when total is not above 0.
    static float Fill(std::int32_t cur, std::int32_t total);
    // The badge text of a cooldown of that many seconds.
    static std::string AdTimeText(std::int32_t time);

    static void Register();

private:
    engine::Connection m_Clicks[3];
};
