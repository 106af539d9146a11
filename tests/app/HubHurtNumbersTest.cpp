/*
 * Broadcasts battle and reward events by hand and checks what the hub shows in answer: damage
 * numbers taken from a pool, and icons flown by three item controllers. Set-up waits for a full
 * pool, pauses the battle and waits until no number or icon is moving; the counts in the tests
 * rest on that idle start. Most results are read straight after a broadcast, before a frame can
 * land anything, and then frames run until all is at rest. The last test follows the coin and gem
 * counters instead.
 */
#include "app/HubFixture.h"

#include "battle/views/NumType.h"
#include "battle/views/NumberEntity.h"
#include "battle/views/NumberView.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "core/view/GameHelperView.h"
#include "hub/HubHurtNumbers.h"
#include "player/UserMgr.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/text/MyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace hub_test
{
namespace
{

using LumoFrameWork::EventManager;

// The hub's damage numbers and fly-ups with the battle paused, so only the test's events reach
// them.
class HubHurtNumbersTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // A fatal failure inside the base set-up ends only that function, so without this return
        // the lines below would go on to use a hub that may not be there.
        if (HasFatalFailure()) return;
        m_Numbers = Hub()->Section<HubHurtNumbers>();
        ASSERT_NE(m_Numbers, nullptr);
        ASSERT_TRUE(RunUntil([this] { return m_Numbers->PoolSize() == HubHurtNumbers::numberMax; }, 120));
        // The pause comes before the wait for free numbers, because hits from a running battle
        // could keep taking them. What is already in flight is still expected to land.
        EventManager::GamePauseStateEvent.BroadCastEvent(true);
        ASSERT_TRUE(RunUntil([this] { return m_Numbers->FreeCount() == HubHurtNumbers::numberMax; }, 120));
        ASSERT_TRUE(RunUntil([] { return AllResting(); }, 240));
    }

    static bool AllResting()
    {
        MainPanelView* view = HubView();
        for (UIFloatItemsCtl* ctrl : {view->coinItemsCtrl, view->gemItemsCtrl, view->localCoinItemsCtrl})
            if (ctrl->RestingCount() < static_cast<std::size_t>(ctrl->InitCount)) return false;
        return true;
    }
    // Icons missing from the initial stock count as flying: a stock of 20 with 17 resting gives 3.
    // The cast comes first so that the subtraction is signed.
    static int Flying(const UIFloatItemsCtl* ctrl)
    {
        return ctrl->InitCount - static_cast<int>(ctrl->RestingCount());
    }
    // A hidden number is told by its scale, not by an active flag.
    static bool Shown(const NumberView* view) { return view->GetTransform()->LocalScale().x > 0.5f; }

    HubHurtNumbers* m_Numbers = nullptr;
};

TEST_F(HubHurtNumbersTest, NumbersShowTheHitRedForACriticalAndTakeTheirOrderFromTheFlight)
{
    struct Case
    {
        double count;
        NumType type;
        // Null means the expected text is built with the game's own number format.
        const char* text;
        engine::Color colour;
    };
    const Case cases[] = {
        {12.0, NumType::Red, "- 12", engine::Color{1, 0, 0, 1}},
        {7.0, NumType::Whilte, "- 7", engine::Color::White()},
        {0.0, NumType::MissOrReduceHurt, "- 0", engine::Color::White()},
        {1234.0, NumType::Whilte, nullptr, engine::Color::White()},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        EventManager::ShowHurtNumberEvent.BroadCastEvent(c.count, c.type, engine::Vector3{0, 1, 0});
        // Counts the hits so far. No frame runs inside this loop, so none lands: the third hit
        // must find three numbers moving and get order 3.
        ++index;
        ASSERT_EQ(m_Numbers->MovingCount(), static_cast<std::size_t>(index));
        NumberView* shown = m_Numbers->MovingViews().back();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->numberTxt()->Text(),
                  c.text != nullptr ? std::string(c.text) : "- " + GameMath::GetDoubleString(c.count, false));
        EXPECT_EQ(shown->numberTxt()->Color(), c.colour);
        EXPECT_FLOAT_EQ(shown->numberTxt()->FontSize(), 40.0f);
        // With three in flight before it, a number's order is 4.
        EXPECT_EQ(shown->OrderInLayer(), index);
        EXPECT_TRUE(Shown(shown));
        EXPECT_EQ(shown->GetTransform()->Parent(), HubView()->HurtRectTransform());
    }
    // Each lands: hidden and free again.
    ASSERT_TRUE(RunUntil([this] { return m_Numbers->MovingCount() == 0; }, 60));
    EXPECT_EQ(m_Numbers->FreeCount(), HubHurtNumbers::numberMax);
    for (std::size_t slot = 0; slot < HubHurtNumbers::numberMax; ++slot)
        EXPECT_FALSE(Shown(m_Numbers->SlotView(slot)));
}

