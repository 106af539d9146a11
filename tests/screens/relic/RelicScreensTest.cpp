/*
 * Plays through the relic screens on the running game with taps and held touches, then compares
 * the player data, the texts shown and the events raised. A test usually finds a relic, opens a
 * screen with a parameter, acts on it and runs some frames before it looks. Where a button is
 * hidden or disabled the panel's handler is called directly, so that the refusal in the handler
 * itself is tested. The last test takes the player's own way through the hub's tabs instead.
 */
#include "screens/relic/RelicScreensFixture.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/ui/Image.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelView.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/relic/RelicItemInfoPanelParam.h"
#include "screens/relic/RelicItemInfoPanelView.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"
#include "ui/widgets/lists/RelicGridAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// One long walk in which each step starts from the state the last one left: strengthen, equip,
// pick a locked relic, step with the arrows, close.
TEST_F(RelicScreensTest, TheGroupScreenStrengthensAndEquipsTheFoundRelicAndRefusesWhatItCannot)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    ASSERT_FALSE(found->IsLock());
    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = 0;
    RelicInfoPanel* panel = OpenScreen<RelicInfoPanel>(param);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<RelicInfoPanel>());
    RelicInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    // There is one bottom cell for each relic of the group, so the same index can be used for both
    // lists below.
    ASSERT_EQ(view->relicItems.size(), user->AllRelicInfos[0]->RelicItemInfos.size());

    // The found relic is the selected one.
    user->SelectRelic(found->Id());
    // The view needs a moment to take over the new selection before its texts are read.
    RunFrames(2);
    EXPECT_EQ(Text(view->lvTxt), "Lv" + std::to_string(found->Lv()));
    EXPECT_EQ(Text(view->equipTxt), Localized(10887));
    ASSERT_TRUE(view->StrengthBtn->GetGameObject()->ActiveSelf());

    // Points just equal to the price: paid, one level; the next tap is refused.
    const int level = found->Lv();
    user->SetRelicPoint(found->NextLvCost);
    // Finding the relic may already have raised the event, so the count starts again just before
    // the tap.
    factorChanges = 0;
    // With exactly the price in hand this tap leaves 0 points, which is what makes the second tap
    // fail.
    TapOn(view->StrengthBtn->GetGameObject());
    EXPECT_EQ(found->Lv(), level + 1);
    EXPECT_DOUBLE_EQ(user->RelicPoint(), 0.0);
    EXPECT_EQ(factorChanges, 1);
    EXPECT_EQ(Text(view->lvTxt), "Lv" + std::to_string(level + 1));
    tips.clear();
    TapOn(view->StrengthBtn->GetGameObject());
    EXPECT_EQ(found->Lv(), level + 1);
    EXPECT_EQ(tips, std::vector<std::string>{Localized(11058)});

    // Equip, then the button is dimmed and refuses.
    TapOn(view->EquipBtn->GetGameObject());
    EXPECT_TRUE(found->IsEquipped());
    EXPECT_EQ(Text(view->equipTxt), Localized(11184));
    EXPECT_FALSE(view->EquipBtn->IsInteractable());
    // The button no longer takes taps, so the handler is called by hand to show that it refuses a
    // second equip too.
    panel->OnEquipBtnClick();
    EXPECT_EQ(tips.back(), Localized(11068));

    // A relic not found yet, picked in the bottom row: shown locked, and neither handler acts.
    RelicItem* lockedItem = view->relicItems[1];
    // The find opened only the relic at index 0, so index 1 of the same group is still locked.
    const RelicItemInfo* locked = user->AllRelicInfos[0]->RelicItemInfos[1].get();
    ASSERT_TRUE(locked->IsLock());
    TapOn(lockedItem->itemBtn->GetGameObject());
    ASSERT_EQ(user->GetSelectRelicItemInfo(0), locked);
    EXPECT_EQ(Text(view->lvTxt), Localized(10899));
    EXPECT_EQ(Text(view->equipTxt), Localized(10899));
    EXPECT_FALSE(view->StrengthBtn->GetGameObject()->ActiveSelf());
    user->SetRelicPoint(1.0e9);
    // With a billion points in hand, a refusal can only come from the lock and not from the price.
    panel->OnEquipBtnClick();
    panel->OnStrengthBtnClick(view->StrengthBtn, false);
    EXPECT_FALSE(locked->IsEquipped());
    EXPECT_EQ(locked->Lv(), user->AllRelicInfos[0]->RelicItemInfos[1]->Lv());
    // The balance is unchanged, so the refused strengthening took no payment.
    EXPECT_DOUBLE_EQ(user->RelicPoint(), 1.0e9);
    EXPECT_TRUE(found->IsEquipped());

    // The arrows step through the group, wrapping.
    TapOn(view->NextArrowBtn->GetGameObject());
    // The walk starts at index 1, where the locked relic was picked: one step forward gives 2, and
    // two steps back give 1 and then 0.
    EXPECT_EQ(user->GetSelectRelicItemInfo(0), user->AllRelicInfos[0]->RelicItemInfos[2].get());
    TapOn(view->PreArrowBtn->GetGameObject());
    TapOn(view->PreArrowBtn->GetGameObject());
    EXPECT_EQ(user->GetSelectRelicItemInfo(0), user->AllRelicInfos[0]->RelicItemInfos[0].get());

    TapOn(view->CloseBtn->GetGameObject());
    RunFrames(30);
    EXPECT_FALSE(Shown<RelicInfoPanel>());
}

