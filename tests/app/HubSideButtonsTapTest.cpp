/*
 * Taps the hub's side buttons, reward chests and main-task bar, and checks that each opens its
 * screen or pays exactly once. The fixture boots the hub, then records error lines, gem flights
 * and redirects through a log sink and event connections, which it drops before the hub shuts
 * down. Tests usually pass levels first to unlock features, tap a part by its path, and wait for a
 * panel or a change of balance. Screens that open by themselves have to be closed before the next
 * tap on the hub, and the chest test runs on the game's clock against cooldowns read from the
 * chests' tables.
 */
#include "app/HubFixture.h"
#include "support/SignalTestPeer.h"

#include "battle/dungeonpanels/FailPanel.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "hub/HubHeroPage.h"
#include "hub/HubSideButtons.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/sign/SignMgr.h"
#include "liveops/sign/SignPanel.h"
#include "mining/MinePanel.h"
#include "platform/AdsConfirmPanel.h"
#include "player/UserMgr.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/research/ResearchPanel.h"
#include "sdk/SdkSettings.h"
#include "tables/rows/WelfareTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr const char* RightColumn = "Panel/RightTop/VerticalContent/";
constexpr const char* LeftColumn = "Panel/Top/LeftTop/VerticalContent/";
// Without a trailing slash, unlike the columns, because the bar itself is tapped; its children are
// reached by adding a slash and a name.
constexpr const char* MainTask = "Panel/RightTop/MainTask";
constexpr const char* CoinFlyBox = "Panel/Top/LeftTop/FlyBox/CoinFlyBoxBtn";
constexpr const char* GemFlyBox = "Panel/Top/LeftTop/FlyBox/GemFlyBoxBtn";