TEST_F(HubHurtNumbersTest, ASixteenthHitTakesOverTheOldestNumberWhoseFirstRiseStops)
{
    // The two columns lie apart so that a leftover of the first rise would show as a change in x.
    const engine::Vector3 first{-3.0f, 0.0f, 0.0f};
    const engine::Vector3 later{3.0f, 0.0f, 0.0f};
    for (int i = 0; i < 15; ++i)
        EventManager::ShowHurtNumberEvent.BroadCastEvent(1.0 + i, NumType::Whilte, first);
    ASSERT_EQ(m_Numbers->FreeCount(), 0u);
    ASSERT_EQ(m_Numbers->MovingCount(), 15u);
    std::set<NumberView*> distinct;
    for (NumberView* view : m_Numbers->MovingViews())
        distinct.insert(view);
    EXPECT_EQ(distinct.size(), 15u);
    // Taken before the next hit, which moves this view from the front of the list to the back.
    NumberView* oldest = m_Numbers->MovingViews().front();

    EventManager::ShowHurtNumberEvent.BroadCastEvent(99.0, NumType::Red, later);
    // The oldest view shows the new number and is now the newest in flight, in one list only.
    EXPECT_EQ(m_Numbers->MovingCount(), 15u);
    EXPECT_EQ(m_Numbers->FreeCount(), 0u);
    const std::vector<NumberView*> moving = m_Numbers->MovingViews();
    EXPECT_EQ(moving.back(), oldest);
    EXPECT_EQ(std::count(moving.begin(), moving.end(), oldest), 1);
    EXPECT_EQ(oldest->numberTxt()->Text(), "- 99");
    // The order is 15, not 16: the view leaves the list before it joins again, so 14 others are in
    // flight ahead of it.
    EXPECT_EQ(oldest->OrderInLayer(), 15);
    const float x = oldest->Position().x;

    // Only the second rise moves it: it keeps the later hit's column while the rest land.
    for (int frame = 0; frame < 30 && m_Numbers->MovingCount() > 1; ++frame)
    {
        RunFrames(1);
        EXPECT_NEAR(oldest->Position().x, x, 1e-3f);
        // The last number may have landed in this frame, and back() needs a list that is not
        // empty. Once the view itself has landed it is hidden, so it is checked only while in
        // flight.
        if (m_Numbers->MovingCount() > 0 && m_Numbers->MovingViews().back() == oldest)
        {
            EXPECT_TRUE(Shown(oldest));
        }
    }
    ASSERT_TRUE(RunUntil([this] { return m_Numbers->MovingCount() == 0; }, 60));
    EXPECT_EQ(m_Numbers->FreeCount(), HubHurtNumbers::numberMax);
    EXPECT_FALSE(Shown(oldest));
}

TEST_F(HubHurtNumbersTest, MonsterDeathsFlyCoinsOnTheLocalController)
{
    MainPanelView* view = HubView();
    struct Case
    {
        bool boss;
        int low;
        int high;
    };
    for (const Case& c : {Case{true, 6, 8}, Case{false, 3, 5}, Case{true, 6, 8}, Case{false, 3, 5}})
    {
        EventManager::MonsterEntityDieEvent.BroadCastEvent(engine::Vector3{0, 2, 0}, c.boss);
        // Read before any frame runs, so no coin has come back to rest yet.
        const int flying = Flying(view->localCoinItemsCtrl);
        EXPECT_GE(flying, c.low) << c.boss;
        EXPECT_LE(flying, c.high) << c.boss;
        EXPECT_EQ(Flying(view->coinItemsCtrl), 0);
        EXPECT_EQ(view->localCoinItemsCtrl->Canvas()->SortingLayerName(), "UI");
        // Coins still in the air would be added to the next case's count.
        ASSERT_TRUE(RunUntil([] { return AllResting(); }, 240));
    }
}