// While the finger is down each repeat buys a level, but the factor change is held back until the
// release, so a long hold raises it once and not once per level.
TEST_F(RelicScreensTest, AHeldStrengthenLevelsOnEveryRepeatAndRaisesTheFactorChangeOnceAtTheRelease)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = 0;
    RelicInfoPanel* panel = OpenScreen<RelicInfoPanel>(param);
    ASSERT_NE(panel, nullptr);
    user->SelectRelic(found->Id());
    RelicInfoPanelView* view = panel->TypedView();
    const int level = found->Lv();
    // Far more points than the hold can spend, so the price never ends it early.
    user->SetRelicPoint(1.0e12);
    factorChanges = 0;
    int repeats = 0;
    // Counts the repeats apart from the panel, so the levels are compared with what the button
    // really sent and not with a guess based on frame timing.
    engine::Connection counted = view->StrengthBtn->OnClickRefreshDataNotify.Connect(
        [&repeats](UIButton*, bool isPressing)
        {
            if (isPressing) ++repeats;
        });
    const engine::Vector2 at = ScreenCentre(*view->StrengthBtn->GetGameObject());
    // Down is queued without an Up, and the finger stays on the button for the 40 frames that
    // follow.
    App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
    RunFrames(40);
    App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
    RunFrames(TapFrames);
    EXPECT_GE(found->Lv(), level + 2);
    // The release also sends a notification, but with isPressing false. It is not counted here,
    // and it must not buy a level either.
    EXPECT_EQ(found->Lv(), level + repeats) << "one level per repeat, none after the finger lifts";
    EXPECT_EQ(factorChanges, 1);

    // The release refused (points spent): the hold's levels still get their one factor change.
    user->SetRelicPoint(found->NextLvCost * 3.5);
    factorChanges = 0;
    App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
    RunFrames(60);
    App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
    RunFrames(TapFrames);
    EXPECT_EQ(factorChanges, 1);
}

TEST_F(RelicScreensTest, AGroupScreenHandedNoGroupClosesOrKeepsTheGroupItShows)
{
    // The hub's stand-in parameter names no group: the screen does not stay open empty.
    RelicInfoPanel* panel = OpenScreen<RelicInfoPanel>(std::make_shared<PanelParamBase>());
    // The panel object exists even though the screen closed itself, so a non-null pointer alone
    // does not mean that it is open.
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown<RelicInfoPanel>());
    OpenScreen<RelicInfoPanel>(nullptr);
    EXPECT_FALSE(Shown<RelicInfoPanel>());
    // Nor does it stay stacked over the hub.
    for (const std::string& name : UI()->StackedNames())
        EXPECT_NE(name, LumoFrameWork::UIManager::NameOf<RelicInfoPanel>());

    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = 1;
    OpenScreen<RelicInfoPanel>(param);
    ASSERT_TRUE(Shown<RelicInfoPanel>());
    // Read through the pointer from the first opening, which relies on the same panel object being
    // used again.
    EXPECT_EQ(panel->CurSlotId, 1);
    auto outside = std::make_shared<RelicInfoPanelParam>();
    // The number of groups is one past the last valid slot. The screen is already showing group 1,
    // so it keeps that group instead of closing.
    outside->SlotId = static_cast<int>(user->AllRelicInfos.size());
    OpenScreen<RelicInfoPanel>(outside);
    EXPECT_TRUE(Shown<RelicInfoPanel>());
    EXPECT_EQ(panel->CurSlotId, 1);
}

