/*
 * Fills an attribute cell with data and checks its texts, its grey state, its icon, its strengthen
 * button and its level-up flash. The fixture makes the cell from a template and collects each
 * reported tap as an id with a flag. Several tests plant a value the cell would never write
 * itself, fill it again and see whether that value survives, which shows when the cell skips work.
 */
#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "screens/items/AttributeItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

class AttributeItemTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // A skipped or failed base set-up leaves nothing to build on, and both only return from
        // the base function.
        if (HasFatalFailure() || IsSkipped()) return;
        root = Make("ItemsAttribute");
        ASSERT_NE(root, nullptr);
        item = At<AttributeItem>(root, "AttributeItem");
        ASSERT_NE(item, nullptr);
        item->OnStrengthBtnClickEvent = [this](std::int32_t id, bool refresh)
        { clicks.emplace_back(id, refresh); };
    }

    // The defaults describe an unlocked cell below its maximum with no new icon, so a test names
    // just what it varies.
    void Fill(bool gray, bool isMax = false, bool unlock = true,
              std::shared_ptr<engine::Sprite> icon = nullptr)
    {
        item->SetData(102, unlock, "LV 5 opens", 7, "Attack", "+35%", "1.2K", std::move(icon), gray, isMax);
    }

    engine::GameObject* root = nullptr;
    AttributeItem* item = nullptr;
    std::vector<std::pair<std::int32_t, bool>> clicks;
};

TEST_F(AttributeItemTest, FindsEveryPartAndStartsWithTheHighlightAndMaxHidden)
{
    // The parts have different types; as plain addresses they fit into one list.
    for (const void* part :
         {static_cast<const void*>(item->strengthBtn), static_cast<const void*>(item->strengthGray),
          static_cast<const void*>(item->maxBtn), static_cast<const void*>(item->costTxt),
          static_cast<const void*>(item->lvTxt), static_cast<const void*>(item->desTxt),
          static_cast<const void*>(item->desValueTxt), static_cast<const void*>(item->btnTxt),
          static_cast<const void*>(item->select), static_cast<const void*>(item->icon),
          static_cast<const void*>(item->unlockTxt), static_cast<const void*>(item->lockObj)})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(item->btnTxt, At<MyText>(root, "AttributeItem/StrengthBtn/Label"));
    EXPECT_EQ(item->lockObj, root->Find("AttributeItem/Lock"));
    EXPECT_EQ(item->Id(), -1);
    // The highlight is active but has no visible scale. Showing and hiding go by scale, so
    // ActiveSelf alone would not tell whether it can be seen.
    EXPECT_TRUE(item->select->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Scaled(item->select->GetGameObject()));
    EXPECT_TRUE(item->maxBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Scaled(item->maxBtn->GetGameObject()));
}

TEST_F(AttributeItemTest, SetDataWritesTheTextsAndShowsTheRightButtonAndLock)
{
    struct Case
    {
        bool isMax;
        bool unlock;
    };
    // All four combinations are run, since the maximum decides between the two buttons and the
    // lock follows the unlock flag alone.
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}})
    {
        Fill(false, c.isMax, c.unlock);
        EXPECT_EQ(item->Id(), 102);
        EXPECT_EQ(Scaled(item->maxBtn->GetGameObject()), c.isMax);
        EXPECT_EQ(Scaled(item->strengthBtn->GetGameObject()), !c.isMax);
        EXPECT_EQ(Scaled(item->lockObj), !c.unlock);
        EXPECT_EQ(item->unlockTxt->Text(), "LV 5 opens");
        EXPECT_EQ(item->lvTxt->Text(), "LV.7");
        EXPECT_EQ(item->desTxt->Text(), "Attack");
        EXPECT_EQ(item->desValueTxt->Text(), "+35%");
        EXPECT_EQ(item->costTxt->Text(), "1.2K");
    }
}