TEST_F(HubHurtNumbersTest, GemsFlyTheirOwnIconsAndTopGainsReturnToTheNormalLayer)
{
    MainPanelView* view = HubView();
    EventManager::AddGemsEvent.BroadCastEvent(5, engine::Vector3{0, 0, 0}, false);
    // The icon count may exceed the amount: 5 gems fly as 5 to 8 icons.
    EXPECT_GE(Flying(view->gemItemsCtrl), 5);
    EXPECT_LE(Flying(view->gemItemsCtrl), 8);
    ASSERT_TRUE(RunUntil([] { return AllResting(); }, 240));

    // Stars take the gems' way.
    EventManager::AddStarsEvent.BroadCastEvent(2, engine::Vector3{0, 0, 0}, false);
    EXPECT_GE(Flying(view->gemItemsCtrl), 2);
    ASSERT_TRUE(RunUntil([] { return AllResting(); }, 240));

    // The last argument asks for the top layer. The canvas must be on it during the flight and
    // back on the normal one when the icons rest.
    EventManager::AddCoinsEvent.BroadCastEvent(4, engine::Vector3{0, 0, 0}, true);
    EXPECT_GE(Flying(view->coinItemsCtrl), 4);
    EXPECT_LE(Flying(view->coinItemsCtrl), 6);
    EXPECT_EQ(Flying(view->localCoinItemsCtrl), 0);
    EXPECT_EQ(view->coinItemsCtrl->Canvas()->SortingLayerName(), "TopUI");
    ASSERT_TRUE(RunUntil([] { return AllResting(); }, 240));
    EXPECT_EQ(view->coinItemsCtrl->Canvas()->SortingLayerName(), "UI");
}

TEST_F(HubHurtNumbersTest, TheCounterRollsFromTheShownValueToTheBalanceOnceTheFirstIconLands)
{
    UserMgr* user = Get<UserMgr>();
    ASSERT_NE(user, nullptr);
    // Shown value and balance start equal, so the roll covers just the 5000 coins and 300 gems
    // credited below.
    user->SetShowCoin(user->Coin());
    user->SetShowGems(user->Gems());
    const double shownCoins = user->ShowCoin();
    // Credited first, as every gain is; the fly-up only shows it.
    user->SetCoin(user->Coin() + 5000.0);
    user->SetGems(user->Gems() + 300.0);
    // The 3 sets the fly-up, not the counter: the roll must still end at the full balance, 5000
    // higher.
    EventManager::AddCoinsEvent.BroadCastEvent(3, engine::Vector3{0, 0, 0}, false);
    EventManager::AddGemsEvent.BroadCastEvent(3, engine::Vector3{0, 0, 0}, false);
    // Two frames are too short for an icon to land, so the counter must not have moved.
    RunFrames(2);
    EXPECT_DOUBLE_EQ(user->ShowCoin(), shownCoins);

    std::vector<double> shown;
    // Connected after the still frames, so the list holds the steps of the roll alone.
    engine::Connection rolled =
        user->OnShowCoinChangeEvent.Connect([&shown](double v) { shown.push_back(v); });
    ASSERT_TRUE(RunUntil(
        [user] { return user->ShowCoin() == user->Coin() && user->ShowGems() == user->Gems(); }, 180));
    // More than three steps tell a roll from a jump, and the sorted order shows that it never runs
    // backwards.
    EXPECT_GT(shown.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(HubView()->coinNum->Text(), GameMath::GetDoubleString(user->Coin(), false));
    EXPECT_EQ(HubView()->diamondNum->Text(), MainPanelView::GemText(user->Gems()));
    // Icons that land after the roll has ended must not push the counter past the balance.
    RunSeconds(1.0);
    EXPECT_DOUBLE_EQ(user->ShowCoin(), user->Coin());
}

} // namespace
} // namespace hub_test
