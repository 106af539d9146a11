#pragma once

#include "PlayerFixture.h"

#include "core/timer/Timer.h"
#include "player/ResearchInfo.h"
#include "player/ResearchMgr.h"
#include "tables/rows/TechTreeTable.h"

#include <cstdint>

namespace player_test
{

// The player fixture with the research manager among the extras (the unlock manager's own test
// file adds that one), in a zone east of UTC so local midnight is not UTC midnight: the test
// starts at 08:00 local on 2026-01-01.
class ResearchFixture : public PlayerFixture
{
protected:
    static constexpr std::int64_t FirstMidnight = 1767283200; // 2026-01-02 00:00 in Shanghai

    const char* TimeZone() const override { return "Asia/Shanghai"; }

    ResearchMgr& Research() { return *Extra<ResearchMgr>(); }
    ResearchInfo& Node(std::int32_t id)
    {
        ResearchInfo* info = Research().GetResearchInfo(id);
        EXPECT_NE(info, nullptr) << "no node " << id;
        return *info;
    }
    // The rows are the table manager's; a test shapes one in memory for its case.
    TechTreeTable& Row(std::int32_t id)
    {
        return const_cast<TechTreeTable&>(*Tables().GetTableById<TechTreeTable>(id));
    }
    static std::int64_t Now() { return LumoFrameWork::Timer::GetNowUnix(); }
    const NetResearch& Record() { return *Research().netResearch; }
    void SetClock(std::int64_t utc) { App().Clock().SetUtcSeconds(utc); }
    // Moves the clock and lets the one-second tick run.
    void Pass(double seconds)
    {
        App().Clock().AdvanceSeconds(seconds);
        RunFrames(70);
    }
};

} // namespace player_test
