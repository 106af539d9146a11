#include "app/HubFixture.h"
#include "app/ScreenTour.h"

#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "support/LogCapture.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// One device for every run, so the records that carry its id compare between runs.
constexpr const char* DeviceIdText = "0123456789abcdef0123456789abcdef";

// Every screen of the game the tour opens and closes.
const std::set<std::string> EveryScreen = {
    "AdsConfirmPanel",
    "BlessingPanel",
    "ChapterInfoPanel",
    "ChapterResultPanel",
    "CommonRewardPanel",
    "DailyTaskPanel",
    "EquipInfoPanel",
    "EquipmentPanel",
    "ExtraPanel",
    "FailPanel",
    "FirstChargePanel",
    "HeroChangePanel",
    "IllustratedBookPanel",
    "LanguagePanel",
    "LuckyDrawPanel",
    "MagicBookPanel",
    "MessagePanel",
    "MinePanel",
    "MonthlyPanel",
    "PassPanel",
    "PlacementPanel",
    "PopGiftPanel",
    "RelicBookPanel",
    "RelicInfoPanel",
    "RelicItemInfoPanel",
    "ResearchPanel",
    "RewardPanel",
    "SettingPanel",
    "ShopProbabilityPanel",
    "SignPanel",
    "SpecialChapterInfoPanel",
    "SpecialChapterResultPanel",
    "TraitsBookPanel",
    "TraitsGearPanel",
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

// A new player's game on the fast-forward, the tutorial followed and every screen toured on the
// way, every log line kept. The suite plays the first game-minutes, short enough for a Debug or
// sanitizer build on a busy machine; bench_game_soak plays the same game for a day.
class WholeGameRunTest : public HubFixture
{
public:
    WholeGameRunTest() : HubFixture(true) {}

protected:
    void BeforeBoot() override
    {
        std::ofstream(engine::DataFolder::Current() / engine::DeviceId::FileName) << DeviceIdText;
        m_Log.emplace();
    }
    void TearDown() override
    {
        HubFixture::TearDown();
        m_Log.reset();
    }

    // Plays the game-minutes on the fast-forward with a tour at the start and after every
    // `every` minutes (but the last one when `tourAtEnd` is false); returns the tour.
    tour::ScreenTour Play(int minutes, int every, bool tourAtEnd = true)
    {
        App().Backend().SetFrameTime(tour::FastForwardFrame);
        tour::ScreenTour tour(App());
        tour.Run();
        for (int played = 0; played < minutes; played += every)
        {
            tour.Play(60.0 * every);
            if (tourAtEnd || played + every < minutes) tour.Run();
        }
        return tour;
    }

    // Every stored record, by kind.
    static std::vector<std::string> Records()
    {
        std::vector<std::string> records;
        for (int kind = 1; kind <= 21; ++kind)
        {
            const std::string key = GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind));
            records.push_back(engine::StoredSettings::Main().HasKey(key)
                                  ? engine::StoredSettings::Main().GetString(key)
                                  : std::string("<none>"));
        }
        return records;
    }

    // Ends this run of the game and boots a new player again, in the same process.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    // The errors logged since the boot began.
    std::vector<std::string> Errors() const { return m_Log->Errors(); }

private:
    std::optional<testing_support::LogCapture> m_Log;
};

TEST_F(WholeGameRunTest, ANewPlayersFirstMinutesWithEveryScreenTouredTwice)
{
    MapMgr* maps = Get<MapMgr>();
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(maps->CurMap(), nullptr);
    const int map = maps->CurMap()->Id();
    const int wave = maps->CurMap()->CurWaveIndex();

    const tour::ScreenTour tour = Play(5, 5);

    EXPECT_TRUE(tour.Faults().empty()) << Joined(tour.Faults());
    EXPECT_EQ(tour.Visited(), EveryScreen)
        << "by tap: " << Joined(tour.ByTap()) << "\nby class: " << Joined(tour.ByClass());
    EXPECT_EQ(tour.Rounds(), 2);
    // The tutorial was played through: the first groups to their last steps, none left showing.
    std::string steps;
    for (const int step : tour.GuideSteps())
        steps += std::to_string(step) + " ";
    for (const int last : {103, 209, 308})
        EXPECT_NE(std::find(tour.GuideSteps().begin(), tour.GuideSteps().end(), last),
                  tour.GuideSteps().end())
            << "step " << last << " was not reached; steps tapped: " << steps;
    const GuideGroupInfo* group = Get<GuideMgr>()->CurGuideGroupInfo();
    EXPECT_TRUE(group == nullptr || !group->IsRunning()) << "a step is left showing; steps tapped: " << steps;
    EXPECT_TRUE(Errors().empty()) << Joined(Errors());
    ASSERT_NE(maps->CurMap(), nullptr);
    EXPECT_TRUE(maps->CurMap()->Id() > map ||
                (maps->CurMap()->Id() == map && maps->CurMap()->CurWaveIndex() > wave))
        << "the battle stayed on map " << map << " wave " << wave;
    // Between two waves the field may be empty for a moment.
    EXPECT_TRUE(RunUntil([] { return BattleRuns(); }, 600)) << "the battle stopped";
}

TEST_F(WholeGameRunTest, TwoRunsOfOneSeedStoreTheSameRecords)
{
    const tour::ScreenTour first = Play(3, 3, false);
    EXPECT_TRUE(first.Faults().empty()) << Joined(first.Faults());
    const std::vector<std::string> firstRecords = Records();
    EXPECT_NE(firstRecords[static_cast<int>(GameEnum::NetType::UserMgr) - 1], "<none>")
        << "the player was not stored";
    EXPECT_TRUE(Errors().empty()) << Joined(Errors());

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    const tour::ScreenTour second = Play(3, 3, false);
    EXPECT_TRUE(second.Faults().empty()) << Joined(second.Faults());
    const std::vector<std::string> secondRecords = Records();
    EXPECT_TRUE(Errors().empty()) << Joined(Errors());

    for (std::size_t kind = 0; kind < firstRecords.size(); ++kind)
        EXPECT_EQ(firstRecords[kind], secondRecords[kind]) << "record kind " << kind + 1;
}

} // namespace
} // namespace hub_test
