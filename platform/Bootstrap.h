#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"

// Drives SDKService from the first scene. At its start it records the device id as the
// player's open id, raises WXInitFinishEvent with true and only then starts the services in the
// background: the game never waits for them. Afterwards it hands every frame and every pause
// or resume of the application to the facade.
class Bootstrap : public engine::Component
{
public:
    // The platform is ready (always true here); the start component listens. Raised on the
    // scene start's call stack, before any service starts.
    static inline engine::Signal<Bootstrap, bool> WXInitFinishEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnApplicationPause(bool pause);

    // The application's pause notices, for as long as this component lives.
    engine::Connection m_Pause;
    // The battle's analytics moments (PlayStage::AnalyticsEvent), sent through SDKService.
    engine::Connection m_BattleAnalytics;
};
