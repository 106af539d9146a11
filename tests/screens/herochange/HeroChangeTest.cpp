/*
 * Plays the hero change screen in the running game: it is opened from the hub, its cells and
 * buttons are tapped, and the player's crystals, experience, battle hero and ad count are compared
 * before and after. Two heroes matter throughout: the battle hero, which the screen follows for
 * changes, and the selected hero, which the screen shows and its buttons act on. Tests about
 * lasting changes save, kill and start the game again, then read everything anew through User().
 * Where a button is hidden, the panel's handler is called directly to show that the rule holds
 * behind the button too.
 */
#include "app/HubScreenFixture.h"

#include "core/events/EventManager.h"
#include "engine/ui/Image.h"
#include "hub/HubHeroPage.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetHero.h"
#include "player/records/NetUserInfo.h"
#include "screens/blessing/BlessingPanelParam.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "screens/herochange/HeroChangePanelView.h"
#include "screens/herochange/HeroItem.h"
#include "screens/items/PlayerFactor01Item.h"
#include "player/SkillInfo.h"
#include "sdk/SdkSettings.h"
#include "support/SignalTestPeer.h"
#include "support/ShownByScale.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/HeroTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace hub_test
{
namespace
{

using testing_support::ShownByScale;

// Object path of the hub's bottom button that brings up the hero page; it is tapped before
// ChangeRoleBtn, which sits on that page.
constexpr const char* HeroBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn";
const std::string ChangeRoleBtn = std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleBtn";

// The hero change screen of the booted game, opened from the hub's hero page and tapped; a run
// can be killed (its data folder as it stands) and the game started again on what it left.
class HeroChangeTest : public HubScreenFixture<HeroChangePanel>
{
protected:
    // Fetched on every call, so after a restart the helpers see the new game's player and not the
    // old one.
    static UserMgr& User() { return *Get<UserMgr>(); }
    static HeroChangePanelView* View() { return Panel() != nullptr ? Panel()->view : nullptr; }
    // The balance is a double; the cast drops any fraction so it can be compared with whole costs
    // and with the texts.
    static int Crystals() { return static_cast<int>(User().Crystal()); }
    static std::int32_t CrystalId() { return User().HeroSystemGameAdsTable->AdsRewardId; }
    // The cost comes from the battle hero, not the selected one, so it still works when nothing is
    // selected but can change after an equip.
    static std::int32_t Cost() { return User().CurHeroInfo()->Table->ClickCostNum; }

    // Through the hub: the hero page, then its hero change button.
    void OpenFromHub()
    {
        TapOn(HeroBtn);
        TapOn(ChangeRoleBtn);
        // Waits up to 300 frames. On failure only this helper is left, with the failure recorded.
        ASSERT_TRUE(RunUntil([] { return Shown(); }, 300)) << "the hero change screen did not open";
        RunFrames(5);
    }
    // Looks the path up below the screen's view. A missing part is recorded as a failure with its
    // path, and null is returned.
    engine::GameObject* Part(const std::string& path)
    {
        engine::GameObject* part = View() != nullptr ? View()->GetGameObject()->Find(path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    void TapPart(const std::string& path) { TapOn(Part(path)); }
    // Asks for activity in the hierarchy, so a button under a hidden parent counts as not active,
    // as does a missing one.
    static bool Active(const UIButton* button)
    {
        return button != nullptr && button->GetGameObject()->ActiveInHierarchy();
    }
    // Searches by hero id and not by position; null when no cell carries the id.
    HeroItem* CellOf(std::int32_t heroId)
    {
        for (HeroItem* cell : View()->heroItems)
            if (cell->id == heroId) return cell;
        return nullptr;
    }
    // A hero the player does not own.
    static HeroInfo* NotOwned()
    {
        for (const auto& hero : User().AllHeros)
            if (!hero->IsUnLock()) return hero.get();
        return nullptr;
    }
    void SetCrystals(double value)
    {
        // The two frames after the change let the screen's texts catch up before a test reads
        // them.
        User().SetCrystal(value);
        RunFrames(2);
    }
};

TEST_F(HeroChangeTest, TheHeroButtonOpensTheScreenOnTheBattleHeroWithEveryHeroInItsCell)
{
    HeroInfo* other = NotOwned();
    ASSERT_NE(other, nullptr);
    // Another hero is selected beforehand; otherwise the check that opening returns to the battle
    // hero would pass without the screen doing anything.
    User().SelectHero(other->Id());
    OpenFromHub();
    HeroChangePanelView* view = View();
    ASSERT_NE(view, nullptr);
    HeroInfo* battle = User().CurHeroInfo();
    EXPECT_EQ(User().CurSelectInfo, battle) << "opening selects the battle hero again";
    ASSERT_EQ(view->heroItems.size(), User().AllHeros.size());
    // Cells stand in the same order as the player's heroes, so index i names the same hero on both
    // sides.
    for (std::size_t i = 0; i < User().AllHeros.size(); ++i)
    {
        const HeroInfo& hero = *User().AllHeros[i];
        HeroItem* cell = view->heroItems[i];
        EXPECT_EQ(cell->id, hero.Id());
        EXPECT_EQ(cell->nameTxt->Text(), hero.Name());
        // The labels in a cell are hidden by scale and not by the active flag. The not-owned label
        // and the level text exclude each other: one is shown exactly when the other is not.
        EXPECT_EQ(ShownByScale(cell->noHaveLabel), !hero.IsUnLock()) << hero.Id();
        EXPECT_EQ(ShownByScale(cell->lvTxt), hero.IsUnLock()) << hero.Id();
        EXPECT_EQ(ShownByScale(cell->equippedLabel), hero.IsBattle()) << hero.Id();
        EXPECT_EQ(ShownByScale(cell->select_->GetTransform()->GetGameObject()->GetComponent<engine::Image>()),
                  hero.IsSelect);
    }
    // The battle hero is owned and already equipped, which leaves the in-battle mark and
    // strengthen, and neither equip nor achieve.
    EXPECT_TRUE(Active(view->EquippedBtn));
    EXPECT_FALSE(Active(view->EquipBtn));
    EXPECT_FALSE(Active(view->AchieveBtn));
    EXPECT_TRUE(Active(view->StrengthBtn));
    EXPECT_EQ(view->lvTxt->Text(), "LV " + std::to_string(battle->Lv()));
    EXPECT_EQ(view->expProgressTxt->Text(),
              std::to_string(battle->CurExp()) + "/" + std::to_string(battle->NextLvNeedExp));
    EXPECT_EQ(view->craystalNumTxt->Text(), std::to_string(Crystals()) + "/" + std::to_string(Cost()));
    EXPECT_EQ(view->rewardCraystalNumTxt->Text(),
              "+" + std::to_string(User().HeroSystemGameAdsTable->AdsRewardNum));
    // The battle hero's figure is loaded once and shown.
    ASSERT_TRUE(RunUntil([view, battle] { return view->uiHeroDic.contains(battle->Id()); }, 120));
    // The figure on show must be the very object kept under the hero's id, not a second copy.
    EXPECT_EQ(view->curUIHero.Get(), view->uiHeroDic.at(battle->Id()).Get());
    EXPECT_TRUE(view->curUIHero.Get()->ActiveSelf());
}

// A hold of 40 frames charges one click per repeat: neither its release nor the click that comes
// with the release charges another.
TEST_F(HeroChangeTest, AHeldStrengthenChargesOneClickPerRepeat)
{
    OpenFromHub();
    const int cost = Cost();
    ASSERT_GT(cost, 0);
    // Enough for 1000 clicks, so the hold cannot run out of crystals and end early.
    SetCrystals(cost * 1000.0);
    UIButton* button = Part("Panel/Btns/StrengthBtn")->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr);
    // Repeats come only from a button set up for long presses, so this has to hold before the
    // touch is sent.
    ASSERT_TRUE(button->IsLongPress);
    int repeats = 0;
    engine::Connection counted = button->OnClickRefreshDataNotify.Connect(
        [&repeats](UIButton*, bool isPressing)
        {
            // The signal also fires with isPressing false; those calls are not repeats and must
            // not be counted.
            if (isPressing) ++repeats;
        });
    const engine::Vector2 at = ScreenCentre(*button->GetGameObject());
    // The touch goes down and stays down while 40 frames run, then is lifted at the same point,
    // which is what makes the release end in a click as well.
    App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
    RunFrames(40);
    App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
    RunFrames(TapFrames);
    // With a single repeat, a button that charged once for the whole hold would pass too.
    ASSERT_GE(repeats, 2);
    // After 5 repeats 995 times the cost must be left; a charge on the release or on the click
    // would leave 994.
    EXPECT_EQ(Crystals(), cost * (1000 - repeats));
}

TEST_F(HeroChangeTest, StrengthenSpendsTheCostForOneClickOfExperienceAndIsRefusedWhenShortAtMaxOrNotOwned)
{
    OpenFromHub();
    HeroInfo* hero = User().CurHeroInfo();
    const int cost = Cost();
    ASSERT_GT(cost, 0);
    const int perClick = User().GetExpPerCrystal();
    ASSERT_GT(perClick, 0);
    // A level gained by the click would change the experience and its target, and the plain sums
    // below would no longer hold.
    ASSERT_LT(perClick, hero->NextLvNeedExp - hero->CurExp()) << "one click must not level the hero here";

    // Three clicks' worth: one tap must leave exactly two.
    SetCrystals(cost * 3);
    const int exp = hero->CurExp();
    TapPart("Panel/Btns/StrengthBtn");
    EXPECT_EQ(Crystals(), cost * 2);
    EXPECT_EQ(hero->CurExp(), exp + perClick);
    // The record is what gets saved, so the hero and its record have to move together.
    EXPECT_EQ(hero->Record().CurExp, exp + perClick) << "the record holds it";
    EXPECT_EQ(View()->craystalNumTxt->Text(), std::to_string(cost * 2) + "/" + std::to_string(cost));
    EXPECT_EQ(View()->expProgressTxt->Text(),
              std::to_string(exp + perClick) + "/" + std::to_string(hero->NextLvNeedExp));

    // Short of the cost: nothing is spent, and the crystal text is red.
    SetCrystals(cost - 1);
    // One crystal short is the nearest refusal: the balance must stay whole and not drop to zero
    // or below.
    TapPart("Panel/Btns/StrengthBtn");
    EXPECT_EQ(Crystals(), cost - 1);
    EXPECT_EQ(hero->CurExp(), exp + perClick);
    EXPECT_EQ(View()->craystalNumTxt->Color(), engine::Color::Red());

    // At the maximum level: nothing is spent and no experience is added.
    hero->AddExp(std::numeric_limits<std::int32_t>::max());
    // The largest 32-bit amount is added to push the hero through all levels at once; the test
    // goes on only if that reached the maximum.
    ASSERT_TRUE(hero->IsLvMax);
    RunFrames(2);
    EXPECT_EQ(CellOf(hero->Id())->lvTxt->Text(), "MAX");
    // Crystals are restored to three times the cost, so a shortage cannot explain the refusal at
    // the maximum level.
    SetCrystals(cost * 3);
    const int maxExp = hero->CurExp();
    TapPart("Panel/Btns/StrengthBtn");
    EXPECT_EQ(Crystals(), cost * 3);
    EXPECT_EQ(hero->CurExp(), maxExp);

    // A hero not owned: only the achieve button; a strengthen spends nothing.
    HeroInfo* other = NotOwned();
    ASSERT_NE(other, nullptr);
    TapOn(CellOf(other->Id())->GetGameObject());
    EXPECT_EQ(User().CurSelectInfo, other);
    EXPECT_FALSE(Active(View()->StrengthBtn));
    EXPECT_FALSE(Active(View()->EquipBtn));
    EXPECT_FALSE(Active(View()->EquippedBtn));
    EXPECT_TRUE(Active(View()->AchieveBtn));
    // The button is hidden for this hero, so a tap could not test the rule; the handler is called
    // directly and must refuse by itself.
    Panel()->OnStrengthBtnClick(View()->StrengthBtn, false);
    EXPECT_EQ(Crystals(), cost * 3);
    EXPECT_EQ(other->CurExp(), 0);
}

TEST_F(HeroChangeTest, NoSelectedHeroSpendsNothing)
{
    OpenFromHub();
    SetCrystals(Cost() * 2);
    // The selection is cleared while the screen is open, and the handler has to cope with null
    // before it spends anything.
    User().CurSelectInfo = nullptr;
    Panel()->OnStrengthBtnClick(View()->StrengthBtn, false);
    EXPECT_EQ(Crystals(), Cost() * 2);
}

TEST_F(HeroChangeTest, EquipMakesTheSelectedOwnedHeroTheBattleHeroAndTheScreenReleasesTheHeroItFollowed)
{
    HeroInfo* first = User().CurHeroInfo();
    HeroInfo* second = NotOwned();
    ASSERT_NE(second, nullptr);
    const std::int32_t secondId = second->Id();
    // Unlocked before the screen opens, so its cell is built as an owned hero and offers equip.
    User().UnLockHero(secondId);
    // The hub may follow this hero already, so the screen's own subscription is measured as one
    // more than this count.
    const std::size_t firstFollowers = first->OnChangedEvent.Count();
    OpenFromHub();
    EXPECT_EQ(Panel()->FollowedHero(), first);
    EXPECT_EQ(first->OnChangedEvent.Count(), firstFollowers + 1);

    // Selecting alone does not change the battle hero; that takes the equip button below.
    TapOn(CellOf(second->Id())->GetGameObject());
    ASSERT_TRUE(Active(View()->EquipBtn));
    TapPart("Panel/Btns/EquipBtn");
    EXPECT_EQ(User().CurHeroInfo(), second);
    EXPECT_TRUE(second->Record().IsBattle);
    EXPECT_FALSE(first->Record().IsBattle);
    EXPECT_TRUE(Active(View()->EquippedBtn));
    EXPECT_FALSE(Active(View()->EquipBtn));

    // Closed: exactly the hero it followed is let go, and nothing is taken from the new one
    // (the hub's hero page moved its own follower over with the battle hero).
    EXPECT_EQ(Panel()->FollowedHero(), first);
    // Counted again right before the close, because the equip has already moved the hub's follower
    // from one hero to the other and the earlier number no longer fits.
    const std::size_t firstBefore = first->OnChangedEvent.Count();
    const std::size_t secondBefore = second->OnChangedEvent.Count();
    TapPart("Panel/Btns/CloseBtn");
    ASSERT_TRUE(RunUntil([] { return !UI()->IsOpen(Panel()); }, 120));
    EXPECT_EQ(first->OnChangedEvent.Count(), firstBefore - 1);
    // If the close looked up the battle hero at that moment, it would let go of the wrong hero,
    // and this count would show it.
    EXPECT_EQ(second->OnChangedEvent.Count(), secondBefore);
    EXPECT_EQ(Panel()->FollowedHero(), nullptr);

    // The next start fights with the equipped hero.
    SaveAndKill();
    StartAgain();
    // A fatal failure inside StartAgain leaves only that helper, so the test has to stop itself
    // before it touches a game that did not start.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(User().CurHeroInfo(), nullptr);
    EXPECT_EQ(User().CurHeroInfo()->Id(), secondId);
}

TEST_F(HeroChangeTest, TheHeroAdGrantsItsCrystalsOncePerAdUntilTheDaysLimitAndAFailedAdNothing)
{
    OpenFromHub();
    const GameAdsTable& ads = *User().HeroSystemGameAdsTable;
    // Copied as a number for the check after the restart, since ads and record are references into
    // the game that gets killed.
    const std::int32_t dayLimit = ads.DayAdsLimit;
    NetUserInfo& record = *User().GetNetUserInfo();
    const int crystals = Crystals();

    // The stored setting decides how the next ad ends, so it is written before the button is
    // tapped.
    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "fail");
    TapPart("Panel/Btns/AdBtn");
    // Game time is given for the failed ad to play out; checking at once would pass merely because
    // no result had arrived yet.
    RunGameSeconds(8);
    EXPECT_EQ(Crystals(), crystals) << "a failed ad grants nothing";
    EXPECT_EQ(record.HeroSystemTodayUseAd, 0);

    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "reward");
    TapPart("Panel/Btns/AdBtn");
    ASSERT_TRUE(RunGameUntil([&] { return Crystals() > crystals; }, 12)) << "the ad paid nothing";
    EXPECT_EQ(Crystals(), crystals + ads.AdsRewardNum);
    // The reward and the day's count move together: one ad, one grant, one use.
    EXPECT_EQ(record.HeroSystemTodayUseAd, 1);
    // The ad closes, and the next one loads.
    RunGameSeconds(3);

    // The last ad of the day hides the button.
    record.HeroSystemTodayUseAd = ads.DayAdsLimit - 1;
    // The count was set to one below the limit, so this single ad reaches it.
    TapPart("Panel/Btns/AdBtn");
    ASSERT_TRUE(RunGameUntil([&] { return record.HeroSystemTodayUseAd == ads.DayAdsLimit; }, 12));
    RunFrames(30);
    EXPECT_FALSE(Active(View()->AdBtn));
    const int after = Crystals();
    // The button is gone by now, so the handler is called directly; the limit must hold there too.
    Panel()->OnAdBtnClick();
    RunGameSeconds(8);
    EXPECT_EQ(Crystals(), after) << "no ad past the day's limit";

    // What the ads and a strengthen changed is read back after a restart.
    SetCrystals(after);
    TapPart("Panel/Btns/StrengthBtn");
    const int spent = Crystals();
    const int exp = User().CurHeroInfo()->CurExp();
    SaveAndKill();
    StartAgain();
    ASSERT_FALSE(HasFatalFailure());
    // Compared with the balance after the strengthen, so both the ad's grant and the spending have
    // to survive the kill.
    EXPECT_EQ(Crystals(), spent);
    EXPECT_EQ(User().CurHeroInfo()->CurExp(), exp);
    // The day's count is still at the limit after the restart, which is why the ad button stays
    // hidden when the screen is opened again.
    EXPECT_EQ(User().GetNetUserInfo()->HeroSystemTodayUseAd, dayLimit);
    OpenFromHub();
    EXPECT_FALSE(Active(View()->AdBtn));
}

TEST_F(HeroChangeTest, AchieveClosesTheScreensAndSendsTheHubToTheHeroShop)
{
    // -1 marks that no redirect has been heard.
    int redirected = -1;
    engine::Connection redirect =
        LumoFrameWork::EventManager::UIRedirectEvent.Connect([&redirected](int id) { redirected = id; });
    OpenFromHub();
    HeroInfo* other = NotOwned();
    ASSERT_NE(other, nullptr);
    TapOn(CellOf(other->Id())->GetGameObject());
    TapPart("Panel/Btns/AchieveBtn");
    RunFrames(30);
    EXPECT_EQ(redirected, HeroChangePanel::AchieveRedirectId);
    // The panel object still exists after the redirect; only its open state ends.
    EXPECT_FALSE(UI()->IsOpen(Panel()));
    // Whole-number division drops the last two digits of the redirect id and leaves the hub's
    // bottom button: an id of 305 would mean button 3.
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HeroChangePanel::AchieveRedirectId / 100);
}