TEST_F(RelicScreensTest, AGroupWithNothingChosenOpensOnItsFirstRelic)
{
    // Stays at -1 until a group is found that has relics but none selected or equipped; the loop
    // stops at the first such group.
    std::int32_t slot = -1;
    for (std::size_t group = 0; group < user->AllRelicInfos.size() && slot < 0; ++group)
        if (user->AllRelicInfos[group]->CurSelectItemInfo == nullptr &&
            user->AllRelicInfos[group]->CurEquipRelicItemInfo == nullptr &&
            !user->AllRelicInfos[group]->RelicItemInfos.empty())
            slot = static_cast<std::int32_t>(group);
    ASSERT_GE(slot, 0) << "every group has a chosen relic";
    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = slot;
    RelicInfoPanel* panel = OpenScreen<RelicInfoPanel>(param);
    ASSERT_NE(panel, nullptr);
    RunFrames(2);
    const RelicInfo& group = *user->AllRelicInfos[static_cast<std::size_t>(slot)];
    // The search made sure this was null, so the choice must have been made by opening the screen.
    ASSERT_NE(group.CurSelectItemInfo, nullptr);
    EXPECT_EQ(group.CurSelectItemInfo, group.RelicItemInfos.front().get());
    RelicInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    // The first relic here need not be unlocked, so these texts have to be filled for a locked one
    // as well.
    for (MyText* text : {view->nameTxt, view->lvTxt, view->ownerTxt, view->equipTxt})
    {
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(Text(text).empty()) << text->GetGameObject()->Path();
    }
}

TEST_F(RelicScreensTest, TheFoundRelicScreenShowsTheRelicAndClosesWithoutOne)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    auto param = std::make_shared<RelicItemInfoPanelParam>();
    param->Info = found;
    RelicItemInfoPanel* panel = OpenScreen<RelicItemInfoPanel>(param);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<RelicItemInfoPanel>());
    RelicItemInfoPanelView* view = panel->TypedView();
    // The cell has to carry the id of the relic given in the parameter, not just any picture.
    EXPECT_EQ(view->relicItem->id, found->Id());
    EXPECT_EQ(Text(view->desTxt), found->Des);
    EXPECT_FALSE(Text(view->nameTxt).empty());
    TapOn(view->CloseBtn->GetGameObject());
    RunFrames(30);
    EXPECT_FALSE(Shown<RelicItemInfoPanel>());
    // This parameter carries no relic, so the screen must not stay open with nothing to show.
    OpenScreen<RelicItemInfoPanel>(std::make_shared<PanelParamBase>());
    EXPECT_FALSE(Shown<RelicItemInfoPanel>());
}

// Follows the book's model and its list together: folding a title takes its items out of both, and
// a newly found relic builds everything again with all titles open.
TEST_F(RelicScreensTest, TheBookListsEveryRaceAndAFindRebuildsEveryTitleExpanded)
{
    RelicBookPanel* panel = OpenScreen<RelicBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<RelicBookPanel>());
    ASSERT_EQ(panel->title2ItemModels.size(), user->AllRelicInfos.size());
    for (const auto& [title, items] : panel->title2ItemModels)
    {
        EXPECT_TRUE(title->IsExpand);
        EXPECT_EQ(items.size(), 4u);
    }
    RelicBookPanelView* view = panel->TypedView();
    ASSERT_NE(view->relicAdapter, nullptr);
    // Each group takes five rows, one title and four items, so ten groups would give 50 rows and
    // 46 after one is folded.
    EXPECT_EQ(view->relicAdapter->Data()->Count(), static_cast<int>(user->AllRelicInfos.size() * 5));
    // Fold the first race by a tap on its title row.
    auto* titleRow =
        dynamic_cast<RelicGridAdapter::RelicTitleVH*>(view->relicAdapter->GetItemViewsHolderIfVisible(0));
    // Only rows in view have a holder. Row 0 is the first title, which is in view because the book
    // opens at its top.
    ASSERT_NE(titleRow, nullptr);
    TapOn(titleRow->ClickBtn->GetGameObject());
    EXPECT_FALSE(panel->title2ItemModels[0].first->IsExpand);
    // Folding empties the item list in the model and does not merely hide the rows.
    EXPECT_TRUE(panel->title2ItemModels[0].second.empty());
    EXPECT_EQ(view->relicAdapter->Data()->Count(), static_cast<int>(user->AllRelicInfos.size() * 5 - 4));
    // The find changes the relic data that the book listens to, and the rebuild that follows does
    // not keep the fold.
    FindRelic();
    RunFrames(2);
    EXPECT_TRUE(panel->title2ItemModels[0].first->IsExpand);
    EXPECT_EQ(panel->title2ItemModels[0].second.size(), 4u);
}

