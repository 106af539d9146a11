/*
 * Checks that a WNLMgr component takes its ids from the settings and that its ad, payment, init
 * and login calls finish on their own. The ids are expected as soon as AddComponent returns, so
 * settings are written before it. PlayAd answers within the call, Pay only after frames have run,
 * and Init and AutoLogin hand back tasks that Await drives to the end.
 */
#include "MiniGameFixture.h"

#include "platform/minigame/JMSdkMgr.h"
#include "platform/minigame/WNLMgr.h"

#include "sdk/SdkSettings.h"

#include "core/events/EventManager.h"
#include "core/save/UserMsg.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DeviceId.h"

namespace
{

using minigame_test::MiniGameFixture;

TEST_F(MiniGameFixture, WNLMgrTakesItsIdsFromTheSettings)
{
    Set(MiniGameSettings::AppId, "wx-app");
    Set(MiniGameSettings::RewardAdId, "adunit-1");
    Set(sdk::SdkSettings::EventAnalyticsAppId, "0123456789abcdef0123456789abcdef");
    auto* object = engine::GameObject::Create("WNLMgr");
    WNLMgr* manager = object->AddComponent<WNLMgr>();
    EXPECT_EQ(WNLMgr::Instance, manager);
    EXPECT_EQ(manager->AppId, "wx-app");
    EXPECT_EQ(manager->AppKey, "");
    EXPECT_EQ(manager->RewardAdId, "adunit-1");
    EXPECT_EQ(manager->AnalyticsAppId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(manager->ChannelKey, "wnl_qqpd");
    EXPECT_EQ(manager->CustomerServiceTitle, "充值");
    EXPECT_EQ(manager->handleCount, 1200);
    EXPECT_EQ(static_cast<int>(JMSdkMgr::PayKey::HuntingFund), 3);
}

TEST_F(MiniGameFixture, WNLMgrStubsAnswerWithoutTheNetwork)
{
    WNLMgr* manager = engine::GameObject::Create("WNLMgr")->AddComponent<WNLMgr>();
    int answers = 0;
    // Success adds 1 and failure 100, so a total of 1 proves one single successful answer.
    manager->PlayAd("page", "tag", [&answers](bool ok) { answers += ok ? 1 : 100; });
    EXPECT_EQ(answers, 1);
    manager->PlayAd("page", "tag", nullptr);

    std::vector<std::pair<bool, std::string>> paid;
    manager->Pay("p1", [&paid](bool ok, const std::string& text) { paid.emplace_back(ok, text); });
    // The answer to Pay is deferred: nothing arrives inside the call, and a refusal follows within
    // three frames.
    EXPECT_TRUE(paid.empty());
    m_App.RunFrames(3);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_FALSE(paid[0].first);

    const auto init = manager->Init();
    EXPECT_FALSE(init.IsDone());
    EXPECT_TRUE(Await(init));
    EXPECT_EQ(m_Backend.RequestCount(), 0u);
}

TEST_F(MiniGameFixture, AutoLoginRaisesTheLoadingEventThreeTimesThenTheFinish)
{
    WNLMgr* manager = engine::GameObject::Create("WNLMgr")->AddComponent<WNLMgr>();
    std::vector<std::string> events;
    auto loading = LumoFrameWork::EventManager::AssetLoadingEvent.Connect(
        [&events](const std::string&, int percent)
        { events.push_back("loading " + std::to_string(percent)); });
    manager->WXInitFinishEvent = [&events](bool ok)
    { events.push_back(ok ? "finish true" : "finish false"); };
    // OpenId is static state that outlives the test, so it is emptied first to show that AutoLogin
    // fills it with the device id, and emptied again at the end.
    LumoFrameWork::UserMsg::OpenId.clear();
    Await(manager->AutoLogin());
    EXPECT_EQ(events, (std::vector<std::string>{"loading 0", "loading 0", "loading 0", "finish true"}));
    EXPECT_EQ(LumoFrameWork::UserMsg::OpenId, engine::DeviceId::Get(m_App.DataDir()));
    LumoFrameWork::UserMsg::OpenId.clear();
}

} // namespace