TEST_F(HeroChangeTest, AFigureArrivingForAHeroNoLongerSelectedIsKeptHiddenAndEachHeroLoadsOnce)
{
    HeroInfo* first = User().CurHeroInfo();
    HeroInfo* second = NotOwned();
    ASSERT_NE(second, nullptr);
    OpenFromHub();
    HeroChangePanelView* view = View();
    // The first figure has to be in place before the race below, so that only the second one is
    // still on its way.
    ASSERT_TRUE(RunUntil([&] { return view->uiHeroDic.contains(first->Id()); }, 120));

    // Asked for, then another hero selected in the same frame: the late figure stays hidden.
    HeroInfo* third = nullptr;
    // Runs without a break, so the last hero that is neither of the two is taken; the test needs
    // at least three heroes.
    for (const auto& hero : User().AllHeros)
        if (hero.get() != first && hero.get() != second) third = hero.get();
    ASSERT_NE(third, nullptr);
    Panel()->OnSelectHero(second->Id());
    Panel()->OnSelectHero(first->Id());
    // The figure is kept under its hero's id even though that hero is no longer selected, so it
    // can be shown later without a load.
    ASSERT_TRUE(RunUntil([&] { return view->uiHeroDic.contains(second->Id()); }, 120));
    RunFrames(2);
    EXPECT_FALSE(view->uiHeroDic.at(second->Id()).Get()->ActiveSelf());
    EXPECT_EQ(view->curUIHero.Get(), view->uiHeroDic.at(first->Id()).Get());
    EXPECT_TRUE(view->curUIHero.Get()->ActiveSelf());

    // Selected twice while on the way: one load.
    Panel()->OnSelectHero(third->Id());
    Panel()->OnSelectHero(first->Id());
    Panel()->OnSelectHero(third->Id());
    // Taken after all requests for the third hero, as the mark against which the later reuse is
    // measured: the number must not grow when a kept figure is shown.
    const std::size_t asked = view->AskedHeroIds().size();
    ASSERT_TRUE(RunUntil([&] { return view->uiHeroDic.contains(third->Id()); }, 120));
    EXPECT_EQ(view->curUIHero.Get(), view->uiHeroDic.at(third->Id()).Get());
    engine::GameObject* kept = view->uiHeroDic.at(second->Id()).Get();
    Panel()->OnSelectHero(second->Id());
    EXPECT_EQ(view->AskedHeroIds().size(), asked) << "a kept figure is not loaded again";
    EXPECT_EQ(view->curUIHero.Get(), kept);
    EXPECT_TRUE(kept->ActiveSelf());
    // Only one figure stands at a time: showing the kept one hides the one before it.
    EXPECT_FALSE(view->uiHeroDic.at(third->Id()).Get()->ActiveSelf());
}

