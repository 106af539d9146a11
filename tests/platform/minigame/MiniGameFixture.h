/*
 * Gives each test a headless app, a loopback backend and an SDK whose settings point at that
 * backend. SetUp prepares the settings, Host starts the SDK registry, InitSdk builds on Host, and
 * LogIn builds on InitSdk after setting the two login replies. Await ties these together by
 * running app frames on the test thread until a task completes. RecordingTracker stands apart and
 * turns analytics calls into text lines that can be compared in order.
 */
#pragma once

#include "MiniGameBackend.h"

#include "platform/minigame/AdManager.h"
#include "platform/minigame/AnalyticsManager.h"
#include "platform/minigame/Core.h"
#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/IAPManager.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/MiniGameSettings.h"
#include "platform/minigame/WeChatPlatform.h"

#include "sdk/SdkRegistry.h"
#include "sdk/minigame/StandInMiniGameHost.h"

#include "engine/routine/Task.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace minigame_test
{

// What a test tracker heard, one line per call: "Track login {}".
class RecordingTracker : public Ferrant::Analytics::EventTracker
{
public:
    std::vector<std::string> calls;
    // Holds the addresses of the maps passed to Track, not copies, so a test can tell whether the
    // same object was handed on. The maps may be gone after the call, so compare the pointers
    // without reading through them.
    std::vector<const Ferrant::Analytics::Properties*> trackedMaps;

    void SetUserId(const std::string& userId) override { calls.push_back("SetUserId " + userId); }
    void TimeEvent(const std::string& eventName) override { calls.push_back("TimeEvent " + eventName); }
    void Track(const std::string& eventName, const Ferrant::Analytics::Properties& properties) override
    {
        trackedMaps.push_back(&properties);
        calls.push_back("Track " + eventName + " " + properties.dump());
    }
    void TrackFirst(const std::string& eventName, const Ferrant::Analytics::Properties& properties) override
    {
        calls.push_back("TrackFirst " + eventName + " " + properties.dump());
    }
    void SetDefaultProperties(const Ferrant::Analytics::Properties& properties) override
    {
        calls.push_back("SetDefaultProperties " + properties.dump());
    }
    void SetDynamicDefaultProperties(std::shared_ptr<Ferrant::Analytics::IDynamicProperty>) override
    {
        // The property object is neither called nor kept; only the fact of the call is noted.
        calls.push_back("SetDynamicDefaultProperties");
    }
    void SetUserProperties(const Ferrant::Analytics::Properties& properties) override
    {
        calls.push_back("SetUserProperties " + properties.dump());
    }
    void SetUserFirstProperties(const Ferrant::Analytics::Properties& properties) override
    {
        calls.push_back("SetUserFirstProperties " + properties.dump());
    }
    void AddUserProperties(const Ferrant::Analytics::Properties& properties) override
    {
        calls.push_back("AddUserProperties " + properties.dump());
    }
};

// A headless app, its main settings open, the mini-game backend on the loopback and the
// client's settings pointing at it; the SDK's statics are fresh for every test.
class MiniGameFixture : public ::testing::Test
{
public:
    void Set(const char* key, const std::string& value)
    {
        // ASSERT_TRUE leaves only this function. The calling test runs on after a failed write,
        // though it is marked as failed.
        ASSERT_TRUE(engine::StoredSettings::Main().SetString(key, value));
    }

protected:
    static constexpr const char* AppId = "wx-test-app";
    static constexpr const char* AppKey = "test-app-key-0123";

    void SetUp() override
    {
        // The main settings must be open before the Set calls below, which write into them.
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App.DataDir()));
        ResetStatics();
        Set(MiniGameSettings::BackendUrl, m_Backend.BaseUrl());
        Set(MiniGameSettings::AllowLoopbackHttp, "1");
        // Shorter than the 20 seconds Await allows, so a client time-out can reach the test as a
        // result and not as an unfinished task.
        Set(MiniGameSettings::TimeoutSeconds, "10");
    }

    void TearDown() override
    {
        // Cleared after the test as well as before it, because tests without this fixture can run
        // in the same process.
        ResetStatics();
        sdk::SdkRegistry::Reset();
    }

    static void ResetStatics()
    {
        Ferrant::Information::Reset();
        Ferrant::Core::Reset();
        Ferrant::IAP::IAPManager::Reset();
        Ferrant::Analytics::AnalyticsManager::Reset();
        Ferrant::Ad::AdManager::SetRewardedVideoAd(nullptr);
        Ferrant::HttpRestful::SetNonceSource({});
    }

    sdk::StandInMiniGameHost& Host()
    {
        sdk::SdkRegistry::StartUp(m_App.DataDir(), engine::StoredSettings::Main());
        return static_cast<sdk::StandInMiniGameHost&>(sdk::SdkRegistry::MiniGameHost());
    }

    // Frames until the task is done (the backend answers from its own thread).
    template <class T> auto Await(const engine::Task<T>& task)
    {
        const bool done = testing_support::PumpUntil(
            [this] { m_App.RunFrames(1); }, [&task] { return task.IsDone(); }, std::chrono::seconds(20));
        // A fatal ASSERT cannot be used here, since it needs a function that returns void and this
        // one returns the task's result.
        EXPECT_TRUE(done) << "the task did not complete";
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }

    // Init with the stand-in host and the test's ids.
    int InitSdk()
    {
        // The registry needs its host before Core::Init runs. A test may call InitSdk again after
        // changing the host's system information.
        Host();
        Ferrant::Core::InitOption option;
        option.AppId = AppId;
        option.AppKey = AppKey;
        option.ChannelKey = "wnl_qqpd";
        option.CustomerServiceTitle = "充值";
        option.CustomerServiceImage = "https://img.example.test/card.png";
        option.OfferId = "offer-1";
        option.platformObject = std::make_shared<WeChatPlatform>();
        return Await(Ferrant::Core::Init(option));
    }

    // Init, then a login the backend answers with the token and user given.
    Ferrant::LoginResult LogIn(const std::string& token = "token-abcdef-123456",
                               const std::string& openId = "oPEN-id-987654321")
    {
        // Login takes two requests: this one yields the open id, the next one the user. openId is
        // pasted into the JSON unescaped, so it must not contain quotes or backslashes.
        m_Backend.SetReply("/default/login/authorize", 200, R"({"openid":")" + openId + R"("})");
        MiniGameBackend::Reply login;
        login.body =
            R"({"code":0,"msg":"ok","data":{"userId":4242,"nickname":"Nick","headicon":"https://h/1.png","data":"save-text"}})";
        // The session token travels in a reply header, not in the body.
        login.headers["wnl_token"] = token;
        m_Backend.SetReply("/default/login/reqLogin", login);
        EXPECT_EQ(InitSdk(), 0);
        return Await(Ferrant::Core::Login());
    }

    // Members are destroyed in reverse order, so the backend's server thread has ended before the
    // app goes away. The test framework builds a new fixture per test, which gives each one an
    // empty request log.
    testing_support::HeadlessApp m_App;
    MiniGameBackend m_Backend;
};

} // namespace minigame_test
