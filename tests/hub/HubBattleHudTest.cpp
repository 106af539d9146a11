// The hub's battle HUD on the real content: the main-line bars and boss button following the
// map manager, the boss appearance, the chapter battle layout and header, and the chapter page.
#include "HubBattleHudFixture.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterItem.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/LocalizationExtensions.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/MapTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <cmath>
#include <optional>

namespace hub_test
{
namespace
{

class HubBattleHudTest : public HubBattleHudFixture
{
protected:
    // A bar is the parent object of its fill image and is reached through it, so the fill must be
    // bound. Hud() builds the section here if no test step has done so yet.
    engine::GameObject* NormalBar()
    {
        return Hud().normalBattleProgresFg->GetTransform()->Parent()->GetGameObject();
    }
    engine::GameObject* BossBar()
    {
        return Hud().bossBattleProgresFg->GetTransform()->Parent()->GetGameObject();
    }

    // Null when the id has no info or the info is of another kind, so callers assert the result
    // before use.
    BattleChapterInfo* Chapter(std::int32_t id)
    {
        return dynamic_cast<BattleChapterInfo*>(User().GetChapterInfo(id));
    }
};

TEST(HubBattleHudProgress, WaveAndBossFillsWithoutDividingByNothing)
{
    struct Case
    {
        // The wave is an index from 0 and the divisor is waves - 1, so index 3 of 5 gives 3 / 4 =
        // 0.75.
        std::int32_t wave, waves;
        float fill;
    };
    // A map of 5 waves fills 0, 0.25, 0.5, 0.75 on waves 1 to 4; a cycle of one wave has no
    // second wave to divide by and shows the start.
    for (const Case& c : {Case{0, 5, 0.0f}, Case{1, 5, 0.25f}, Case{2, 5, 0.5f}, Case{3, 5, 0.75f},
                          Case{0, 1, 0.0f}, Case{0, 0, 0.0f}})
        EXPECT_FLOAT_EQ(HubBattleHud::NormalProgress(c.wave, c.waves), c.fill) << c.wave << " of " << c.waves;
    struct Boss
    {
        std::int32_t left, total;
        float fill;
    };
    // Time left over total time: 30 of 60 gives 0.5. With a total of 0, plain float division would
    // give NaN for 0 left and infinity for 5 left; both have to come out as 0.
    for (const Boss& c :
         {Boss{30, 60, 0.5f}, Boss{60, 60, 1.0f}, Boss{0, 60, 0.0f}, Boss{0, 0, 0.0f}, Boss{5, 0, 0.0f}})
    {
        const float fill = HubBattleHud::BossProgress(c.left, c.total);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << c.left << " of " << c.total;
    }
}

TEST_F(HubBattleHudTest, TheNewestMapShowsTheWaveBarAndNoBossButton)
{
    // These are asserted first because Active treats null as inactive, and a missing button would
    // otherwise pass the checks for a hidden one.
    ASSERT_TRUE(Hud().Bound());
    ASSERT_NE(Hud().normalBattleProgresFg, nullptr);
    ASSERT_NE(Hud().bossBattleProgresFg, nullptr);
    ASSERT_NE(Hud().BossBtn, nullptr);
    Map* map = Maps().CurMap();
    ASSERT_NE(map, nullptr);
    // HaveBoss is true on this map and false on the passed one in the next test, where the button
    // is offered.
    ASSERT_TRUE(map->HaveBoss);
    EXPECT_EQ(Hud().mapLvTxt->Text(), map->Name());
    // Stops before the last index: a map of 5 waves is checked at 0 to 3. A map of one wave skips
    // the loop, so the division by WaveMax() - 1 below does not meet 0.
    for (std::int32_t wave = 0; wave + 1 < map->WaveMax(); ++wave)
    {
        map->SetCurWaveIndex(wave);
        engine::SignalTestPeer::Raise(Maps().OnMapChangedEvent);
        EXPECT_TRUE(Active(NormalBar()));
        EXPECT_FALSE(Active(BossBar()));
        EXPECT_FALSE(Active(Hud().BossBtn)) << "wave " << wave;
        EXPECT_FLOAT_EQ(Hud().normalBattleProgresFg->FillAmount(),
                        static_cast<float>(wave) / static_cast<float>(map->WaveMax() - 1));
    }
}

TEST_F(HubBattleHudTest, APassedMapOffersTheBossWhoseBarShowsAtOnceAndCountsAfterTheAppearance)
{
    StartStage();
    // Called for its effect: the section has to exist and listen before the map changes below.
    Hud();
    // Going one map forward and back again makes the current map one that is already passed.
    Maps().NextMap();
    Maps().PreMap(false);
    ASSERT_FALSE(Maps().CurMap()->HaveBoss);
    EXPECT_TRUE(Active(Hud().BossBtn));
    EXPECT_FALSE(Active(NormalBar()));
    EXPECT_FALSE(Active(BossBar()));

    std::optional<int> firstTick;
    engine::Connection ticks = Maps().OnBossTimeChangedEvent.Connect(
        [this, &firstTick](std::int32_t)
        {
            if (!firstTick) firstTick = m_Frames;
        });
    const int pressed = m_Frames;
    engine::SignalTestPeer::Raise(Hud().BossBtn->OnClickNotify, Hud().BossBtn);
    ASSERT_TRUE(Maps().CurMap()->IsBossWave());
    // The boss bar shows before the appearance has played; the button is gone.
    EXPECT_TRUE(Active(BossBar()));
    EXPECT_FALSE(Active(NormalBar()));
    EXPECT_FALSE(Active(Hud().BossBtn));
    EXPECT_TRUE(Active(Hud().bossAppearSpine));
    // "01start" (0.6 s) and "02stand" (1 s) play before the countdown takes its first step.
    RunStageSeconds(1.5);
    // 1.5 s is still inside the 0.6 + 1 = 1.6 s that the two animations take.
    EXPECT_FALSE(firstTick.has_value());
    ASSERT_TRUE(RunStageUntil([&firstTick] { return firstTick.has_value(); }, 30));
    // Frames since the press times the frame length gives seconds; the bound sits 0.05 s under 1.6
    // s.
    EXPECT_GE((*firstTick - pressed) * FrameSeconds, 1.55);
    // The first step has already taken one second off, so a boss time of 60 would read 59 here.
    EXPECT_EQ(Maps().CurBossTime(), Maps().CurMap()->BossTime() - 1);
    EXPECT_TRUE(Active(Hud().bossAppearSpine)) << "the skeleton stays after its last animation";
    EXPECT_FALSE(Active(Hud().battingAnim));
}

// A dungeon entered while the boss appears: the main line's countdown never starts for it, so
// the run goes on past the boss's whole time and ends only by its own rules.
TEST_F(HubBattleHudTest, ADungeonEnteredWhileTheBossAppearsIsNotEndedByTheBossCountdown)
{
    StartStage();
    Hud();
    Maps().NextMap();
    Maps().PreMap(false);
    ASSERT_TRUE(Active(Hud().BossBtn));
    engine::SignalTestPeer::Raise(Hud().BossBtn->OnClickNotify, Hud().BossBtn);
    ASSERT_TRUE(Maps().CurMap()->IsBossWave());
    const std::int32_t bossTime = Maps().CurMap()->BossTime();
    ASSERT_GT(bossTime, 0);

    int ticksInRun = 0;
    engine::Connection ticks = Maps().OnBossTimeChangedEvent.Connect(
        [this, &ticksInRun](std::int32_t)
        {
            // Steps seen outside the dungeon are left out, so the count speaks only for the run.
            if (Stage().BState() == PlayStage::BattleState::Chapter) ++ticksInRun;
        });
    // Half a second is well within the 1.6 s appearance, so the dungeon is entered before the
    // countdown's first step.
    RunStageSeconds(0.5);
    BattleChapterInfo* diamond = Chapter(110);
    ASSERT_NE(diamond, nullptr);
    // Runs shorter than the boss's time would end before the countdown could.
    ASSERT_GT(diamond->CurTimeLimit(), static_cast<float>(bossTime) + 2.0f);
    // Gives one entry cost and takes it again, so the payment does not depend on what the player
    // held.
    User().AddReward(diamond->Table()->EnterCostId, 1, true);
    User().Cost(diamond->Table()->EnterCostId, 1);
    User().SelectChapterInfo(diamond);
    Stage().ToChapterBattle(true);
    ASSERT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    // The hero and the monsters are kept alive: only a countdown could end the run.
    for (int second = 0; second < bossTime + 2; ++second)
    {
        // The models are looked up again for each second, because a wave may bring new ones, and a
        // missing one is skipped.
        if (RoleModel* hero = HeroModel()) hero->SetHp(hero->HpMax());
        for (std::int32_t guid : Stage().CurWaveMonsterModels())
            if (MonsterModel* monster = Models().GetModel<MonsterModel>(guid))
                monster->SetHp(monster->HpMax());
        // Over the whole loop this makes bossTime + 2 seconds, such as 62 for a boss time of 60,
        // which the limit asserted above has to exceed.
        RunStageSeconds(1.0);
    }
    EXPECT_EQ(ticksInRun, 0);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    EXPECT_EQ(Stage().CState(), PlayStage::ChapterState::Start);
}

TEST_F(HubBattleHudTest, ABossCountdownOfNothingPutsTheWaveBarBack)
{
    Map* map = Maps().CurMap();
    // With index 1 a map of 5 waves has to come back at 0.25, which tells a refreshed wave bar
    // from one left empty.
    map->SetCurWaveIndex(1);
    Hud().SetMainBattleView(true, false);
    Hud().RefreshMainBossTime(0);
    EXPECT_TRUE(Active(NormalBar()));
    EXPECT_FALSE(Active(BossBar()));
    EXPECT_FLOAT_EQ(Hud().normalBattleProgresFg->FillAmount(),
                    HubBattleHud::NormalProgress(1, map->WaveMax()));
    // The boss bar eases to the time left.
    Hud().SetMainBattleView(true, false);
    // Integer division drops the half of an odd boss time, and the expected value below is built
    // from the same halved number.
    Hud().RefreshMainBossTime(map->BossTime() / 2);
    RunStageSeconds(1.2);
    EXPECT_NEAR(Hud().bossBattleProgresFg->fillAmount(),
                HubBattleHud::BossProgress(map->BossTime() / 2, map->BossTime()), 1e-4);
}

TEST_F(HubBattleHudTest, EnteringADungeonHidesTheBarsAndTheButtonAndFalseChangesNothing)
{
    Hud();
    Maps().NextMap();
    Maps().PreMap(false);
    ASSERT_TRUE(Active(Hud().BossBtn));
    // Calls the handler directly with false; the true below goes through the stage's event, which
    // also proves that the HUD listens to it.
    Hud().OnBattleToChapter(false);
    EXPECT_TRUE(Active(Hud().BossBtn));
    engine::SignalTestPeer::Raise(Stage().BattleToChapterEvent, true);
    EXPECT_FALSE(Active(Hud().BossBtn));
    EXPECT_FALSE(Active(NormalBar()));
    EXPECT_FALSE(Active(BossBar()));
}

TEST_F(HubBattleHudTest, TheChapterLayoutHidesTheMainGroupsAndShowsTheStyleAsked)
{
    HubBattleHud& hud = Hud();
    struct Case
    {
        bool battle, style1;
    };
    // The last case matters for its place: it has to bring back the groups that the two before it
    // have hidden.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}})
    {
        engine::SignalTestPeer::Raise(PlayStage::ChapterBattleLayoutEvent, c.battle, c.style1);
        EXPECT_EQ(Active(hud.batting), c.battle);
        EXPECT_EQ(Active(hud.battleChapter), c.battle);
        // The style follows its flag even when battle is false, as the third case shows.
        EXPECT_EQ(Active(hud.battleChapterStyle1), c.style1);
        EXPECT_EQ(Active(hud.battleChapterStyle2), !c.style1);
        for (const engine::GameObject* group :
             {hud.battleTaskView, hud.scrollViewMenuBtnGroup, hud.menuBg, hud.leftTop, hud.rightTop})
        {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(Active(group), !c.battle) << group->Name();
        }
        EXPECT_EQ(Active(hud.MainTaskBtn), !c.battle);
        EXPECT_EQ(Active(hud.mapLvTxt), !c.battle);
    }
}

TEST_F(HubBattleHudTest, AnOrdinaryDungeonHeaderShowsNameLevelAndWave)
{
    // Takes the first battle dungeon outside the traits kind, whose header shows floor and HP
    // instead of waves.
    BattleChapterInfo* gold = nullptr;
    for (const auto& info : User().ChapterInfos())
        if (dynamic_cast<TraitsInstanceChapterInfo*>(info.get()) == nullptr && gold == nullptr)
            gold = dynamic_cast<BattleChapterInfo*>(info.get());
    ASSERT_NE(gold, nullptr);
    Hud();
    User().SetCurChapterInfo(gold);
    // Capped for dungeons with fewer waves. The header counts from 1, so index 2 with a highest
    // index of 4 reads "3/5".
    gold->SetCurWaveIndex(std::min(2, gold->MaxWaveIndex()));
    engine::SignalTestPeer::Raise(User().OnChapterInfoChangeEvent);
    const std::string name = LocalizationExtensions::GetLocalizedString(gold->Table()->Name);
    EXPECT_EQ(Hud().chapterTitleTxt1->Text(), name + "-" + gold->CurSelectLevelName());
    EXPECT_EQ(Hud().chapterProgressTxt1->Text(),
              std::to_string(gold->CurWaveIndex() + 1) + "/" + std::to_string(gold->MaxWaveIndex() + 1));
}

TEST_F(HubBattleHudTest, ATraitsRunNotOpenedFromTheListStillGetsItsHeader)
{
    auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(User().GetChapterInfo(140));
    ASSERT_NE(traits, nullptr);
    Hud();
    ASSERT_EQ(Hud().SpecialChapterInfo(), nullptr);
    traits->CurHpFloor = 0;
    traits->CurFloorMaxHp = 1.0;
    // 0.2 of 1.0 would be a fifth of the bar, yet a full one is expected.
    traits->CurHp = 0.2;
    User().SetCurChapterInfo(traits);
    engine::SignalTestPeer::Raise(User().OnChapterInfoChangeEvent);
    EXPECT_EQ(Hud().SpecialChapterInfo(), traits);
    // Floor 0 shows as floor 1 and a floor of at most 1 HP as a full bar.
    EXPECT_EQ(Hud().chapterProgressTxt1->Text(), "1");
    RunStageSeconds(0.3);
    EXPECT_EQ(Hud().chapterProgressTxt2->Text(), "1");
    EXPECT_FLOAT_EQ(Hud().chapterProgressFg2->fillAmount(), 1.0f);

    // Floor 3 is shown as 3, and 50 of 200 HP fills a quarter of the bar.
    traits->CurHpFloor = 3;
    traits->CurFloorMaxHp = 200.0;
    traits->CurHp = 50.0;
    // Raised on the dungeon itself, not on the player: the HUD must have started to follow this
    // info when the chapter changed.
    engine::SignalTestPeer::Raise(traits->OnInfoChangeEvent);
    RunStageSeconds(0.3);
    EXPECT_EQ(Hud().chapterProgressTxt2->Text(), "3");
    EXPECT_NEAR(Hud().chapterProgressFg2->fillAmount(), 0.25f, 1e-4);
    EXPECT_EQ(Hud().lastSpecialChapterLv, 3);
}

TEST_F(HubBattleHudTest, OpeningTheTraitsEntryTwiceFollowsItsInfoOnce)
{
    auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(User().GetChapterInfo(140));
    ASSERT_NE(traits, nullptr);
    // Counted before Hud() builds the section on the next line, so that the handlers it adds show
    // up in the difference.
    const std::size_t before = traits->OnInfoChangeEvent.Count();
    Hud().OnToChapterBtnClick(140);
    Hud().OnToChapterBtnClick(140);
    EXPECT_EQ(traits->OnInfoChangeEvent.Count(), before + 1);
    EXPECT_EQ(Hud().SpecialChapterInfo(), traits);
    // An id without a dungeon does nothing.
    Hud().OnToChapterBtnClick(999);
    EXPECT_EQ(Hud().SpecialChapterInfo(), traits);
}

TEST_F(HubBattleHudTest, TheChapterListFillsOneEntryPerDungeonWithItsCostForm)
{
    HubBattleHud& hud = Hud();
    ASSERT_EQ(hud.chapterItems.size(), User().ChapterInfos().size());
    for (std::size_t i = 0; i < hud.chapterItems.size(); ++i)
    {
        const auto* info = dynamic_cast<const BattleChapterInfo*>(User().ChapterInfos()[i].get());
        ASSERT_NE(info, nullptr);
        const MapTable& row = *info->Table();
        EXPECT_EQ(hud.chapterItems[i]->id, info->Id());
        EXPECT_EQ(hud.chapterItems[i]->titleTxt->Text(),
                  LocalizationExtensions::GetLocalizedString(row.Name));
        // Two forms: with entry by ad, the ads left today over the daily number (1 used of 3 reads
        // "2/3"); otherwise the cost items held over DayRefreshNum.
        const std::string cost =
            info->CanToChapterByAd()
                ? std::to_string(row.DayAdsNum - info->TodayAdCount()) + "/" + std::to_string(row.DayAdsNum)
                : info->CurHaveCostCount() + "/" + std::to_string(row.DayRefreshNum);
        EXPECT_EQ(hud.chapterItems[i]->costTxt->Text(), cost);
    }
    // Today's time left.
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 3725);
    // 3725 s is 1 h, 2 min and 5 s; the 65 s below come out without hours.
    EXPECT_EQ(hud.todayRemainTime->Text(), LocalizationExtensions::GetLocalizedString(10915) + "01:02:05");
    engine::SignalTestPeer::Raise(Stage().OnChapterRemainTimeChangeEvent, 65);
    EXPECT_EQ(hud.battleChapterTime->Text(), "01:05");
}

TEST_F(HubBattleHudTest, AKeylessDungeonWithItsAdsUsedShowsTheKeyCount)
{
    BattleChapterInfo* gold = Chapter(120);
    ASSERT_NE(gold, nullptr);
    const MapTable& row = *gold->Table();
    // No key to pay and today's ad entries used up.
    User().Cost(row.EnterCostId, User().GetRewardCount(row.EnterCostId));
    gold->ChangeTodayAdCount(row.DayAdsNum);
    ASSERT_FALSE(gold->CanToChapterByAd());
    Hud().RefreshChapterInfos();
    std::size_t index = 0;
    // Entries stand in the order of the infos, so the index found here is also that of the entry.
    // The loop has no end test and relies on the dungeon being in the list.
    while (User().ChapterInfos()[index].get() != gold)
        ++index;
    EXPECT_EQ(Hud().chapterItems[index]->costTxt->Text(),
              gold->CurHaveCostCount() + "/" + std::to_string(row.DayRefreshNum));
}

TEST_F(HubBattleHudTest, TheRunAwayButtonLeavesARunAndNothingWithoutOne)
{
    StartStage();
    HubBattleHud& hud = Hud();
    ASSERT_NE(hud.OnRunAwayBtn, nullptr);
    // No run: the press leaves nothing.
    engine::SignalTestPeer::Raise(hud.OnRunAwayBtn->OnClickNotify, hud.OnRunAwayBtn);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Main);