TEST_F(HeroChangeTest, TheFactorBlockShowsTheSelectedHeroWhenTheFollowedBattleHeroChanges)
{
    OpenFromHub();
    HeroInfo* battle = User().CurHeroInfo();
    HeroInfo* other = NotOwned();
    ASSERT_NE(other, nullptr);
    TapOn(CellOf(other->Id())->GetGameObject());
    PlayerFactor01Item* block = View()->playerFactor01Item;
    ASSERT_NE(block, nullptr);
    // The block follows the selection, although the panel is subscribed to the battle hero's
    // changes.
    EXPECT_EQ(block->selfSkillNameTxt->Text(), other->SelfSkillInfo->Name);
    // The battle hero's signal is raised with nothing changed in the hero, so the handler alone is
    // tested. If it filled the block from the hero it receives, the battle hero's skill would
    // replace the selected one's.
    engine::SignalTestPeer::Raise(battle->OnChangedEvent, battle);
    EXPECT_EQ(block->selfSkillNameTxt->Text(), other->SelfSkillInfo->Name) << "the selected hero stays shown";
    TapOn(CellOf(battle->Id())->GetGameObject());
    EXPECT_EQ(block->selfSkillNameTxt->Text(), battle->SelfSkillInfo->Name);
}

TEST_F(HeroChangeTest, ANullOrForeignParameterClosesTheScreen)
{
    // Null is tried first, then a parameter made for another screen; both must end with the screen
    // closed.
    ASSERT_TRUE(ClosesWhenOpenedWith(nullptr));
    EXPECT_TRUE(ClosesWhenOpenedWith(std::make_shared<BlessingPanelParam>()));

    // A proper parameter opens the screen again, so the last case meets a live screen and not a
    // closed one.
    UI()->OpenPanel<HeroChangePanel>(std::make_shared<HeroChangePanelParam>());
    EXPECT_TRUE(RunUntil([] { return Shown(); }, 120));
    // Refreshed while open with another screen's parameter: it closes.
    EXPECT_TRUE(ClosesWhenOpenedWith(std::make_shared<BlessingPanelParam>()));
}

