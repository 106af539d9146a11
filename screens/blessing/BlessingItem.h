#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <string>

namespace engine
{
class GameObject;
} // namespace engine

class ChildImage;
class GrayComp;
class MyText;
class UIButton;

// One blessing row of the blessing screen; its BlessingTable id is a template setting ("Id").
// Parts: "TitleTxt", "FactorTxt", "ProgressTxt", "Progress/Fg", "DescriptionTxt", "LvTxt",
// "AdBtn" (with its grey switch), "Effectting" and "Effectting/RemainTimeTxt".
class BlessingItem : public LumoFrameWork::HotBehaviour
{
public:
    // Text shown after the minutes left.
    static constexpr std::int32_t MinuteTextId = 10976;

    // -1 by default: a row without an id reports no click.
    std::int32_t Id = -1;
    engine::Signal<BlessingItem, std::int32_t> OnBlessItemClickEvent;

    MyText* titleTxt = nullptr;
    MyText* factorTxt = nullptr;
    MyText* progressTxt = nullptr;
    MyText* descriptionTxt = nullptr;
    MyText* lvTxt = nullptr;
    MyText* remainTimeTxt = nullptr;
    ChildImage* fg = nullptr;
    UIButton* adBtn = nullptr;
    GrayComp* adBtnGray = nullptr;
    engine::GameObject* effectting = nullptr;

    void Awake() override;
    void SetData(const std::string& title, const std::string& des, const std::string& factor,
                 std::int32_t curLvCount, std::int32_t curLvNeedCount, std::int32_t lv, std::int32_t maxLv);
    void SetEffectting(bool isEffectting, bool canAd);
    // The minutes left, rounded up.
    void RefreshRemainTime(std::int32_t second);
    void OnItemClick();

    // The minutes a number of seconds shows: rounded up, none for 0 or less.
    static std::int32_t RemainMinutes(std::int32_t second);

    static void Register();

private:
    void FindParts();

    bool m_Found = false;
    engine::Connection m_Click;
};