// The hub's side buttons and main-task bar on the booted game, tapped as a player taps them.
class HubSideButtonsTapTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it is checked
        // here before anything reads the booted game.
        if (HasFatalFailure()) return;
        // The sink that was installed is kept so that TearDown can put it back. Error lines are
        // copied into strings because the view handed to the sink need not outlive the call.
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
        m_Connections.push_back(LumoFrameWork::EventManager::AddGemsEvent.Connect(
            [this](int count, engine::Vector3, bool) { gemFlights.push_back(count); }));
        m_Connections.push_back(LumoFrameWork::EventManager::UIRedirectEvent.Connect(
            [this](int id) { redirects.push_back(id); }));
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
    }

    void TearDown() override
    {
        // The handlers and the sink capture this fixture, so they are removed before the base
        // shuts the game down and before the vectors they write to are destroyed.
        m_Connections.clear();
        engine::Log::SetSink(m_PreviousSink);
        HubFixture::TearDown();
    }

    // Reports every level from 101 up to and including the last one, in order: 103 sends 101, 102
    // and 103. The frames at the end let the hub's buttons follow the new progress.
    void PassLevels(int last)
    {
        user->DispatchTaskEvent(GameEnum::TaskType::None, 0);
        for (int level = 101; level <= last; ++level)
            user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
        RunFrames(2);
    }

    // A screen over the hub (a lost fight, the day's first-ad offer) is closed as the player
    // closes it: by its close button.
    template <class TPanel> void CloseByItsButton(const char* path)
    {
        TPanel* panel = UI()->GetPanel<TPanel>();
        // A screen that was never created or is not open is no failure, so callers can try each
        // candidate without knowing which one came up.
        if (panel == nullptr || !UI()->IsOpen(panel)) return;
        // The close button is tapped only after the opening has played out, or after the wait runs
        // out.
        RunUntil([panel] { return !panel->IsOpening(); }, 120);
        TapOn(panel->LiveView()->GetGameObject()->Find(path));
        ASSERT_TRUE(RunUntil([panel] { return !UI()->IsOpen(panel); }, 120)) << path;
    }
    void CloseScreensOverTheHub()
    {
        CloseByItsButton<FailPanel>("Panel/CloseBtn");
        CloseByItsButton<PopGiftPanel>("Panel/CloseButton");
        // Whatever closed above, the hub itself must now be on top. Another screen left over it
        // fails here, with its name, rather than later as a tap that had no effect.
        ASSERT_FALSE(UI()->StackedNames().empty());
        ASSERT_EQ(UI()->StackedNames().back(), "MainPanel");
    }

    // Taps the chest button and the offer's confirm button: the ad plays.
    void ConfirmChestAd(const char* button)
    {
        // A lost fight or an offer may have come up since the last step and would lie over the
        // chest button.
        CloseScreensOverTheHub();
        TapOn(button);
        ASSERT_TRUE(Opened<AdsConfirmPanel>());
        // Opened is true as soon as the panel counts as open; these frames let it settle before
        // its confirm button is tapped.
        RunFrames(40);
        TapOn(UI()->GetPanel<AdsConfirmPanel>()->LiveView()->GetGameObject()->Find("Panel/ConfirmBtn"));
    }

    // A record as last stored.
    static std::string Stored(GameEnum::NetType kind)
    {
        const std::string key = GameHelper::GetGetUrl(kind);
        engine::StoredSettings& settings = engine::StoredSettings::Main();
        // Waits for outstanding writes, so the text read is the record as committed. A record that
        // was never stored gives an empty string.
        settings.WaitCommitted();
        return settings.HasKey(key) ? settings.GetString(key) : std::string();
    }
    static double StoredGems()
    {
        // Parsing runs with exceptions turned off, so empty or broken text yields a value that is
        // not an object and the result is -1, which cannot be mistaken for a real balance.
        const nlohmann::json player =
            nlohmann::json::parse(Stored(GameEnum::NetType::UserMgr), nullptr, false);
        return player.is_object() && player.contains("Gems") ? player["Gems"].get<double>() : -1.0;
    }

    template <class TPanel> bool Opened()
    {
        // The panel is looked up again on each check because it may not exist until some frames
        // after the tap.
        return RunUntil(
            [] { return UI()->GetPanel<TPanel>() != nullptr && UI()->IsOpen(UI()->GetPanel<TPanel>()); },
            120);
    }

    // Searches all errors since SetUp for one line that holds both the opening call's name and the
    // panel's name.
    bool Refused(const std::string& panel) const
    {
        for (const std::string& line : errors)
            if (line.find("OpenPanelByName") != std::string::npos && line.find(panel) != std::string::npos)
                return true;
        return false;
    }

    // A path that finds no part counts as not shown, and so does a part whose own flag is on under
    // a hidden parent.
    static bool Shown(const std::string& path)
    {
        const engine::GameObject* part = HubPart(path);
        return part != nullptr && part->ActiveInHierarchy();
    }

    UserMgr* user = nullptr;
    std::vector<std::string> errors;
    // The count carried by each gem flight event, in order, so a test can check both how many
    // flights were started and their sizes.
    std::vector<int> gemFlights;
    std::vector<int> redirects;

private:
    engine::Log::Sink m_PreviousSink;
    std::vector<engine::Connection> m_Connections;
};

TEST_F(HubSideButtonsTapTest, EachFeatureButtonOpensItsScreen)
{
    PassLevels(113);
    TapOn(std::string(RightColumn) + "DailyTaskBtn");
    EXPECT_TRUE(Opened<DailyTaskPanel>());
    // The screen is cleared after each check so that the next tap meets the hub and not the panel
    // just opened.
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Get<SignMgr>()->IsUnLock());
    ASSERT_TRUE(Shown(std::string(RightColumn) + "SignBtn"));
    TapOn(std::string(RightColumn) + "SignBtn");
    EXPECT_TRUE(Opened<SignPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "TurnTableBtn"));
    TapOn(std::string(LeftColumn) + "TurnTableBtn");
    EXPECT_TRUE(Opened<LuckyDrawPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    PlacementMgr* idle = Get<PlacementMgr>();
    // The minute tick is called directly instead of waiting on the clock. The loop stops once the
    // icon is due, or after 600 ticks, in which case the check below fails.
    for (int i = 0; i < 600 && !idle->ShowIcon(); ++i)
        idle->OneMinuteTick();
    RunFrames(2);
    ASSERT_TRUE(Shown(std::string(LeftColumn) + "PlacementBtn"));
    TapOn(std::string(LeftColumn) + "PlacementBtn");
    EXPECT_TRUE(Opened<PlacementPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "PassBtn"));
    TapOn(std::string(LeftColumn) + "PassBtn");
    EXPECT_TRUE(Opened<PassPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "MainBookBtn"));
    TapOn(std::string(LeftColumn) + "MainBookBtn");
    EXPECT_TRUE(Opened<IllustratedBookPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown("Panel/Top/LeftTop/BlessBtn"));
    TapOn("Panel/Top/LeftTop/BlessBtn");
    EXPECT_TRUE(Opened<BlessingPanel>());
}

