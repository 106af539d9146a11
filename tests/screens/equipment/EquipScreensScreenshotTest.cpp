/*
 * Opens the equipment screen and the item info screen in a real window and checks the drawn
 * picture. Each test fills a parameter, opens its panel by name, takes one shot and then measures
 * that same shot around the objects the view holds. The view gives the positions and the shot
 * gives the colours, so a control that exists but is drawn elsewhere or in another colour fails.
 */
#include "screens/equipment/EquipScreensFixture.h"
#include "support/WindowShot.h"

#include "player/PartnerInfo.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/equipment/EquipmentPanelView.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/iteminfo/EquipInfoPanelView.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>

namespace
{

using window_shot::Hex;

// The two screens drawn in a real window on the virtual X display: the game runs headless into
// play, the screen is opened by name as the hub opens it, then the window draws the same scene.
class EquipScreensScreenshotTest : public window_shot::WindowShotFixture<equip_test::EquipScreensFixture>
{
protected:
    // Dereferences without a null check, so the button and its object must exist.
    static const engine::GameObject& Of(const UIButton* button) { return *button->GetGameObject(); }
};

TEST_F(EquipScreensScreenshotTest, TheEquipmentScreenShowsItsCardButtonsAndGridWhereTheyStand)
{
    auto param = std::make_shared<EquipmentPanelParam>();
    // Slot 1 is the weapons slot; SelectId stays at its default.
    param->OpenSlotId = 1;
    EquipmentPanel* panel = OpenByName<EquipmentPanel>("EquipmentPanel", param);
    ASSERT_NE(panel, nullptr);
    EquipmentPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("equipment-panel.png", "EQUIPMENT_PANEL_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    // The counts are floors, not exact figures: 51 matches pass and 50 fail.
    EXPECT_GT(CountNear(*shot, Of(view->EquipBtn), 12, Hex("#3FA34DFF")), 50) << "the card's equip button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthBtn), 12, Hex("#C9A227FF")), 50)
        << "the card's strengthen button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthAllBtn), 12, Hex("#3A6EA5FF")), 50) << "strengthen all";
    EXPECT_GT(CountNear(*shot, Of(view->ToBtn), 12, Hex("#3A6EA5FF")), 50) << "the go-to button";
    EXPECT_GT(CountNear(*shot, Of(view->CloseBtn), 10, Hex("#A33F3FFF")), 30) << "the close button";
    // The grid must have laid out at least one cell by the time of the shot.
    EXPECT_GT(view->equipViewAdapter->GetNumVisibleCells(), 0);
    // Each button in its skin picture where it stands.
    EXPECT_TRUE(ShowsSkin(*shot, Of(view->CloseBtn), "close"));
    // The four wide buttons share one skin picture and pass an explicit 0.06 to the comparison,
    // while the close button uses the default.
    for (const UIButton* button : {view->EquipBtn, view->StrengthBtn, view->StrengthAllBtn, view->ToBtn})
        EXPECT_TRUE(ShowsSkin(*shot, Of(button), "btn", 0.06f));
}

TEST_F(EquipScreensScreenshotTest, TheItemInfoScreenShowsItsButtonsAndBarWhereTheyStand)
{
    auto* partner = dynamic_cast<PartnerInfo*>(User()->AllPartnerInfos.front().get());
    ASSERT_NE(partner, nullptr);
    // The partner is added before the open, so the screen is built for a piece the player already
    // has.
    User()->AddPartner(partner->Id, 1, true);
    auto param = std::make_shared<EquipInfoPanelParam>();
    param->Info = partner;
    EquipInfoPanel* panel = OpenByName<EquipInfoPanel>("EquipInfoPanel", param);
    ASSERT_NE(panel, nullptr);
    EquipInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("equip-info-panel.png", "EQUIP_INFO_PANEL_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, Of(view->EquipBtn), 12, Hex("#3FA34DFF")), 50) << "the equip button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthBtn), 12, Hex("#C9A227FF")), 50) << "the strengthen button";
    EXPECT_GT(CountNear(*shot, Of(view->CloseBtn), 10, Hex("#A33F3FFF")), 30) << "the close button";
    // The block is reached through its transform, not a button, so Of does not apply here.
    EXPECT_GT(CountNear(*shot, *view->atkTrans->GetGameObject(), 20, Hex("#2B3A55FF")), 100)
        << "the partner block";
    EXPECT_TRUE(ShowsSkin(*shot, Of(view->CloseBtn), "close"));
    for (const UIButton* button : {view->EquipBtn, view->StrengthBtn})
        EXPECT_TRUE(ShowsSkin(*shot, Of(button), "btn", 0.06f));
}

} // namespace