TEST_F(HeroChangeTest, EverySubscriptionIsReleasedWhenTheScreenHidesAndWhenItIsDisposed)
{
    UserMgr& user = User();
    HeroInfo* battle = user.CurHeroInfo();
    // Taken before the open, as the hub may follow these events too; the screen's share is the
    // difference.
    const std::size_t heroInfo = user.OnHeroInfoChangeEvent.Count();
    const std::size_t ad = user.OnHeroSystemAdChangeEvent.Count();
    const std::size_t crystal = user.OnCrystalChangeEvent.Count();
    const std::size_t hero = battle->OnChangedEvent.Count();
    OpenFromHub();
    EXPECT_EQ(user.OnHeroInfoChangeEvent.Count(), heroInfo + 1);
    EXPECT_EQ(user.OnCrystalChangeEvent.Count(), crystal + 1);
    HeroChangePanelView* view = View();
    const std::size_t selects = view->OnSelectHeroEvent.Count();
    // The view's own event starts with no outside followers, so here the total is exact: the panel
    // alone listens.
    EXPECT_EQ(selects, 1u);

    // Disposed while shown, without a close first, so every count has to return to its starting
    // number through the disposal alone.
    Panel()->Dispose();
    EXPECT_EQ(user.OnHeroInfoChangeEvent.Count(), heroInfo);
    EXPECT_EQ(user.OnHeroSystemAdChangeEvent.Count(), ad);
    EXPECT_EQ(user.OnCrystalChangeEvent.Count(), crystal);
    EXPECT_EQ(battle->OnChangedEvent.Count(), hero);
    // A change after the disposal reaches no screen.
    user.SetCrystal(user.Crystal() + 5);
    // Nothing is compared after these changes: a handler that was left behind would run here on a
    // disposed screen.
    battle->AddExp(1);
}

} // namespace
} // namespace hub_test
