/*
 * Links the engine's component callbacks to the static SDKService. Awake makes the connections,
 * Start publishes the device id before it raises the finish event and starts the services, Update
 * passes on the frame time, and OnDestroy drops both connections.
 */
#include "platform/Bootstrap.h"

#include "platform/SDKService.h"

#include "battle/stage/PlayStage.h"

#include "sdk/SdkSettings.h"

#include "core/save/LocalSave.h"
#include "core/save/UserMsg.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

void Bootstrap::Awake()
{
    m_Pause = engine::Application::PauseChanged().Connect(
        engine::Action<bool>(this, &Bootstrap::OnApplicationPause));
    // Analytics is overloaded, so the cast picks the version with an int parameter value; without
    // it the address would be ambiguous.
    m_BattleAnalytics = PlayStage::AnalyticsEvent.Connect(
        static_cast<void (*)(const std::string&, const std::string&, int)>(&SDKService::Analytics));
}

void Bootstrap::Start()
{
    const std::string deviceId =
        LumoFrameWork::LocalSave::DeviceIdOf(engine::DataFolder::Current(), engine::StoredSettings::Main());
    // The device id is the player's identity: the log gets it masked only.
    engine::Log::Info("设备ID: " + sdk::SdkSettings::Masked(deviceId));
    // Set before the event below is raised, so its listeners already find the id.
    LumoFrameWork::UserMsg::OpenId = deviceId;
    // Start-up goes on at once; the services finish starting in the background.
    if (!WXInitFinishEvent.Empty()) WXInitFinishEvent.Invoke(true);
    (void)SDKService::Init();
}

void Bootstrap::Update()
{
    SDKService::TickFrame(engine::Time::DeltaTime());
}

void Bootstrap::OnDestroy()
{
    m_Pause.Disconnect();
    m_BattleAnalytics.Disconnect();
}

void Bootstrap::OnApplicationPause(bool pause)
{
    SDKService::OnPause(pause);
}
