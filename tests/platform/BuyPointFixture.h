#pragma once

#include "player/PlayerFixture.h"

#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "ui/guide/GuideMgr.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform_test
{

// One tracked point as a test reads it: the event name and the record's JSON text.
struct TrackedPoint
{
    std::string name;
    std::string json;

    bool operator==(const TrackedPoint&) const = default;
};

inline void PrintTo(const TrackedPoint& point, std::ostream* out)
{
    *out << point.name << " " << point.json;
}

// The record's JSON text when it is of the class its event names; "wrong class" otherwise.
std::string RecordText(BuyPointType type, const BuyPointRecord& record);

// The player record on the real content (the player fixture) with BuyPointMgr made after it,
// as the loading state makes it, and a guide in the context before it. Every record the manager
// builds is kept in Points().
class BuyPointFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        m_Context.Install(&m_Guide);
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        m_Tracked.Disconnect();
        PlayerFixture::TearDown();
        m_Context.Uninstall(&m_Guide);
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {160, "BuyPointMgr", [](player_test::PlayerFixture&) { return std::make_shared<BuyPointMgr>(); },
             [](player_test::PlayerFixture& fixture, LumoFrameWork::INetHandler& manager)
             { static_cast<BuyPointFixture&>(fixture).Watch(static_cast<BuyPointMgr&>(manager)); }}};
        return managers;
    }

    BuyPointMgr& Points() { return *Extra<BuyPointMgr>(); }
    NetBuyPointData& Counters() { return *Points()._netBuyPointData; }

    // The points built since the last call.
    std::vector<TrackedPoint> Take()
    {
        std::vector<TrackedPoint> taken;
        taken.swap(m_Points);
        return taken;
    }

    void Watch(BuyPointMgr& manager)
    {
        m_Tracked = manager.OnTrackEvent.Connect(
            [this](BuyPointType type, const BuyPointRecord& record) {
                m_Points.push_back({ToString(type), RecordText(type, record)});
            });
    }

    GuideMgr m_Guide;

private:
    std::vector<TrackedPoint> m_Points;
    engine::Connection m_Tracked;
};

} // namespace platform_test
