#pragma once

#include "ui/panels/UIViewBase.h"

#include <vector>

namespace engine
{
class Image;
class Transform;
} // namespace engine

class ChildImage;
class EquipBaseInfo;
class MyText;
class PartnerInfo;
class SkillInfo;
class UIButton;

// The item info screen's template: icon and quality background, level, name, owned bonus,
// quality, copies against the need with a bar, the partner block "Panel/Atk" (attack, speed,
// race texts under "Race") or the skill block "Panel/Skill" (cooldown, description), and the
// close, strengthen and equip buttons.
class EquipInfoPanelView : public UIViewBase
{
public:
    static constexpr int OwnerLabel = 10996;
    static constexpr int EquipLabel = 10887;
    static constexpr int UnEquipLabel = 11086;

    engine::Image* icon = nullptr;
    engine::Image* iconBg = nullptr;
    engine::Transform* atkTrans = nullptr;
    engine::Transform* skillTrans = nullptr;
    MyText* atkTxt = nullptr;
    MyText* atkSpeedTxt = nullptr;
    engine::Transform* raceTrans = nullptr;
    // The texts under "Race", in child order; each stands in a parent node of its own.
    std::vector<MyText*> raceTxts;
    MyText* cdTxt = nullptr;
    MyText* skillDesTxt = nullptr;
    MyText* lvTxt = nullptr;
    MyText* qualityTxt = nullptr;
    MyText* nameTxt = nullptr;
    MyText* ownerTxt = nullptr;
    MyText* expNeedCountTxt = nullptr;
    ChildImage* expFg = nullptr;
    UIButton* CloseBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    UIButton* EquipBtn = nullptr;
    MyText* equipBtnTxt = nullptr;

    void Init() override;

    // A partner: the attack block with its attack, speed and races.
    void RefreshAtkInfo(const PartnerInfo& info, bool toEquip);
    // A skill: the skill block with its description and cooldown.
    void RefreshSkillInfo(const SkillInfo& info, bool toEquip);
    // What both kinds show: level, name, owned bonus, copies, the equip label, quality, icon.
    void CommonToShow(const EquipBaseInfo& info, bool toEquip);

    static void Register();
};
