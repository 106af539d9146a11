/*
 * Feeds a hero's factor lines to the own-factor block and checks the pooled icons, the selection
 * bubble, the exclusive skill and the tap callback. SetUp prepares a view whose loader supplies
 * the sprites, then calls InitPlayerFactor01 before any refresh. Most tests edit the first hero's
 * ShowHeroFactorInfos in place, call Refresh and compare block->factItems with those lines or with
 * the active children in the tree. The last two tests use a lone bubble and an attribute line
 * without the block.
 */
#include "screens/items/ItemsFixture.h"

#include "core/GameEnum.h"
#include "core/assets/AssetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/HeroInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "screens/items/PlayerAttriItem.h"
#include "screens/items/PlayerFactor01Item.h"
#include "screens/items/PlayerFactorItem.h"
#include "screens/items/SelectFactorItemInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/HeroTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// The own-factor block on the real heroes, its sprites from a view's Icon atlas.
class FactorItemsTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        root = Make("ItemsFactor");
        ASSERT_NE(root, nullptr);
        view = root->AddComponent<UIViewBase>();
        // Only its sprites are used: the loader of the asset manager.
        view->assetMgr = Context().Get<LumoFrameWork::AssetMgr>();
        // The asset manager is assigned before Init, and the loader checked next has to exist
        // before the block can ask the view for sprites.
        view->Init();
        ASSERT_NE(view->loader, nullptr);
        block = At<PlayerFactor01Item>(root, "Factor01");
        ASSERT_NE(block, nullptr);
        // Hides the template and the bubble and fills the icon pool, so it has to come before the
        // first Refresh.
        block->InitPlayerFactor01();
        ASSERT_FALSE(User().AllHeros.empty());
        // A plain pointer into the player's own list, which keeps ownership. Edits made through it
        // change the player's hero itself, not a copy.
        hero = User().AllHeros.front().get();
        // Several tests index lines[1], so a hero with a single line would make them read past the
        // end.
        ASSERT_GE(hero->ShowHeroFactorInfos.size(), 2u) << "the first hero has own-factor lines";
    }

    // Each call hands the block a callback that appends to clicked, so a tap on an icon can be
    // read back as the id it reported.
    void Refresh(HeroInfo* info)
    {
        block->RefreshPlayerFactor01(info, view, [this](std::int32_t id) { clicked.push_back(id); });
    }

    // The icons shown under the parent, in sibling order.
    std::vector<PlayerFactorItem*> ShownIcons() const
    {
        // Inactive children are skipped, which leaves out spare icons that went back to the pool.
        std::vector<PlayerFactorItem*> out;
        for (engine::GameObject* child : block->playerFactorItemParent->GetGameObject()->Children())
            if (child->ActiveSelf()) out.push_back(child->GetComponent<PlayerFactorItem>());
        return out;
    }

    engine::GameObject* root = nullptr;
    UIViewBase* view = nullptr;
    PlayerFactor01Item* block = nullptr;
    HeroInfo* hero = nullptr;
    std::vector<std::int32_t> clicked;
};

TEST_F(FactorItemsTest, SetUpHidesTheTemplateAndTheBubbleAndPoolsFiveIcons)
{
    ASSERT_NE(block->playerFactorItem, nullptr);
    EXPECT_FALSE(block->playerFactorItem->GetGameObject()->ActiveSelf());
    // All five icons are still free, and factItems is empty because no hero has been drawn yet.
    EXPECT_EQ(block->factorItemPools.FreeCount(), 5u);
    EXPECT_TRUE(block->factItems.empty());
    ASSERT_NE(block->selectFactorItemInfo, nullptr);
    EXPECT_FALSE(block->selectFactorItemInfo->GetGameObject()->ActiveSelf());
    // The parts have different types, so they are cast to const void* to fit in one initializer
    // list.
    for (const void* part :
         {static_cast<const void*>(block->selfSkillIcon), static_cast<const void*>(block->selfSkillNameTxt),
          static_cast<const void*>(block->selfSkillDesTxt), static_cast<const void*>(block->skillLock),
          static_cast<const void*>(block->unLockDesTxt)})
        EXPECT_NE(part, nullptr);
}

