/*
 * Feeds a talent node and the current-node card through SetData and reads the outcome back from
 * their images, texts and active flags. SetUp builds a fresh object tree from the ItemsSp fixture
 * for each test and takes both components out of it, so no state passes between tests. Taps come
 * back through OnItemClickEvent, which the fixture records in clicked. The card holds a node of
 * its own, so its test checks that inner node as well as the card's texts.
 */
#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/items/CurSpItem.h"
#include "screens/items/SpItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

class SpItemsTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its result has to be
        // asked for before anything is built on it.
        if (HasFatalFailure() || IsSkipped()) return;
        root = Make("ItemsSp");
        ASSERT_NE(root, nullptr);
        node = At<SpItem>(root, "SpItem");
        card = At<CurSpItem>(root, "CurSpItem");
        ASSERT_NE(node, nullptr);
        ASSERT_NE(card, nullptr);
        node->OnItemClickEvent = [this](std::int32_t id) { clicked.push_back(id); };
    }

    engine::GameObject* root = nullptr;
    SpItem* node = nullptr;
    CurSpItem* card = nullptr;
    std::vector<std::int32_t> clicked;
};

TEST_F(SpItemsTest, FindsItsPartsFramesAndLines)
{
    EXPECT_NE(node->grayComp, nullptr);
    EXPECT_NE(node->icon, nullptr);
    EXPECT_NE(node->select, nullptr);
    EXPECT_NE(node->bgFrame, nullptr);
    EXPECT_NE(node->countTxt, nullptr);
    EXPECT_NE(node->lockMask, nullptr);
    ASSERT_EQ(node->frames.size(), 4u);
    // The order matters: SetData takes a frame number that is used as an index here, so Frame3 has
    // to sit at index 3.
    EXPECT_EQ(node->frames[3], At<engine::Image>(root, "SpItem/Frames/Frame3"));
    ASSERT_EQ(node->lines.size(), 2u);
    EXPECT_EQ(node->lines[1], At<engine::Image>(root, "Lines/L1"));
    EXPECT_EQ(node->normalLine, Icon("white"));
    EXPECT_EQ(node->yellowLine, Icon("gold"));
}

TEST_F(SpItemsTest, SetDataShowsTheNodesState)
{
    const auto icon = Icon("201");
    struct Case
    {
        bool select;
        bool isLock;
        int frame;
    };
    // One node goes through all four cases, so each must also undo the one before. The select flag
    // flips at every step and the lock goes on and off again; a SetData that only switched parts
    // on would fail.
    for (const Case& c :
         {Case{true, false, 2}, Case{false, true, 0}, Case{true, false, 3}, Case{false, false, 1}})
    {
        node->SetData(7, c.select, c.isLock, icon, "3/10", c.frame);
        EXPECT_EQ(node->Id(), 7);
        EXPECT_EQ(node->lockMask->ActiveSelf(), c.isLock);
        EXPECT_EQ(node->select->GetGameObject()->ActiveSelf(), c.select);
        EXPECT_EQ(node->icon->Sprite(), icon);
        EXPECT_EQ(node->countTxt->Text(), "3/10");
        EXPECT_EQ(node->bgFrame->Sprite(), node->frames[static_cast<std::size_t>(c.frame)]->Sprite());
        // The lines follow the frame alone, not the select or lock flag.
        for (const engine::Image* line : node->lines)
            EXPECT_EQ(line->Sprite(), c.frame == SpItem::MaxedFrame ? node->yellowLine : node->normalLine);
    }
}

TEST_F(SpItemsTest, AFrameWithoutAnImageAndANullIconKeepWhatIsShown)
{
    const auto icon = Icon("201");
    node->SetData(7, false, false, icon, "1", 2);
    const auto frame = node->bgFrame->Sprite();
    // With four frames, 4 is one past the end, 9 is far past it and -1 lies before the start. Each
    // must leave frame 2's picture and the earlier icon in place.
    for (int bad : {4, 9, -1})
    {
        node->SetData(7, false, false, nullptr, "1", bad);
        EXPECT_EQ(node->bgFrame->Sprite(), frame) << bad;
        EXPECT_EQ(node->icon->Sprite(), icon);
    }
}

TEST_F(SpItemsTest, ATapReportsTheNodeOnceItHasAnId)
{
    auto* btn = node->GetGameObject()->GetComponent<UIButton>();
    ASSERT_NE(btn, nullptr);
    // No SetData has run yet, so the node has no id to report and the tap must stay silent.
    TapOn(btn);
    EXPECT_TRUE(clicked.empty());
    node->SetData(12, false, false, nullptr, "", 1);
    TapOn(btn);
    EXPECT_EQ(clicked, std::vector<std::int32_t>{12});
}

TEST_F(SpItemsTest, TheCardShowsTheLockedOrUnlockedTexts)
{
    ASSERT_NE(card->spItem, nullptr);
    int cardClicks = 0;
    card->spItem->OnItemClickEvent = [&cardClicks](std::int32_t) { ++cardClicks; };
    for (bool isLock : {true, false})
    {
        card->SetData(isLock, "4", "Attack +1%", "Next: +2%", Icon("202"), isLock ? 0 : 2);
        // The card gives its inner node the id -1, which counts as having none. The last step
        // relies on this: a click on that node reports nothing.
        EXPECT_EQ(card->spItem->Id(), -1);
        EXPECT_EQ(card->spItem->countTxt->Text(), "4");
        EXPECT_EQ(card->spItem->lockMask->ActiveSelf(), isLock);
        EXPECT_FALSE(card->spItem->select->GetGameObject()->ActiveSelf());
        // Both description texts are filled in either state; which one the player sees depends on
        // the LockDes and UnLockDes objects alone.
        EXPECT_EQ(card->lockDesTxt->Text(), "Attack +1%");
        EXPECT_EQ(card->unLockDesTxt->Text(), "Attack +1%");
        EXPECT_EQ(card->nextLvDesTxt->Text(), "Next: +2%");
        EXPECT_EQ(root->Find("CurSpItem/LockDes")->ActiveSelf(), isLock);
        EXPECT_EQ(root->Find("CurSpItem/UnLockDes")->ActiveSelf(), !isLock);
    }
    card->spItem->OnItemClick();
    EXPECT_EQ(cardClicks, 0);
}

} // namespace
