/*
 * These tests pin the numbers and names of the game's enums, and the screen ratio and tester flag
 * of its configuration. Numbers are cast to enum values and checked with IsDefined, and names go
 * through ToString and TryParse. A renumbered or respelled entry among those listed here makes a
 * test fail.
 */
#include "core/GameConfig.h"
#include "core/GameEnum.h"
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::GameConfig;

TEST(GameEnumTest, RecordNumbersReadAsTheirValues)
{
    EXPECT_EQ(static_cast<GameEnum::RewardType>(24), GameEnum::RewardType::SkipAllAd);
    EXPECT_EQ(static_cast<GameEnum::RewardType>(25), GameEnum::RewardType::GenerateBox);
    EXPECT_TRUE(GameEnum::IsDefined(static_cast<GameEnum::RewardType>(25)));
    // The cast itself accepts 26 without complaint, so numbers read from outside need IsDefined to
    // tell whether they name an entry.
    EXPECT_FALSE(GameEnum::IsDefined(static_cast<GameEnum::RewardType>(26)));
    // The defined numbers have gaps: 214 and 219 exist but 215 to 218 do not. A check against the
    // lowest and highest value would wrongly accept these.
    for (int id : {215, 216, 217, 218, 109, 200, 223})
        EXPECT_FALSE(GameEnum::IsDefined(static_cast<GameEnum::AttType>(id))) << id;
    for (int id : {101, 108, 201, 214, 219, 222})
        EXPECT_TRUE(GameEnum::IsDefined(static_cast<GameEnum::AttType>(id))) << id;
    EXPECT_TRUE(GameEnum::IsDefined(GameEnum::NetType::ResearchMgr));
    EXPECT_FALSE(GameEnum::IsDefined(static_cast<GameEnum::NetType>(0)));
    EXPECT_EQ(static_cast<int>(GameEnum::TaskType::FinishSign1027), 1027);
}

TEST(GameEnumTest, ContentNamesBindLetterForLetter)
{
    // The spelling is part of the name that ToString returns and TryParse accepts, so tidying it
    // up would break lookups by this text.
    EXPECT_EQ(GameEnum::ToString(GameEnum::PoolType::MosnterEntity), "MosnterEntity");
    EXPECT_EQ(GameEnum::ToString(GameEnum::SpineAnimState::by_attack), "by_attack");
    EXPECT_EQ(GameEnum::ToString(GameEnum::SpineEvent::Audio_1010000_Event), "Audio_1010000_Event");
    EXPECT_EQ(GameEnum::ToString(GameEnum::SortingLayer::TopUI), "TopUI");
    // An undefined value gives an empty name rather than an error.
    EXPECT_EQ(GameEnum::ToString(static_cast<GameEnum::Layer>(42)), "");
    GameEnum::SpineEvent event{};
    EXPECT_TRUE(GameEnum::TryParse("hit", event));
    EXPECT_EQ(event, GameEnum::SpineEvent::hit);
    EXPECT_FALSE(GameEnum::TryParse("Hit", event)) << "names are case-sensitive";
    GameEnum::Layer layer{};
    EXPECT_TRUE(GameEnum::TryParse("Monster", layer));
    EXPECT_EQ(layer, GameEnum::Layer::Monster);
    // Each number from 0 to 8 must survive the trip to its name and back, which also means that no
    // two of them may share a name.
    for (int i = 0; i <= 8; ++i)
    {
        GameEnum::PoolType back{};
        const auto pool = static_cast<GameEnum::PoolType>(i);
        EXPECT_TRUE(GameEnum::TryParse(GameEnum::ToString(pool), back));
        EXPECT_EQ(back, pool);
    }
}

TEST(GameConfigTest, ScreenRatioAndTesters)
{
    // A 1080 by 1920 screen has exactly the standard ratio.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(GameConfig::GetCurScreenRatio(), GameConfig::GetStandardScreenRatio());
    EXPECT_TRUE(GameConfig::ShowVerify) << "review mode starts on";
    EXPECT_TRUE(GameConfig::whitsTickets.empty());
    GameConfig::InitWhiteTickets("player-1");
    EXPECT_FALSE(GameConfig::IsWhiteTicket);
    GameConfig::whitsTickets = {"tester-7"};
    GameConfig::InitWhiteTickets("tester-7");
    EXPECT_TRUE(GameConfig::IsWhiteTicket);
    // This player is not on the list, yet the flag stays on: the call can only switch it on.
    // Changing the player therefore does not clear it.
    GameConfig::InitWhiteTickets("player-1");
    EXPECT_TRUE(GameConfig::IsWhiteTicket) << "never switched off";
    // The list and the flag are static and outlive this test, so both are put back for tests that
    // run later in the same process.
    GameConfig::whitsTickets.clear();
    GameConfig::IsWhiteTicket = false;
}

} // namespace
