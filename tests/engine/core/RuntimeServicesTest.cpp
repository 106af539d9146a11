#include "../content/ContentTestSupport.h"
#include "../ui/UiTestSupport.h"

#include "engine/content/JsonAsset.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/input/EventHandlers.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/PresenterScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::RuntimeService;
using engine::RuntimeServices;

// Notes when the UI pass draws it and when it is pressed.
class UiProbe : public engine::Image, public engine::IPointerDownHandler
{
public:
    testing_support::EventRecorder* events = nullptr;
    void AppendDrawItems(engine::DrawList& list, const engine::GraphicDrawContext& context) override
    {
        events->Record("ui");
        Image::AppendDrawItems(list, context);
    }
    void OnPointerDown(engine::PointerEventData&) override { events->Record("input"); }
};

// Notes when the world render pass reaches it.
class WorldProbe : public engine::Renderer
{
public:
    testing_support::EventRecorder* events = nullptr;
    void AppendDrawItems(engine::DrawList&, const engine::Matrix4x4&, const engine::DrawOrder&) override
    {
        events->Record("world");
    }
};

// Every slot's first use, each noting in `events` when its work runs, so a frame's notes show
// the order the runtime runs the services in.
class RuntimeServicesTest : public ::testing::Test
{
public:
    void TearDown() override { m_AudioJoined.Disconnect(); }

    void TouchContent()
    {
        ASSERT_TRUE(engine::ContentSystem::Initialize(content_test::FixtureRoot("basic")));
        m_Load = engine::ContentSystem::LoadAsync<engine::JsonAsset>("Config");
        m_Load.OnCompleted([this](const auto&) { events.Record("content"); });
    }
    void TouchHttp()
    {
        engine::HttpRequest refused;
        refused.url = "http://bad host/"; // refused at once, so it completes at the next pump
        engine::HttpClient::Main().Send(refused,
                                        [this](const engine::HttpResponse&) { events.Record("http"); });
    }
    void TouchUi()
    {
        app.Backend().SetInputSink(&engine::EventSystem::Input());
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = ui_test::UiTest::MakeCanvas("Canvas");
        auto* probe = ui_test::UiTest::MakeRect("Probe", canvas, {0, 0}, {100, 100})->AddComponent<UiProbe>();
        probe->events = &events;
        // A press only: a release would be left in the script for the next run.
        app.Backend().QueueTouch({0, engine::PointerPhase::Down, {540, 960}});
    }
    void TouchTweens()
    {
        engine::To([this] { return m_Tweened; }, [this](float value) { m_Tweened = value; }, 1.0f, 1.0f)
            .OnUpdate(engine::Action<>([this] { events.Record("tweens"); }));
    }
    void TouchWorld()
    {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("Figure")->AddComponent<WorldProbe>()->events = &events;
    }
    // Joined pumps outlive resets, so a second touch keeps the first join.
    void TouchAudio()
    {
        if (!m_AudioJoined.Connected())
            m_AudioJoined = RuntimeServices::Attach(RuntimeService::Audio, m_AudioPump);
    }
    void TouchGame()
    {
        engine::Runtime::FrameServices().Add([this] { events.Record("game"); });
        engine::Runtime::LateServices().Add([this] { events.Record("game-late"); });
    }

    using Touch = void (RuntimeServicesTest::*)();
    // Touches in the given order, then runs one frame; the notes of that frame.
    std::vector<std::string> FirstFrame(const std::vector<Touch>& order)
    {
        for (Touch touch : order)
            (this->*touch)();
        events.Clear();
        app.RunFrames(1);
        return events.Events();
    }

    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    testing_support::LogCapture log;
    testing_support::HeadlessApp app;
    // The frame as under a window: a presenter has the UI pass draw within the frame.
    testing_support::PresenterScope presenter;
    engine::ContentHandle<engine::JsonAsset> m_Load;
    float m_Tweened = 0.0f;
    engine::Action<> m_AudioPump{[this] { events.Record("audio"); }};
    engine::Connection m_AudioJoined;
};

// The table's order, whatever a run touched first.
const std::vector<std::string> TableOrder{"content",   "http", "input", "tweens", "game",
                                          "game-late", "ui",   "world", "audio"};

