/*
 * Exercises the selectable frame, the cell built on it and the layered role picture from the
 * "ItemsSelect" template. The frame and the cell are found once in SetUp and share the selection
 * checks, since the cell is also a SelectCommonItem. The cell's own tests follow it from Show,
 * through the icon that arrives on a later frame, to the listeners that receive its item id when
 * it is tapped.
 */
#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/items/SelectCommonItem.h"
#include "screens/items/SelectItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/CombineItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

class SelectItemsTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        root = Make("ItemsSelect");
        ASSERT_NE(root, nullptr);
        frame = At<SelectCommonItem>(root, "SelectCommonItem");
        cell = At<SelectItem>(root, "SelectItem");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(cell, nullptr);
    }

    engine::GameObject* root = nullptr;
    SelectCommonItem* frame = nullptr;
    SelectItem* cell = nullptr;
};

TEST_F(SelectItemsTest, TheFrameTakesItsPatternsAndStartsUnselected)
{
    // The cast gives both entries one type, so the cell runs through the same checks as the plain
    // frame.
    for (SelectCommonItem* item : {frame, static_cast<SelectCommonItem*>(cell)})
    {
        EXPECT_EQ(item->normalFrame, Icon("white"));
        EXPECT_EQ(item->selectedFrame, Icon("gold"));
        ASSERT_NE(item->item, nullptr);
        EXPECT_EQ(item->item->Sprite(), item->normalFrame);
        // The object is hidden first to show that Select(true) also activates it, besides changing
        // the frame.
        item->Active(false);
        item->Select(true);
        EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
        EXPECT_EQ(item->item->Sprite(), item->selectedFrame);
        item->Select(false);
        EXPECT_EQ(item->item->Sprite(), item->normalFrame);
    }
}

TEST_F(SelectItemsTest, ACellWithoutPatternsShowsNoFrame)
{
    // The component has no settings here, so both frame sprites stay null, and selecting the cell
    // must cope with that.
    auto json = nlohmann::ordered_json::parse(R"({"name": "Root", "ui": true, "children": [
        {"name": "Cell", "ui": true, "components": [{"type": "SelectCommonItem"}], "children": [
            {"name": "Item", "ui": true, "components": [{"type": "Image"}]},
            {"name": "ItemSelected", "ui": true}]}]})");
    engine::GameObject* made = MakeFromJson(json);
    auto* bare = At<SelectCommonItem>(made, "Cell");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->normalFrame, nullptr);
    EXPECT_EQ(bare->selectedFrame, nullptr);
    bare->Select(true);
    EXPECT_EQ(bare->item->Sprite(), nullptr);
}

TEST_F(SelectItemsTest, ShowLoadsTheIconOnALaterFrameAndSetsTheMarks)
{
    cell->Hide();
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
    struct Case
    {
        bool isLock;
        bool free;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}})
    {
        // The first number names the icon and the second is the item id: 201 selects the sprite,
        // 55 ends up in itemId.
        cell->Show(201, 55, c.isLock, "x3", c.free);
        EXPECT_EQ(cell->itemId, 55);
        EXPECT_EQ(cell->lockImg->Enabled(), c.isLock);
        EXPECT_EQ(cell->freeIcon->Enabled(), c.free);
        EXPECT_EQ(cell->itemNum->Text(), "x3");
        // The marks and the count are checked straight after Show, but the icon loads later, so
        // frames are run until it appears, up to a limit.
        ASSERT_TRUE(App().RunUntil([this] { return cell->ItemIcon()->Sprite() == Icon("201"); }, 30));
        EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
    }
    // Switches only the image component on and off.
    cell->ActiveIcon(false);
    EXPECT_FALSE(cell->ItemIcon()->Enabled());
    cell->ActiveIcon(true);
    EXPECT_TRUE(cell->ItemIcon()->Enabled());
}

TEST_F(SelectItemsTest, TapsReachTheListenersOnlyWhileTheCellIsEnabled)
{
    std::vector<std::int32_t> clicked;
    cell->OnItemClickEvent.Add([&clicked](std::int32_t id) { clicked.push_back(id); });
    cell->Show(201, 9, false, "", false);
    App().RunFrames(3);
    ASSERT_NE(cell->btn, nullptr);
    TapOn(cell->btn);
    EXPECT_EQ(clicked, std::vector<std::int32_t>{9});

    cell->ActiveClick(false);
    TapOn(cell->btn);
    EXPECT_EQ(clicked.size(), 1u);
    // Clicks are allowed again first, so that only SetEnabled can explain the silence below.
    cell->ActiveClick(true);

    // Disabled: the button is no longer heard, even when clicked by code.
    cell->SetEnabled(false);
    cell->btn->OnSelfClick();
    EXPECT_EQ(clicked.size(), 1u);
    // Enabling must connect the button again exactly once: the count goes from 1 to 2, and a
    // double connection would make it 3.
    cell->SetEnabled(true);
    cell->btn->OnSelfClick();
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(SelectItemsTest, TheRolePictureSetsOnlyItsOwnParts)
{
    auto* picture = At<CombineItem>(root, "CombineItem");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->spriteDic.size(), 8u);
    // The key is the name of a child part, so "310" changes the image at CombineItem/310.
    picture->SetSprite("310", Icon("201"));
    EXPECT_EQ(At<engine::Image>(root, "CombineItem/310")->Sprite(), Icon("201"));
    // Nothing is expected after this call; it only has to return.
    picture->SetSprite("999", Icon("201"));
}

} // namespace
