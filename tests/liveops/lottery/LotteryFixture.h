/*
 * Prepares a player with the draw manager for lottery tests and records what the draws cause.
 * Error lines go to m_Errors and the values of four task events to m_Heard, so a test can check
 * them after drawing. The copy counts are totals over the player's items, meant to be compared
 * before and after a draw.
 */
#pragma once

#include "player/PlayerFixture.h"

#include "engine/core/Log.h"
#include "liveops/lottery/LotteryMgr.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

// The player record on the real content with the draw manager, the task events of the draws
// heard and the error lines logged.
class LotteryFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        // Installed before the base sets up, so errors from loading are caught too. The lambda
        // holds this, so TearDown must put the previous sink back before the fixture is gone.
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) m_Errors.emplace_back(line);
            });
        PlayerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Each listener copies its own type, so the values stay sorted by event and in the order
        // they came. A type that has not been heard has no entry in the map.
        for (const GameEnum::TaskType type :
             {GameEnum::TaskType::GenerateEquipment1011, GameEnum::TaskType::GeneratePartner1013,
              GameEnum::TaskType::GenerateSkill1012, GameEnum::TaskType::GenerateCount1023})
            User().RegisterTaskEvent(type, [this, type](int value) { m_Heard[type].push_back(value); });
    }

    void TearDown() override
    {
        // The base goes down while the sink is still in place, so errors during its tear-down are
        // recorded as well.
        PlayerFixture::TearDown();
        engine::Log::SetSink(m_PreviousSink);
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        // The list is built once and shared by all tests, but its factory makes a new LotteryMgr
        // on each call, so no draw state passes through the list.
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {5, "LotteryMgr", [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); }, {}},
        };
        return managers;
    }

    LotteryMgr& Draws() { return *Extra<LotteryMgr>(); }
    LotteryItem& Pool(LotteryMgr::LotteryType type)
    {
        return *Draws().GetLotteryItem(static_cast<std::int32_t>(type));
    }

    // Copies held of every item of a kind.
    std::int64_t Copies(LotteryMgr::LotteryType type)
    {
        // Adds up copies, not different items: two items with 3 and 4 copies give 7. A type
        // outside the three cases gives 0.
        std::int64_t total = 0;
        switch (type)
        {
        case LotteryMgr::LotteryType::Equipment:
            for (const auto& info : User().AllEquipmentInfos)
                total += info->CurCount();
            break;
        case LotteryMgr::LotteryType::Partner:
            for (const auto& info : User().AllPartnerInfos)
                total += info->CurCount();
            break;
        case LotteryMgr::LotteryType::Skill:
            for (const auto& info : User().AllSkillInfos)
                total += info->CurCount();
            break;
        }
        return total;
    }
    std::int64_t AllCopies()
    {
        return Copies(LotteryMgr::LotteryType::Equipment) + Copies(LotteryMgr::LotteryType::Partner) +
               Copies(LotteryMgr::LotteryType::Skill);
    }

    bool Logged(const std::string& part) const
    {
        // Matches any part of a line, and only error lines are kept, so a warning with the same
        // text is not found.
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::map<GameEnum::TaskType, std::vector<int>> m_Heard;
    std::vector<std::string> m_Errors;
    engine::Log::Sink m_PreviousSink;
};

} // namespace liveops_test