TEST_F(RuntimeServicesTest, ServicesRunInTheTableOrderWhateverIsTouchedFirst)
{
    using T = RuntimeServicesTest;
    const std::vector<std::vector<Touch>> orders{
        {&T::TouchTweens, &T::TouchUi, &T::TouchContent, &T::TouchHttp, &T::TouchWorld, &T::TouchAudio,
         &T::TouchGame},
        {&T::TouchUi, &T::TouchTweens, &T::TouchGame, &T::TouchAudio, &T::TouchWorld, &T::TouchHttp,
         &T::TouchContent},
        {&T::TouchGame, &T::TouchAudio, &T::TouchWorld, &T::TouchHttp, &T::TouchTweens, &T::TouchContent,
         &T::TouchUi},
    };
    for (std::size_t i = 0; i < orders.size(); ++i)
    {
        EXPECT_EQ(FirstFrame(orders[i]), TableOrder) << "touch order " << i;
        engine::Runtime::ResetAll();
    }
}

TEST_F(RuntimeServicesTest, OneResetLeavesACleanEngineAndASecondRunLikeTheFirst)
{
    const std::vector<Touch> everything{&RuntimeServicesTest::TouchContent, &RuntimeServicesTest::TouchHttp,
                                        &RuntimeServicesTest::TouchUi,      &RuntimeServicesTest::TouchTweens,
                                        &RuntimeServicesTest::TouchWorld,   &RuntimeServicesTest::TouchAudio,
                                        &RuntimeServicesTest::TouchGame};
    const std::vector<std::string> first = FirstFrame(everything);
    ASSERT_EQ(first, TableOrder);
    // A tween and a request left in flight, so the reset has something to drop.
    TouchTweens();
    TouchHttp();

    engine::Runtime::ResetAll();
    EXPECT_EQ(engine::Runtime::ObjectCount(), 0u);
    EXPECT_EQ(engine::Runtime::FrameServices().Count(), 0u);
    EXPECT_EQ(engine::Runtime::LateServices().Count(), 0u);
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
    EXPECT_FALSE(engine::ContentSystem::IsInitialized());
    EXPECT_EQ(engine::HttpClient::Main().PendingCount(), 0u);
    EXPECT_EQ(engine::DrawList::Current().Size(), 0u);
    EXPECT_EQ(engine::UISystem::PassCount(), 0u);
    // Pumps joined by objects stay joined: nothing subscribes again after a reset.
    EXPECT_TRUE(RuntimeServices::IsAttached(RuntimeService::Audio, m_AudioPump));

    // A frame of the empty engine runs only what is still joined.
    events.Clear();
    app.RunFrames(1);
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"audio"}));

    EXPECT_EQ(FirstFrame(everything), first);
}

TEST_F(RuntimeServicesTest, AThrowingPumpIsLoggedWithItsSlotAndTheOthersRun)
{
    const engine::Action<> broken([] { throw std::runtime_error("pump broke"); });
    engine::Connection joined = RuntimeServices::Attach(RuntimeService::Http, broken);
    TouchAudio();
    app.RunFrames(2);
    joined.Disconnect();
    EXPECT_EQ(events.Count("audio"), 2u);
    EXPECT_TRUE(log.HasError("the HTTP service threw in its pump: pump broke"));
    app.RunFrames(1);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST_F(RuntimeServicesTest, OnlyStartAndLateSlotsTakePumps)
{
    EXPECT_FALSE(RuntimeServices::Attach(RuntimeService::WorldRender, m_AudioPump).Connected());
    EXPECT_FALSE(RuntimeServices::Attach(RuntimeService::Time, m_AudioPump).Connected());
    EXPECT_FALSE(RuntimeServices::IsAttached(RuntimeService::WorldRender, m_AudioPump));
    EXPECT_FALSE(RuntimeServices::IsAttached(RuntimeService::Time, m_AudioPump));
    EXPECT_EQ(log.ErrorCount(), 2u);
    // Joining twice joins once: the second join hands back no connection.
    TouchAudio();
    EXPECT_FALSE(RuntimeServices::Attach(RuntimeService::Audio, m_AudioPump).Connected());
    app.RunFrames(1);
    EXPECT_EQ(events.Count("audio"), 1u);
}

} // namespace