// The trait book's groups and items have no icon: their rows show none instead of a blank
// square, while the relic book's show their race's and their relic's.
TEST_F(RelicScreensTest, ABookRowShowsItsIconsOnlyWhenItHasThem)
{
    // Gathers the icons of titles and items alike. An item row without a relic cell adds a null,
    // so the loops below fail on it instead of passing it over.
    const auto titleIcons = [](const RelicGridAdapter::RelicGridAdapter& list)
    {
        std::vector<const engine::Image*> icons;
        for (int i = 0; i < list.VisibleItemsCount(); ++i)
        {
            engine::ListViewsHolder* row = list.GetItemViewsHolder(i);
            if (auto* title = dynamic_cast<RelicGridAdapter::RelicTitleVH*>(row))
                icons.push_back(title->Icon);
            if (auto* item = dynamic_cast<RelicGridAdapter::RelicTitleItemVH*>(row))
                icons.push_back(item->RelicItem != nullptr ? item->RelicItem->icon : nullptr);
        }
        return icons;
    };
    TraitsBookPanel* traits = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(traits, nullptr);
    const auto traitIcons = titleIcons(*traits->TypedView()->traitsAdapter);
    ASSERT_FALSE(traitIcons.empty());
    for (const engine::Image* icon : traitIcons)
    {
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->GetGameObject()->ActiveInHierarchy()) << "a blank icon square";
    }
    // The trait book is cleared away first, so that the relic book is opened and read on its own.
    UI()->ClearPanel();
    RunFrames(30);
    RelicBookPanel* relics = OpenScreen<RelicBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(relics, nullptr);
    const auto relicIcons = titleIcons(*relics->TypedView()->relicAdapter);
    ASSERT_FALSE(relicIcons.empty());
    for (const engine::Image* icon : relicIcons)
    {
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
        // An active icon without a sprite would still be a blank square, so the picture is checked
        // as well.
        EXPECT_NE(icon->ActiveSprite(), nullptr);
    }
}

TEST_F(RelicScreensTest, AGroupScreenAndTheBookReleaseTheirSubscriptionsWhenDisposed)
{
    // Other parts of the game may listen to this event, so only the difference from this count is
    // meaningful.
    const std::size_t before = user->OnRelicInfosChangeEvent.Count();
    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = 0;
    RelicInfoPanel* group = OpenScreen<RelicInfoPanel>(param);
    RelicBookPanel* book = OpenScreen<RelicBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_TRUE(group != nullptr && book != nullptr);
    // One subscription from the group screen and one from the book.
    EXPECT_EQ(user->OnRelicInfosChangeEvent.Count(), before + 2);
    // Dispose is called directly, so the subscriptions must be gone as soon as it returns, with no
    // frames run in between.
    group->Dispose();
    book->Dispose();
    EXPECT_EQ(user->OnRelicInfosChangeEvent.Count(), before);
    // A relic change after that reaches neither.
    FindRelic();
    RunFrames(2);
}

// Every step goes through the hub's own buttons, and each tap waits for the screen or tab before
// it to settle.
TEST_F(RelicScreensTest, TheHubsRelicTabOpensTheBookTheFoundRelicAndItsGroup)
{
    const std::string tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/";
    user->DispatchTaskEvent(GameEnum::TaskType::None, 0);
    for (int level = 101; level <= 118; ++level)
        user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    TapOn(tabs + "Tabs/Btns/RelicTabBtn");
    RunFrames(30);
    TapOn(tabs + "Content/RelicTab/BookBtn");
    RunFrames(30);
    ASSERT_TRUE(Shown<RelicBookPanel>());
    TapOn(UI()->GetPanel<RelicBookPanel>()->TypedView()->CloseBtn->GetGameObject());
    RunFrames(30);
    EXPECT_FALSE(Shown<RelicBookPanel>());
    // The find pays and finds, and the found-relic screen shows the relic found.
    user->SetRelicPoint(user->CurFindRelicCost);
    // Here the button itself has to take the price and draw the relic, whereas FindRelic does both
    // through the user manager without any screen.
    TapOn(tabs + "Content/RelicTab/FindBtn");
    RunFrames(30);
    EXPECT_FALSE(user->AllRelicInfos[0]->IsLock);
    EXPECT_TRUE(Shown<RelicItemInfoPanel>());
    // The found-relic screen lies over the hub and is cleared so that the slot below can take the
    // tap.
    UI()->ClearPanel();
    RunFrames(30);
    // The found race's slot opens its group.
    TapOn(tabs + "Content/RelicTab/Slots/RelicSlotItem0");
    // Slot item 0 stands for group 0, the one the find has just unlocked.
    RunFrames(30);
    EXPECT_TRUE(Shown<RelicInfoPanel>());
}

} // namespace
} // namespace hub_test