TEST_F(AttributeItemTest, GreyIsAppliedOnlyWhenItChanges)
{
    Fill(true);
    EXPECT_TRUE(item->curGray);
    EXPECT_TRUE(item->strengthGray->CurGray());
    EXPECT_EQ(item->costTxt->Color(), engine::Color::Red());
    EXPECT_EQ(item->btnTxt->Color(), engine::Color::Red());

    // The same grey state again touches nothing.
    item->costTxt->SetColor(engine::Color::Blue());
    Fill(true);
    EXPECT_EQ(item->costTxt->Color(), engine::Color::Blue());

    // A real change has to recolour both texts, including the one that was marked.
    Fill(false);
    EXPECT_FALSE(item->curGray);
    EXPECT_FALSE(item->strengthGray->CurGray());
    EXPECT_EQ(item->costTxt->Color(), engine::Color::White());
    EXPECT_EQ(item->btnTxt->Color(), engine::Color::White());
}

TEST_F(AttributeItemTest, TheIconIsReplacedAndResizedOnlyForANewSprite)
{
    const auto first = Icon("201");
    const auto second = Icon("202");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    engine::RectTransform* rect = item->icon->GetGameObject()->GetRectTransform();

    Fill(false, false, true, first);
    EXPECT_EQ(item->icon->Sprite(), first);
    // The size after the first icon is kept for comparison with the size after the second.
    const engine::Vector2 native = rect->SizeDelta();

    // A size of 33 is planted to catch a repeated assignment, which would set the icon's size
    // again.
    rect->SetSizeDelta({33.0f, 33.0f});
    Fill(false, false, true, first);
    EXPECT_EQ(rect->SizeDelta().x, 33.0f) << "an unchanged sprite is not assigned again";
    // No icon given means keep the present one, not clear it.
    Fill(false, false, true, nullptr);
    EXPECT_EQ(item->icon->Sprite(), first);

    Fill(false, false, true, second);
    EXPECT_EQ(item->icon->Sprite(), second);
    // The planted 33 is gone, so a new sprite does bring the resize.
    EXPECT_EQ(rect->SizeDelta().x, native.x);
}

TEST_F(AttributeItemTest, AStrengthenTapReportsTheIdAndTheButtonsFlag)
{
    // The cell has not been filled and its id is still -1, so the tap is swallowed.
    TapOn(item->strengthBtn);
    EXPECT_TRUE(clicks.empty()) << "no id yet";

    Fill(false);
    struct Case
    {
        bool longPress;
        bool flag;
    };
    // The reported flag is the reverse of the button's long-press state: true is reported as
    // false, and false as true.
    for (const Case& c : {Case{true, false}, Case{false, true}})
    {
        clicks.clear();
        item->strengthBtn->IsLongPress = c.longPress;
        TapOn(item->strengthBtn);
        ASSERT_EQ(clicks.size(), 1u) << c.longPress;
        EXPECT_EQ(clicks[0], std::make_pair(std::int32_t{102}, c.flag));
    }
}

TEST_F(AttributeItemTest, TheLevelUpFlashPlaysAndCanBeRestarted)
{
    engine::Transform* select = item->select->GetTransform();
    engine::Transform* value = item->desValueTxt->GetTransform();
    item->Tween();
    EXPECT_FLOAT_EQ(select->LocalScale().x, AttributeItem::SelectFrom);
    EXPECT_FLOAT_EQ(value->LocalScale().x, AttributeItem::TxtFrom);
    // Looks in while the flash is running: the highlight grows from its start value while the
    // value text shrinks towards normal size.
    App().RunSeconds(0.1);
    EXPECT_GT(select->LocalScale().x, AttributeItem::SelectFrom);
    EXPECT_LT(value->LocalScale().x, AttributeItem::TxtFrom);

    // Again mid-way: both start over.
    item->Tween();
    // The restart must put both scales back at once, before a frame has run.
    EXPECT_FLOAT_EQ(select->LocalScale().x, AttributeItem::SelectFrom);
    EXPECT_FLOAT_EQ(value->LocalScale().x, AttributeItem::TxtFrom);
    App().RunSeconds(0.5);
    EXPECT_FALSE(Scaled(item->select->GetGameObject())) << "hidden by scale once the flash ends";
    EXPECT_FLOAT_EQ(value->LocalScale().x, 1.0f);

    // Starting again after a finished flash must work as well, since its end has hidden the
    // highlight by scale.
    item->Tween();
    EXPECT_FLOAT_EQ(select->LocalScale().x, AttributeItem::SelectFrom);
    App().RunSeconds(0.5);
    EXPECT_FALSE(Scaled(item->select->GetGameObject()));
}

} // namespace
