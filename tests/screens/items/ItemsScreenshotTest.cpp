#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "screens/items/CurEquipItem.h"
#include "screens/items/EquipmentSlotItem.h"
#include "support/WindowShot.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{

// The equipment card and slots as a window draws them on the virtual X display, with the drawn
// icons and quality frames of the Icon atlas.
class ItemsScreenshotTest : public window_shot::WindowShotFixture<items_test::ItemsFixture>
{
protected:
    // Pixels of a part's rectangle (window pixels, rows from the top) near a colour.
    static int CountNear(const engine::PixelImage& image, const engine::Component* part, engine::Color colour)
    {
        const auto corners = part->GetGameObject()->GetRectTransform()->GetWorldCorners();
        int count = 0;
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
            for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            {
                const engine::Color c = image.At(x, image.height - 1 - y);
                if (std::fabs(c.r - colour.r) < 0.04f && std::fabs(c.g - colour.g) < 0.04f &&
                    std::fabs(c.b - colour.b) < 0.04f)
                    ++count;
            }
        return count;
    }
};

TEST_F(ItemsScreenshotTest, TheCardAndSlotsShowTheirIconsOnTheirQualityFrames)
{
    engine::GameObject* root = Make("ItemsEquip");
    ASSERT_NE(root, nullptr);
    auto* card = At<CurEquipItem>(root, "CurEquipItem");
    auto* coinSlot = At<EquipmentSlotItem>(root, "Slot0");
    auto* lockedSlot = At<EquipmentSlotItem>(root, "Slot1");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(coinSlot, nullptr);
    ASSERT_NE(lockedSlot, nullptr);
    card->SetData(41112, 3, "Own +5%", "Equip +9%", 2, 4, "A sword", Icon("41112"), Icon("blue"), "Blue",
                  engine::Color::Blue());
    coinSlot->SetData(1001, true, true, Icon("1001"), "Lv 2", Icon("orange"));
    lockedSlot->SetData(0, false, false, nullptr, "", nullptr);

    const auto shot = Shoot("items.png", "ITEMS_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";

    // The blue grade colour round the card, the gold of the coin in its slot, the orange frame.
    EXPECT_GT(CountNear(*shot, card->bg, engine::Color{74 / 255.0f, 144 / 255.0f, 1.0f, 1.0f}), 200);
    EXPECT_GT(
        CountNear(*shot, coinSlot->itemIcon, engine::Color{250 / 255.0f, 196 / 255.0f, 40 / 255.0f, 1.0f}),
        200);
    EXPECT_GT(CountNear(*shot, coinSlot->bg, engine::Color{1.0f, 150 / 255.0f, 30 / 255.0f, 1.0f}), 50);
    // The sword's silver blade on the card's icon.
    EXPECT_GT(CountNear(*shot, card->icon, engine::Color{205 / 255.0f, 215 / 255.0f, 230 / 255.0f, 1.0f}),
              30);
    // The locked slot shows its lock and neither the item nor the empty-slot button.
    EXPECT_TRUE(lockedSlot->lockTrans->ActiveSelf());
    EXPECT_FALSE(lockedSlot->SlotBtn()->GetGameObject()->ActiveSelf());
}

} // namespace
