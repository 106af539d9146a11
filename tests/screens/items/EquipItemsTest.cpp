/*
 * Drives the equipment card, its waiting variant and the equipment slots through SetData, taps and
 * ShowArrow, then reads the results back from their child widgets. SetUp instantiates the
 * "ItemsEquip" template, finds the four components by path and points both slots' click callbacks
 * at two shared vectors, which the tap test compares. The last two tests build stripped-down trees
 * from inline JSON instead, to show how the components cope with absent children.
 */
#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/items/CurEquipItem.h"
#include "screens/items/EquipmentSlotItem.h"
#include "screens/items/WillReplaceOtherInfoItem.h"
#include "support/LogCapture.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

class EquipItemsTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure() || IsSkipped()) return;
        root = Make("ItemsEquip");
        ASSERT_NE(root, nullptr);
        card = At<CurEquipItem>(root, "CurEquipItem");
        waiting = At<WillReplaceOtherInfoItem>(root, "WillReplaceOtherInfoItem");
        slot0 = At<EquipmentSlotItem>(root, "Slot0");
        slot1 = At<EquipmentSlotItem>(root, "Slot1");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(slot0, nullptr);
        ASSERT_NE(slot1, nullptr);
        // Both slots report into the same vectors, so an expectation sees the clicks of the two
        // slots together and in tap order.
        for (EquipmentSlotItem* slot : {slot0, slot1})
        {
            slot->OnEquipmentItemClick = [this](std::int32_t id, std::int32_t slotId)
            { itemClicks.emplace_back(id, slotId); };
            slot->OnEquipmentSlotClick = [this](std::int32_t slotId) { slotClicks.push_back(slotId); };
        }
    }

    // Only the count and the two sprites vary; id 1203, level 4 and the texts are fixed, and the
    // tests expect exactly those values.
    void FillCard(std::int32_t cur, std::int32_t total, std::shared_ptr<engine::Sprite> icon,
                  std::shared_ptr<engine::Sprite> bg)
    {
        card->SetData(1203, 4, "Own +5%", "Equip +9%", cur, total, "A sword", std::move(icon), std::move(bg),
                      "Blue", engine::Color::Blue());
    }

    engine::GameObject* root = nullptr;
    CurEquipItem* card = nullptr;
    WillReplaceOtherInfoItem* waiting = nullptr;
    EquipmentSlotItem* slot0 = nullptr;
    EquipmentSlotItem* slot1 = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> itemClicks;
    std::vector<std::int32_t> slotClicks;
};

TEST_F(EquipItemsTest, TheCardShowsItsItem)
{
    FillCard(3, 4, Icon("1001"), Icon("blue"));
    EXPECT_EQ(card->Id(), 1203);
    EXPECT_EQ(card->LvTxt->Text(), "Lv 4");
    EXPECT_EQ(card->OwnerFactorTxt->Text(), "Own +5%");
    EXPECT_EQ(card->EquipedFactorTxt->Text(), "Equip +9%");
    // The same two numbers feed the text and the bar: 3 of 4 gives "3/4" and a fill of 0.75.
    EXPECT_EQ(card->NeedCountTxt->Text(), "3/4");
    EXPECT_FLOAT_EQ(card->expFg->fillAmount(), 0.75f);
    EXPECT_EQ(card->DesTxt->Text(), "A sword");
    // Sprites are compared by pointer. This works because the fixture holds the atlas for the
    // whole test, so a second look-up of a name gives the same object.
    EXPECT_EQ(card->icon->Sprite(), Icon("1001"));
    EXPECT_EQ(card->bg->Sprite(), Icon("blue"));
    EXPECT_EQ(card->QualityTxt->Text(), "Blue");
    EXPECT_EQ(card->QualityTxt->Color(), engine::Color::Blue());
    EXPECT_NE(card->EquipBtn, nullptr);
    EXPECT_NE(card->StrengthBtn, nullptr);
}

TEST_F(EquipItemsTest, ANullIconKeepsTheIconAndANullBackgroundClearsIt)
{
    FillCard(1, 2, Icon("1001"), Icon("blue"));
    // The second call passes null for both sprites, and the two images react differently: the icon
    // keeps "1001" from the first call while the background loses "blue".
    FillCard(1, 2, nullptr, nullptr);
    EXPECT_EQ(card->icon->Sprite(), Icon("1001"));
    EXPECT_EQ(card->bg->Sprite(), nullptr);
}