// While a bottom page is open its dimming mask covers the side buttons: they still answer their
// first tap (the mask takes none), with the hero page's style view shown, and the settings
// button stays on screen.
TEST_F(HubSideButtonsTapTest, SideButtonsAnswerWhileTheHeroPageShowsItsStyleView)
{
    PassLevels(113);
    ASSERT_NE(Get<GiftMgr>(), nullptr);
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    RunFrames(30);
    TapOn(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleFactorStyleBtn");
    RunFrames(30);
    TapOn(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleFactorStyleBtn");
    RunFrames(30);
    const engine::GameObject* settings = HubView()->SettingBtn->GetGameObject();
    EXPECT_TRUE(settings->ActiveInHierarchy());

    struct Side
    {
        // Opened is a template on the panel class, so each row wraps its own call in a function to
        // let one loop serve different screens.
        std::string path;
        std::function<bool()> opened;
    };
    const std::vector<Side> sides{
        {std::string(LeftColumn) + "MainBookBtn", [this] { return Opened<IllustratedBookPanel>(); }},
        {std::string(LeftColumn) + "PassBtn", [this] { return Opened<PassPanel>(); }},
        {std::string(RightColumn) + "DailyTaskBtn", [this] { return Opened<DailyTaskPanel>(); }},
    };
    for (const Side& side : sides)
    {
        SCOPED_TRACE(side.path);
        ASSERT_TRUE(Shown(side.path));
        const engine::GameObject* button = HubPart(side.path);
        std::vector<engine::RaycastResult> hits;
        // The raycast lists what lies under the button's centre, topmost first. The first hit must
        // be the button or a child of it such as its icon; if the dimming mask took taps, the mask
        // would come first.
        engine::EventSystem::Current()->RaycastAll(ScreenCentre(*button), hits);
        ASSERT_FALSE(hits.empty());
        const engine::GameObject* top = hits.front().gameObject.Get();
        EXPECT_TRUE(top == button ||
                    (top != nullptr && top->GetTransform()->IsChildOf(button->GetTransform())))
            << "a tap reaches " << (top != nullptr ? top->Name() : std::string("nothing"));
        TapOn(side.path);
        EXPECT_TRUE(side.opened());
        UI()->ClearPanel();
        RunFrames(30);
        // Closing the screen must not hide the settings button either, so it is checked again
        // after every round.
        EXPECT_TRUE(settings->ActiveInHierarchy());
    }
}

TEST_F(HubSideButtonsTapTest, TheLearnPagesEntriesOpenTheMiningAndResearchScreens)
{
    OpenEveryOverlay();
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/LearnBtn");
    RunFrames(30);
    // The page must be the selected one before its entries are tapped; otherwise a failure below
    // could not be told from a page that never opened.
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::LearnPage);
    TapOn("Panel/Bottom/MenuContent/LearnMenu/Page/Panel/Mining/Mining");
    EXPECT_TRUE(Opened<MinePanel>());
    UI()->ClearPanel();
    RunFrames(30);
    TapOn("Panel/Bottom/MenuContent/LearnMenu/Page/Panel/TechTree/Tech");
    EXPECT_TRUE(Opened<ResearchPanel>());
}

TEST_F(HubSideButtonsTapTest, TheMainTaskBarTakesAFinishedTaskOnce)
{
    MainTaskMgr* tasks = Get<MainTaskMgr>();
    MainTaskInfo* first = tasks->CurMainTaskInfo();
    ASSERT_NE(first, nullptr);
    PassLevels(103); // the first task: pass level 103
    ASSERT_TRUE(first->Finish());
    EXPECT_TRUE(Shown(std::string(MainTask) + "/renwuwancheng"));
    const double gems = user->Gems();
    TapOn(MainTask);
    const double afterTake = user->Gems();
    EXPECT_GT(afterTake, gems);
    // Exactly one flight with a count of 5; a second flight or another count would make the
    // vectors differ.
    EXPECT_EQ(gemFlights, std::vector<int>{5});
    // Taking the reward must move the bar on to another task. That one is unfinished, so the
    // second tap has nothing to pay, and both the balance and the number of flights stay as they
    // were.
    ASSERT_NE(tasks->CurMainTaskInfo(), first);
    EXPECT_FALSE(tasks->CurMainTaskInfo()->Finish());
    TapOn(MainTask);
    EXPECT_DOUBLE_EQ(user->Gems(), afterTake);
    EXPECT_EQ(gemFlights.size(), 1u);
}

TEST_F(HubSideButtonsTapTest, TheDaysFirstAdOffersItsPopUpPack)
{
    // The signal is raised directly, so the offer is tested without playing an ad.
    engine::SignalTestPeer::Raise(user->OnFirstWatchAds);
    // The pop-up offer screen opens by name.
    EXPECT_TRUE(Opened<PopGiftPanel>());
    EXPECT_FALSE(Refused("PopGiftPanel"));
}

TEST_F(HubSideButtonsTapTest, AChestButtonShowsAfterItsCooldownAndAWatchedAdPaysItOnceUpToTheDayLimit)
{
    PassLevels(103);
    FlyWelfareMgr* chests = Get<FlyWelfareMgr>();
    ASSERT_TRUE(chests->IsUnLock());
    ASSERT_EQ(chests->AllFlyWelfareInfos().size(), 2u) << "one chest per button";
    FlyWelfareInfo* coinChest = chests->AllFlyWelfareInfos()[0].get();
    FlyWelfareInfo* gemChest = chests->AllFlyWelfareInfos()[1].get();
    ASSERT_EQ(coinChest->rewardInfo.RewardType, GameEnum::RewardType::Coin);
    ASSERT_EQ(gemChest->rewardInfo.RewardType, GameEnum::RewardType::Gems);
    // The cooldowns come from the tables, so the waits below follow the data instead of fixed
    // times.
    const int coinCd = coinChest->Table->CD;
    const int gemCd = gemChest->Table->CD;
    // The timeline below needs this order: the coin chest appears at its cooldown, stays for
    // LastTime, and must be gone before the gem chest is due. With a coin cooldown of 60 and a
    // stay of 30, for instance, the gem cooldown has to be above 90.
    ASSERT_LT(coinCd + coinChest->Table->LastTime, gemCd)
        << "the coin chest is gone when the gem chest shows";
    EXPECT_FALSE(Shown(CoinFlyBox));
    EXPECT_FALSE(Shown(GemFlyBox));

    // Each button shows once its chest's cooldown has run on the game's clock.
    RunGameSeconds(coinCd - 3);
    EXPECT_FALSE(Shown(CoinFlyBox));
    ASSERT_TRUE(RunGameUntil([] { return Shown(CoinFlyBox); }, 6)) << "no coin chest after its cooldown";
    EXPECT_FALSE(Shown(GemFlyBox));
    // If the coin button appeared right at its cooldown, this again ends 3 seconds before the gem
    // chest is due.
    RunGameSeconds(gemCd - coinCd - 3);
    EXPECT_FALSE(Shown(CoinFlyBox)) << "its time ran out";
    EXPECT_FALSE(Shown(GemFlyBox));
    ASSERT_TRUE(RunGameUntil([] { return Shown(GemFlyBox); }, 6)) << "no gem chest after its cooldown";
    ASSERT_TRUE(gemChest->IsShow);

    // The tap offers the chest's reward for an ad; closing the offer pays nothing.
    const double gems = user->Gems();
    CloseScreensOverTheHub();
    TapOn(GemFlyBox);
    ASSERT_TRUE(Opened<AdsConfirmPanel>());
    RunFrames(40);
    AdsConfirmPanel* offer = UI()->GetPanel<AdsConfirmPanel>();
    // The offer must carry the same reward id and amount as the chest's table row, since this is
    // what the player is promised before watching.
    ASSERT_TRUE(offer->rewardInfo.has_value());
    EXPECT_EQ(offer->rewardInfo->RewardId, gemChest->Table->RewardId);
    EXPECT_DOUBLE_EQ(offer->rewardInfo->Count, gemChest->Table->RewardNum);
    TapOn(offer->LiveView()->GetGameObject()->Find("Panel/CloseBtn"));
    ASSERT_TRUE(RunUntil([] { return !UI()->IsOpen(UI()->GetPanel<AdsConfirmPanel>()); }, 120));
    // A failed ad pays nothing either.
    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "fail");
    // The stored AdResult setting decides how the simulated ad ends, so it is written before the
    // ad is started.
    ConfirmChestAd(GemFlyBox);
    RunGameSeconds(8);
    EXPECT_DOUBLE_EQ(user->Gems(), gems);
    EXPECT_TRUE(gemFlights.empty());
    EXPECT_EQ(gemChest->TodayTakeCount(), 0);
    // A failed ad does not use up the chest: it is still on screen and can be tried again.
    ASSERT_TRUE(Shown(GemFlyBox));

    // A watched ad pays the chest once, saves it, hides the button and flies the gems up.
    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "reward");
    ConfirmChestAd(GemFlyBox);
    ASSERT_TRUE(RunGameUntil([this, gems] { return user->Gems() > gems; }, 20))
        << "the ad did not pay the chest";
    // The balance has just moved; the extra seconds give a second payment the chance to show up
    // before the exact amount is checked.
    RunGameSeconds(3);
    EXPECT_DOUBLE_EQ(user->Gems(), gems + gemChest->Table->RewardNum);
    // One entry in all, so neither the closed offer nor the failed ad started a flight.
    EXPECT_EQ(gemFlights, std::vector<int>{8});
    EXPECT_FALSE(gemChest->IsShow);
    EXPECT_FALSE(Shown(GemFlyBox));
    EXPECT_EQ(gemChest->TodayTakeCount(), 1);
    // The chest's record must already be stored with one take for id 102, without the test asking
    // for a save.
    EXPECT_NE(Stored(GameEnum::NetType::FlyWelfareMgr).find("{\"Id\":102,\"TodayTakeCount\":1}"),
              std::string::npos)
        << Stored(GameEnum::NetType::FlyWelfareMgr);
    EXPECT_DOUBLE_EQ(StoredGems(), gems + gemChest->Table->RewardNum);

    // The day's other takes, then the limit: the chest stays away.
    const int limit = gemChest->Table->DayLimit;
    // Starts at 2 because the first take is done above; a limit of 3 gives rounds 2 and 3. After
    // each take the chest has to come back, so every round waits up to a full cooldown and 5
    // seconds more.
    for (int take = 2; take <= limit; ++take)
    {
        ASSERT_TRUE(RunGameUntil([] { return Shown(GemFlyBox); }, gemCd + 5)) << "take " << take;
        ConfirmChestAd(GemFlyBox);
        ASSERT_TRUE(RunGameUntil([gemChest, take] { return gemChest->TodayTakeCount() == take; }, 20))
            << "take " << take;
    }
    RunGameSeconds(3);
    EXPECT_DOUBLE_EQ(user->Gems(), gems + limit * gemChest->Table->RewardNum);
    // The parentheses build a vector of limit entries, each 8; braces would make a list of two
    // numbers.
    EXPECT_EQ(gemFlights, std::vector<int>(static_cast<std::size_t>(limit), 8));
    EXPECT_EQ(gemChest->TodayRemainTakeCount(), 0);
    // Here a wait that runs out is the success: a whole cooldown and 5 seconds pass and the button
    // never shows.
    EXPECT_FALSE(RunGameUntil([] { return Shown(GemFlyBox); }, gemCd + 5)) << "past the day limit";
    // An offer confirmed past the limit (the button is hidden, so as the button would) pays
    // nothing and flies nothing up when its ad ends.
    Hub()->Section<HubSideButtons>()->OnFlyBoxConfirm(gemChest->Table->Id, engine::Vector3{});
    // The setting still makes ads succeed, so only the day limit can keep this one from paying.
    // The wait is as long as the one for the failed ad.
    RunGameSeconds(8);
    EXPECT_DOUBLE_EQ(user->Gems(), gems + limit * gemChest->Table->RewardNum);
    EXPECT_EQ(gemFlights.size(), static_cast<std::size_t>(limit));
}

} // namespace
} // namespace hub_test