TEST_F(FactorItemsTest, OneIconPerLineInLineOrder)
{
    Refresh(hero);
    const auto& lines = hero->ShowHeroFactorInfos;
    ASSERT_EQ(block->factItems.size(), lines.size());
    // Comparing the vectors checks the count, the identity and the sibling order at once, so the
    // icons on screen must follow the order of the lines.
    EXPECT_EQ(ShownIcons(), block->factItems);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const PlayerFactorItem* icon = block->factItems[i];
        EXPECT_EQ(icon->Id(), lines[i].Id);
        EXPECT_EQ(icon->lvTxt->Text(), "Lv " + std::to_string(lines[i].UnLockLv));
        // Grey is the inverse of Unlock: a locked line is drawn grey.
        EXPECT_EQ(icon->iconGray->CurGray(), !lines[i].Unlock);
        EXPECT_EQ(icon->select->ActiveSelf(), lines[i].Select);
        EXPECT_EQ(icon->icon->Sprite(), view->GetSprite(lines[i].Icon, GameEnum::AtlasType::Icon));
        // Without this check the comparison above would also pass if both look-ups gave null.
        EXPECT_NE(icon->icon->Sprite(), nullptr) << lines[i].Icon;
    }
}

TEST_F(FactorItemsTest, ASecondRefreshReusesTheSameIcons)
{
    Refresh(hero);
    // A copy of the pointers, so the comparison after the second refresh proves that the same
    // objects return in the same order.
    const std::vector<PlayerFactorItem*> first = block->factItems;
    const int made = block->factorItemPools.MadeCount();
    // Flipping the flag makes the second refresh visible: the reused icon has to be redrawn with
    // the new state, not merely kept.
    hero->ShowHeroFactorInfos[0].Unlock = !hero->ShowHeroFactorInfos[0].Unlock;
    Refresh(hero);
    EXPECT_EQ(block->factItems, first);
    EXPECT_EQ(block->factorItemPools.MadeCount(), made);
    EXPECT_EQ(first[0]->iconGray->CurGray(), !hero->ShowHeroFactorInfos[0].Unlock);
}

TEST_F(FactorItemsTest, EachHeroGetsAsManyIconsAsItHasLines)
{
    Refresh(hero);
    const std::size_t full = hero->ShowHeroFactorInfos.size();
    // A copy by value, taken before the list is cut, from which the full list is rebuilt below and
    // restored at the end.
    const std::vector<HeroInfo::HeroOwnFactorInfo> kept = hero->ShowHeroFactorInfos;

    // Fewer lines: the spare icons go back, none keeps the previous hero's line.
    hero->ShowHeroFactorInfos.resize(1);
    Refresh(hero);
    EXPECT_EQ(block->factItems.size(), 1u);
    EXPECT_EQ(ShownIcons().size(), 1u);

    // More lines than ever: more icons, past the five the pool made.
    hero->ShowHeroFactorInfos = kept;
    // SetUp guarantees at least two lines, so four more make at least six, one past the pool's
    // five. The added lines copy the last one but get their own ids: with two lines to start with,
    // these are 2, 3, 4 and 5.
    for (int extra = 0; extra < 4; ++extra)
    {
        HeroInfo::HeroOwnFactorInfo line = kept.back();
        line.Id = static_cast<std::int32_t>(full) + extra;
        hero->ShowHeroFactorInfos.push_back(line);
    }
    Refresh(hero);
    ASSERT_EQ(block->factItems.size(), full + 4);
    EXPECT_EQ(ShownIcons(), block->factItems);
    // Checks the ids by position, so an icon that still carried a line from an earlier refresh
    // would show up.
    for (std::size_t i = 0; i < block->factItems.size(); ++i)
        EXPECT_EQ(block->factItems[i]->Id(), hero->ShowHeroFactorInfos[i].Id);
    hero->ShowHeroFactorInfos = kept;
}

TEST_F(FactorItemsTest, TheLastSelectedLineShowsTheBubble)
{
    auto& lines = hero->ShowHeroFactorInfos;
    // Clears the selections the hero came with, so the bubble must start hidden whatever the data
    // holds.
    for (auto& line : lines)
        line.Select = false;
    Refresh(hero);
    EXPECT_FALSE(block->selectFactorItemInfo->GetGameObject()->ActiveSelf());

    struct Case
    {
        bool unlock;
        bool gray;
    };
    // An unlocked line keeps the bubble's texts in their normal colour, and a locked one turns
    // both of them grey.
    for (const Case& c : {Case{true, false}, Case{false, true}})
    {
        // Both lines are selected on purpose: the bubble can show only one, and the later line has
        // to win.
        lines[0].Select = true;
        lines[1].Select = true;
        lines[1].Unlock = c.unlock;
        Refresh(hero);
        const SelectFactorItemInfo* bubble = block->selectFactorItemInfo;
        EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
        // The text is the description followed directly by the factor string, with nothing between
        // them.
        EXPECT_EQ(bubble->desTxt->Text(), lines[1].Des + lines[1].FactorStr);
        EXPECT_EQ(bubble->desTxt->Color() == engine::Color::Grey(), c.gray);
        EXPECT_EQ(bubble->commonTxt->Color() == engine::Color::Grey(), c.gray);
        EXPECT_TRUE(block->factItems[1]->select->ActiveSelf());
    }
    // With nothing selected the next refresh must hide a bubble that is already open, not just
    // leave it unopened.
    for (auto& line : lines)
        line.Select = false;
    Refresh(hero);
    EXPECT_FALSE(block->selectFactorItemInfo->GetGameObject()->ActiveSelf());
}

