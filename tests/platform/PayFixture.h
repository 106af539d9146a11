#pragma once

#include "FakePayChannel.h"
#include "player/PlayerFixture.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "platform/BuyPointMgr.h"
#include "platform/PayMgr.h"
#include "platform/buypoints/BuyPointOrderFinish.h"

#include <memory>
#include <string>
#include <vector>

namespace platform_test
{

// The player record on the real content with a PayMgr on a FakePayChannel. The save-all event
// saves every manager, as the world does; review mode is off and the tester list empty unless
// a test sets them. The goods granter adds GrantedGems gems per grant.
class PayFixture : public player_test::PlayerFixture
{
public:
    static constexpr std::int32_t GemsReward = 1006;
    static constexpr double GrantedGems = 100.0;

    PayFixture()
    {
        // Made first, so the gate is handed it; the gate's tracking points are noted.
        m_Managers.push_back(
            {0, "BuyPointMgr", [](player_test::PlayerFixture&) { return std::make_shared<BuyPointMgr>(); },
             [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             {
                 m_Tracked = static_cast<BuyPointMgr&>(manager).OnTrackEvent.Connect(
                     [this](BuyPointType type, const BuyPointRecord& record)
                     {
                         if (type != BuyPointType::order_finish) return;
                         const auto& order = static_cast<const BuyPointOrderFinish&>(record);
                         OrdersTracked.push_back(order.OrderId + ":" + std::to_string(order.pay_amount) +
                                                 ":" + (order.is_first_pay ? "first" : "-"));
                     });
             }});
        m_Managers.push_back({0, "PayMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<PayMgr>(); },
                              [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
                              { Prepare(static_cast<PayMgr&>(manager)); }});
    }

    PayMgr& Gate() { return *Extra<PayMgr>(); }
    // Each order_finish point: "product:amount:first" ("-" for is_first_pay false).
    std::vector<std::string> OrdersTracked;
    FakePayChannel& Channel() { return *m_Channel; }
    int Grants() const { return m_Grants; }

protected:
    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override { return m_Managers; }

    void SetUp() override
    {
        LumoFrameWork::GameConfig::ShowVerify = false;
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
        LumoFrameWork::GameConfig::whitsTickets.clear();
        m_GameExit = LumoFrameWork::EventManager::GameExitEvent.Connect([this] { SaveAll(); });
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        m_GameExit.Disconnect();
        PlayerFixture::TearDown();
        LumoFrameWork::GameConfig::ShowVerify = true;
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
        LumoFrameWork::GameConfig::whitsTickets.clear();
    }

    // A new channel for the gate of the next start (the store of a new run).
    void NewChannel() { m_Channel = std::make_unique<FakePayChannel>(); }

    void Prepare(PayMgr& gate)
    {
        gate.storedSettings = &Settings();
        gate.SetChannel(m_Channel.get());
        gate.SetGoodsGranter(
            [this](const std::string&)
            {
                ++m_Grants;
                User().AddReward(GemsReward, GrantedGems, true);
                return true;
            });
    }

    std::unique_ptr<FakePayChannel> m_Channel = std::make_unique<FakePayChannel>();
    std::vector<player_test::PlayerExtraManager> m_Managers;
    engine::Connection m_GameExit;
    engine::Connection m_Tracked;
    int m_Grants = 0;
};

} // namespace platform_test
