#pragma once

// The player record on the real content with the payment gate on a fake store, for the paid
// live operations: keeps the last count of every red-point key, the reward lists a manager shows
// and the error lines logged, and sets the clock.

#include "platform/PayFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace liveops_test
{

class LiveOpsPayFixture : public platform_test::PayFixture
{
public:
    static constexpr std::int32_t Gems = 1006;

protected:
    void SetUp() override
    {
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) m_Errors.emplace_back(line);
            });
        PayFixture::SetUp();
    }

    void TearDown() override
    {
        PayFixture::TearDown();
        engine::Log::SetSink(m_PreviousSink);
        m_RedPoints.Disconnect();
    }

    double GemsHeld() { return User().GetRewardCount(Gems); }
    // The last count of the red-point key, -1 when it never changed.
    int Dot(const std::string& key) const
    {
        const auto found = m_Dots.find(key);
        return found != m_Dots.end() ? found->second : -1;
    }
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    void At(std::int64_t utc) { App().Clock().SetUtcSeconds(utc); }
    // One second of the timer's ignore-pause list at that time.
    void TickAt(std::int64_t utc)
    {
        At(utc);
        engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    }

    // The reward lists the manager under test showed (its subclass connects m_Shown).
    std::vector<std::vector<RewardInfo>> Shown;
    std::map<std::string, int> m_Dots;
    std::vector<std::string> m_Errors;
    engine::Connection m_RedPoints;
    engine::Connection m_Shown;

private:
    engine::Log::Sink m_PreviousSink;
};

} // namespace liveops_test