    BattleChapterInfo* gold = Chapter(120);
    ASSERT_NE(gold, nullptr);
    // ToChapterBattle is not told which dungeon to enter, so it is selected first.
    User().SelectChapterInfo(gold);
    Stage().ToChapterBattle(false);
    // Puts up the dungeon layout by hand, so the press below has something to undo.
    engine::SignalTestPeer::Raise(PlayStage::ChapterBattleLayoutEvent, true, true);
    ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Chapter; }));
    ASSERT_TRUE(Active(hud.batting));
    engine::SignalTestPeer::Raise(hud.OnRunAwayBtn->OnClickNotify, hud.OnRunAwayBtn);
    // The stage puts the hub back in its main-line layout.
    EXPECT_FALSE(Active(hud.batting));
    EXPECT_FALSE(Active(hud.battleChapter));
    EXPECT_TRUE(Active(hud.battleTaskView));
}

TEST_F(HubBattleHudTest, TheMoveMarkerFollowsTheWalkAndDisposeLetsGoOfEverything)
{
    HubBattleHud& hud = Hud();
    ASSERT_NE(hud.moveTrans, nullptr);
    EXPECT_FALSE(hud.moveTrans->GetGameObject()->ActiveSelf());
    LumoFrameWork::EventManager::GameMapMoveEvent.BroadCastEvent(true);
    EXPECT_TRUE(hud.moveTrans->GetGameObject()->ActiveSelf());
    LumoFrameWork::EventManager::GameMapMoveEvent.BroadCastEvent(false);
    EXPECT_FALSE(hud.moveTrans->GetGameObject()->ActiveSelf());

    // Taken while the HUD is bound, so Dispose has to bring it down by exactly one.
    const std::size_t mapHandlers = Maps().OnMapChangedEvent.Count();
    // TearDown disposes the HUD once more, so Dispose has to bear being called twice.
    hud.Dispose();
    EXPECT_EQ(Maps().OnMapChangedEvent.Count(), mapHandlers - 1);
    LumoFrameWork::EventManager::GameMapMoveEvent.BroadCastEvent(true);
    // The view is still there after Dispose, so its objects can be read to see that the events no
    // longer change them.
    EXPECT_FALSE(hud.moveTrans->GetGameObject()->ActiveSelf());
    engine::SignalTestPeer::Raise(PlayStage::ChapterBattleLayoutEvent, true, true);
    EXPECT_FALSE(Active(hud.battleChapter));
}

} // namespace
} // namespace hub_test