TEST_F(FactorItemsTest, ATapOnAnIconReportsItsLine)
{
    Refresh(hero);
    // The tap goes through the icon's button to the callback that Refresh passed in, which should
    // fire once with the Id of that line.
    TapOn(block->factItems[1]->btn);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], hero->ShowHeroFactorInfos[1].Id);
}

TEST_F(FactorItemsTest, TheExclusiveSkillAndItsLock)
{
    const SkillInfo* skill = hero->SelfSkillInfo.get();
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(hero->Table, nullptr);
    Refresh(hero);
    EXPECT_EQ(block->selfSkillNameTxt->Text(), skill->Name);
    EXPECT_EQ(block->selfSkillDesTxt->Text(), skill->Des);
    EXPECT_EQ(block->skillLock->ActiveSelf(), !skill->Unlock());
    // The level comes from the hero's table and not from the skill, and the prefix is "LV" without
    // a space, unlike the "Lv " on the icons.
    EXPECT_EQ(block->unLockDesTxt->Text(), "LV" + std::to_string(hero->Table->SkillUnlockCondition));
    ASSERT_NE(skill->ArtTable, nullptr);
    EXPECT_EQ(block->selfSkillIcon->Sprite(),
              view->GetSprite(skill->ArtTable->IconId, GameEnum::AtlasType::Icon));
}

TEST_F(FactorItemsTest, NoHeroDrawsNothing)
{
    // A null hero is accepted: no icon leaves the pool, so all five stay free.
    Refresh(nullptr);
    EXPECT_TRUE(block->factItems.empty());
    EXPECT_EQ(block->factorItemPools.FreeCount(), 5u);
}

TEST_F(FactorItemsTest, ABubbleNeverActiveFindsItsTextsWhenHiddenAndPopsInWhenShown)
{
    auto* bubble = At<SelectFactorItemInfo>(root, "LoneBubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble has not set itself up yet. The first Show has to do that and find the texts, even
    // though it is a request to hide.
    EXPECT_FALSE(bubble->init);
    bubble->Show(false, false, "");
    EXPECT_TRUE(bubble->init);
    EXPECT_NE(bubble->desTxt, nullptr);
    EXPECT_NE(bubble->commonTxt, nullptr);
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());

    // Read only after the first Show, once init is true, so it can serve as the colour to return
    // to.
    const engine::Color authored = bubble->desOldColor;
    bubble->Show(true, true, "Crit +5%");
    EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bubble->desTxt->Text(), "Crit +5%");
    EXPECT_EQ(bubble->desTxt->Color(), engine::Color::Grey());
    // No frame has run since Show, so the scale is still at the start of the pop. Half a second
    // later it has reached 1.
    EXPECT_FLOAT_EQ(bubble->GetTransform()->LocalScale().x, SelectFactorItemInfo::PopFrom);
    App().RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bubble->GetTransform()->LocalScale().x, 1.0f);

    bubble->Show(true, false, "Crit +6%");
    EXPECT_FLOAT_EQ(bubble->GetTransform()->LocalScale().x, SelectFactorItemInfo::PopFrom)
        << "the pop restarts";
    // The third argument is false now, so both texts must leave grey and return to the colours
    // they had at first.
    EXPECT_EQ(bubble->desTxt->Color(), authored);
    EXPECT_EQ(bubble->commonTxt->Color(), bubble->commonTxtOldColor);
}

TEST_F(FactorItemsTest, AnAttributeSumLineShowsNameAndValue)
{
    auto* line = At<PlayerAttriItem>(root, "PlayerAttriItem");
    ASSERT_NE(line, nullptr);
    // The value is passed as finished text and shown as it is, so any shortening such as "12.5K"
    // is done by the caller.
    line->SetData("Attack", "12.5K");
    EXPECT_EQ(line->desTxt->Text(), "Attack");
    EXPECT_EQ(line->valueTxt->Text(), "12.5K");
}

} // namespace