TEST_F(EquipItemsTest, TheBarFillsWithoutDividingByANeedOfZeroOrLess)
{
    struct Case
    {
        std::int32_t cur;
        std::int32_t total;
        float fill;
    };
    // The fill is cur / total capped at 1, so 9 of 5 gives 1.0 and not 1.8. A total of 0 or -1
    // counts as a need already met and fills the bar, even when cur is 0.
    for (const Case& c : {Case{0, 5, 0.0f}, Case{5, 5, 1.0f}, Case{9, 5, 1.0f}, Case{3, 0, 1.0f},
                          Case{0, 0, 1.0f}, Case{2, -1, 1.0f}})
    {
        FillCard(c.cur, c.total, nullptr, nullptr);
        EXPECT_FLOAT_EQ(card->expFg->fillAmount(), c.fill) << c.cur << "/" << c.total;
        // The waiting card has a shorter SetData of its own, so the same cases run through it as
        // well to hold both to one rule.
        waiting->SetData(1, 1, c.cur, c.total, nullptr, nullptr);
        EXPECT_FLOAT_EQ(waiting->expFg->fillAmount(), c.fill) << c.cur << "/" << c.total;
    }
}

TEST_F(EquipItemsTest, TheWaitingCardChangesOnlyItsShortPartsAndCloses)
{
    // The qualified name picks the base card's eleven-argument SetData. It gives every part a
    // known value first, so the checks below can tell what the shorter call leaves alone.
    waiting->CurEquipItem::SetData(1203, 2, "Own", "Equip", 1, 2, "Des", Icon("1001"), Icon("blue"), "Q",
                                   engine::Color::Red());
    // The id, level, count, bar (4 of 8 is 0.5) and background change. The null icon keeps "1001",
    // and the factor, description and quality texts stay as the first call set them.
    waiting->SetData(2101, 7, 4, 8, nullptr, Icon("green"));
    EXPECT_EQ(waiting->Id(), 2101);
    EXPECT_EQ(waiting->LvTxt->Text(), "Lv 7");
    EXPECT_EQ(waiting->NeedCountTxt->Text(), "4/8");
    EXPECT_FLOAT_EQ(waiting->expFg->fillAmount(), 0.5f);
    EXPECT_EQ(waiting->icon->Sprite(), Icon("1001"));
    EXPECT_EQ(waiting->bg->Sprite(), Icon("green"));
    EXPECT_EQ(waiting->OwnerFactorTxt->Text(), "Own");
    EXPECT_EQ(waiting->EquipedFactorTxt->Text(), "Equip");
    EXPECT_EQ(waiting->DesTxt->Text(), "Des");
    EXPECT_EQ(waiting->QualityTxt->Text(), "Q");

    int closed = 0;
    waiting->OnCloseBtnEvent = [&closed] { ++closed; };
    TapOn(waiting->CloseBtn);
    EXPECT_EQ(closed, 1);
}

TEST_F(EquipItemsTest, QualityColoursByTheThousandsDigit)
{
    struct Case
    {
        std::int32_t id;
        engine::Color color;
    };
    // The colour follows id / 1000 % 10: 2101 gives 2 and 12101 gives 12, then 2, so both are
    // green. Digits 0, 1 and 8 fall back to white, as in 999, 1001 and 18000, and so does a
    // negative id, even -2101.
    for (const Case& c : {Case{2101, engine::Color::Green()}, Case{3001, engine::Color::Blue()},
                          Case{7005, engine::Color::Red()}, Case{12101, engine::Color::Green()},
                          Case{999, engine::Color::White()}, Case{1001, engine::Color::White()},
                          Case{18000, engine::Color::White()}, Case{-2101, engine::Color::White()},
                          Case{0, engine::Color::White()}})
        EXPECT_EQ(CurEquipItem::GetQualityColor(c.id), c.color) << c.id;
    // Purple is built from fractional channels, about 0.541 for red and 0.886 for blue, so it is
    // compared with a tolerance and not by equality.
    const engine::Color purple = CurEquipItem::GetQualityColor(4001);
    EXPECT_NEAR(purple.r, 138.0f / 255.0f, 1e-6);
    EXPECT_NEAR(purple.b, 226.0f / 255.0f, 1e-6);
}

TEST_F(EquipItemsTest, ASlotShowsLockedEmptyOrItsItem)
{
    // The slot ids are already set before any SetData call; SetData takes no slot id, and the
    // click callbacks report this one.
    EXPECT_EQ(slot0->SlotId, 0);
    EXPECT_EQ(slot1->SlotId, 1);
    engine::GameObject* item = root->Find("Slot0/Item");
    struct Case
    {
        std::int32_t id;
        bool unlock;
        bool lock;
        bool itemShown;
        bool slotShown;
    };
    // Exactly one of the lock, the item and the empty-slot button shows in each case. The lock
    // wins over the item: 1203 in a locked slot shows the lock alone.
    for (const Case& c : {Case{0, false, true, false, false}, Case{0, true, false, false, true},
                          Case{1203, true, false, true, false}, Case{1203, false, true, false, false}})
    {
        // The level text and both sprites are written in every case, even when the part that holds
        // them is hidden.
        slot0->SetData(c.id, c.unlock, c.id != 0, Icon("1001"), "Lv 3", Icon("blue"));
        EXPECT_EQ(slot0->EquipInfoId, c.id);
        EXPECT_EQ(slot0->isUnLock, c.unlock);
        EXPECT_EQ(slot0->lockTrans->ActiveSelf(), c.lock);
        EXPECT_EQ(item->ActiveSelf(), c.itemShown);
        EXPECT_EQ(slot0->SlotBtn()->GetGameObject()->ActiveSelf(), c.slotShown);
        EXPECT_EQ(slot0->lvText->Text(), "Lv 3");
        EXPECT_EQ(slot0->itemIcon->Sprite(), Icon("1001"));
        EXPECT_EQ(slot0->bg->Sprite(), Icon("blue"));
    }
    // A null background keeps the old sprite here, unlike on the card, where it clears it.
    slot0->SetData(1203, true, true, nullptr, "Lv 4", nullptr);
    EXPECT_EQ(slot0->itemIcon->Sprite(), Icon("1001"));
    EXPECT_EQ(slot0->bg->Sprite(), Icon("blue"));
}

