#include "HubFixture.h"
#include "support/WindowShot.h"

#include "hub/HubHeroPage.h"
#include "player/EquipmentSlotInfo.h"
#include "player/UserMgr.h"
#include "screens/items/EquipmentSlotItem.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>

namespace
{

using window_shot::Hex;

// The hero page drawn in a real window on the virtual X display: the game runs headless into
// play, the hero page is chosen by a tap, then the window draws the same scene.
class HubHeroPageScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
};

TEST_F(HubHeroPageScreenshotTest, TheHeroPageShowsItsSlotsAndButtonsWhereTheyStand)
{
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    RunFrames(30);
    HubHeroPage* page = Hub()->Section<HubHeroPage>();
    ASSERT_NE(page, nullptr);
    EquipmentSlotItem* emptyOpen = nullptr;
    for (EquipmentSlotItem* slot : page->EquipmentSlotItems())
        if (slot->isUnLock && slot->EquipInfoId == 0) emptyOpen = slot;
    ASSERT_NE(emptyOpen, nullptr) << "a new player has an open empty equipment slot";

    const auto shot = Shoot("hero-page.png", "HERO_PAGE_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";

    // The open empty slot shows its empty-slot button; the style and hero buttons their colour.
    EXPECT_GT(CountNear(*shot, *emptyOpen->slotBtn->GetGameObject(), 20, Hex("#2A3347FF")), 100)
        << "the empty slot";
    EXPECT_GT(CountNear(*shot, *HubPart(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleBtn"), 12,
                        Hex("#3A6EA5FF")),
              50)
        << "the hero change button";
    EXPECT_GT(CountNear(*shot,
                        *HubPart(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleFactorStyleBtn"), 12,
                        Hex("#3A6EA5FF")),
              50)
        << "the style button";
}

} // namespace
