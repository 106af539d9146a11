#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class ChildImage;
class MyText;
class UIButton;

// The card of one equipment, skill or partner item: level, owned and equipped bonuses, copies
// against the next level's need with a bar, description, icon on its quality background and the
// quality text. Its equip and strengthen buttons are wired by the owner.
class CurEquipItem : public engine::Component
{
public:
    UIButton* EquipBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    MyText* LvTxt = nullptr;
    MyText* OwnerFactorTxt = nullptr;
    MyText* EquipedFactorTxt = nullptr;
    MyText* NeedCountTxt = nullptr;
    MyText* DesTxt = nullptr;
    MyText* QualityTxt = nullptr;
    ChildImage* expFg = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* bg = nullptr;

    void Awake() override;

    // A null icon keeps the shown one; the background always takes bgSprite.
    virtual void SetData(std::int32_t id, std::int32_t lv, const std::string& ownerFactor,
                         const std::string& equipFactor, std::int32_t curCount, std::int32_t totalCount,
                         const std::string& des, std::shared_ptr<engine::Sprite> iconSprite,
                         std::shared_ptr<engine::Sprite> bgSprite, const std::string& qualityTxt,
                         engine::Color qualityColor);
    std::int32_t Id() const { return equipId; }

    // The colour of an item id's quality digit (the thousands of id mod 10000); white for none.
    static engine::Color GetQualityColor(std::int32_t id);

    static void Register();

protected:
    // The creation step: the look-ups. A derived card runs the base step first.
    virtual void OnCreate();
    void EnsureCreated();
    // Level, copies against the need and the bar: the bar is full when the need is not above 0.
    void ShowLevelAndCount(std::int32_t lv, std::int32_t curCount, std::int32_t totalCount);

    // The item last shown.
    std::int32_t equipId = 0;

private:
    bool m_Created = false;
};