TEST_F(EquipItemsTest, ATapReportsTheItemOrTheEmptySlotEvenWhenLocked)
{
    // The slot is both locked and empty, and its tap must still arrive as a slot click.
    slot0->SetData(0, false, false, nullptr, "", nullptr);
    TapOn(slot0->clickBtn);
    slot1->SetData(1203, true, true, nullptr, "Lv 1", nullptr);
    TapOn(slot1->clickBtn);
    slot0->SetData(0, true, false, nullptr, "", nullptr);
    TapOn(slot0->clickBtn);
    // The three taps give slot 0 twice, once locked and once unlocked, and a single item click
    // with item id 1203 and slot id 1. A tap therefore raises one callback or the other, not both.
    EXPECT_EQ(slotClicks, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(itemClicks, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1203, 1}}));
}

TEST_F(EquipItemsTest, TheArrowShowsOnUnlockedSlotsOnly)
{
    EXPECT_FALSE(slot0->arrowTrans->ActiveSelf());
    slot0->SetData(0, false, false, nullptr, "", nullptr);
    // Asking for the arrow on a locked slot has no effect. The call is repeated after the slot is
    // unlocked, and only then does the arrow appear.
    slot0->ShowArrow(true);
    EXPECT_FALSE(slot0->arrowTrans->ActiveSelf());
    slot0->SetData(0, true, false, nullptr, "", nullptr);
    slot0->ShowArrow(true);
    EXPECT_TRUE(slot0->arrowTrans->ActiveSelf());
    slot0->ShowArrow(false);
    EXPECT_FALSE(slot0->arrowTrans->ActiveSelf());
}

TEST_F(EquipItemsTest, ASlotWithoutItsButtonsIsLoggedAndStaysInert)
{
    // The slot gets a Lock child but no ClickBtn and no Item branch, so the look-ups of its
    // buttons fail.
    auto json = nlohmann::ordered_json::parse(R"({"name": "Root", "ui": true, "children": [
        {"name": "Bare", "ui": true, "components": [{"type": "EquipmentSlotItem", "settings": {"SlotId": 2}}],
         "children": [{"name": "Lock", "ui": true}]}]})");
    // The capture has to exist before the tree is made, because the errors are logged while the
    // component sets itself up.
    testing_support::LogCapture log;
    engine::GameObject* made = MakeFromJson(json, "bare-slot");
    auto* bare = At<EquipmentSlotItem>(made, "Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.HasError("no ClickBtn"));
    EXPECT_TRUE(log.HasError("no Item/ItemBtn"));
    // The data still reaches the parts that exist: the id is stored and the lock is hidden,
    // although there is no icon, text or button to fill.
    bare->SetData(1203, true, true, Icon("1001"), "Lv 1", Icon("blue"));
    EXPECT_EQ(bare->EquipInfoId, 1203);
    EXPECT_FALSE(bare->lockTrans->ActiveSelf());
    bare->ShowArrow(true);
    EXPECT_TRUE(slotClicks.empty());
}

TEST_F(EquipItemsTest, ACardWithoutItsTextsIsLoggedAndShowsTheRest)
{
    // Only Views/Icon exists, so the texts, the bar and the background are all absent.
    auto json = nlohmann::ordered_json::parse(R"({"name": "Root", "ui": true, "children": [
        {"name": "Card", "ui": true, "components": [{"type": "CurEquipItem"}], "children": [
            {"name": "Views", "ui": true, "children": [
                {"name": "Icon", "ui": true, "components": [{"type": "Image"}]}]}]}]})");
    testing_support::LogCapture log;
    engine::GameObject* made = MakeFromJson(json, "bare-card");
    auto* bare = At<CurEquipItem>(made, "Card");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.HasError("Views/LvTxt"));
    // The icon must still be set although the other views cannot be found, so one absent part does
    // not stop the rest of SetData.
    bare->SetData(1203, 1, "", "", 1, 0, "", Icon("1001"), nullptr, "", engine::Color::White());
    EXPECT_EQ(bare->icon->Sprite(), Icon("1001"));
}

} // namespace
