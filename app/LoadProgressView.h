#pragma once

#include "core/events/IRelease.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine
{
class Button;
class Image;
} // namespace engine

class MyText;

// The loading bar of the first scene: shows every loading message and percent broadcast while
// it lives, and hides itself once a percent above 97 has been shown. When start-up cannot go
// on it shows the fault and a retry.
class LoadProgressView : public LumoFrameWork::HotBehaviour
{
public:
    // Start-up cannot go on: the message to show and what the retry does.
    static inline engine::Signal<LoadProgressView, std::string, engine::Action<>> StartUpFaultEvent;
    // The fault is over (the step went on after all, or the retry was taken).
    static inline engine::Signal<LoadProgressView> StartUpFaultClearedEvent;
    // For the start-up states.
    static void ReportStartUpFault(const std::string& message, engine::Action<> retry)
    {
        StartUpFaultEvent.Invoke(message, retry);
    }
    static void ClearStartUpFault() { StartUpFaultClearedEvent.Invoke(); }

    // Scene settings; each may be absent.
    engine::Handle<engine::Image> progressbarFg;
    engine::Handle<MyText> loadDes;
    engine::Handle<MyText> loadPercent;
    engine::Handle<engine::Button> retryBtn;

    void Awake() override;
    void OnDestroy() override;

    void OnSceneLoading(const std::string& des, int percent);
    // Shows the fault's message with the retry.
    void OnStartUpFault(const std::string& message, engine::Action<> retry);
    // The retry, as the retry button takes it: hides the fault and runs the retry once.
    void Retry();
    bool ShowsFault() const { return static_cast<bool>(m_Retry); }
    const std::string& FaultMessage() const { return m_FaultMessage; }

private:
    void ClearFault();

    std::shared_ptr<LumoFrameWork::IRelease> sceneLoadingEvent;
    std::shared_ptr<LumoFrameWork::IRelease> assetLoadingEvent;
    engine::Connection m_Fault;
    engine::Connection m_FaultCleared;
    bool m_RetryWired = false;
    engine::Action<> m_Retry;
    std::string m_FaultMessage;
};
