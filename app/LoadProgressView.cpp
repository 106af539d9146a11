/*
 * Turns broadcast loading messages and start-up faults into what the loading bar shows. Awake
 * subscribes to both loading events and both fault signals, then hides the object; the first
 * message or fault shows it again. A fault leaves its retry in m_Retry, which also decides whether
 * a fault counts as shown, and the button's tap takes it from there. OnDestroy ends the four
 * subscriptions.
 */
#include "LoadProgressView.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

#include <utility>

void LoadProgressView::Awake()
{
    // The loading callbacks hold a handle rather than this, so a message that comes after the view
    // is gone finds null and is dropped.
    const engine::Handle<LoadProgressView> self = engine::MakeHandle(this);
    auto show = [self](const std::string& des, int percent)
    {
        if (LoadProgressView* view = self.Get()) view->OnSceneLoading(des, percent);
    };
    sceneLoadingEvent = LumoFrameWork::EventManager::SceneLoadingEvent.Subscribe(show);
    assetLoadingEvent = LumoFrameWork::EventManager::AssetLoadingEvent.Subscribe(show);
    m_Fault = StartUpFaultEvent.Connect([this](const std::string& message, const engine::Action<>& retry)
                                        { OnStartUpFault(message, retry); });
    m_FaultCleared = StartUpFaultClearedEvent.Connect([this] { ClearFault(); });
    GetGameObject()->SetActive(false);
}

void LoadProgressView::OnDestroy()
{
    if (sceneLoadingEvent) sceneLoadingEvent->Release();
    if (assetLoadingEvent) assetLoadingEvent->Release();
    sceneLoadingEvent.reset();
    assetLoadingEvent.reset();
    m_Fault.Disconnect();
    m_FaultCleared.Disconnect();
    m_Retry = {};
}

void LoadProgressView::OnSceneLoading(const std::string& des, int percent)
{
    engine::GameObject* object = GetGameObject();
    if (!object->ActiveSelf()) object->SetActive(true);
    // The fill is a fraction: 45 percent gives 0.45.
    if (engine::Image* bar = progressbarFg.Get()) bar->SetFillAmount(static_cast<float>(percent) / 100.0f);
    if (MyText* text = loadDes.Get()) text->SetText(des);
    if (MyText* text = loadPercent.Get()) text->SetText(std::to_string(percent) + "%");
    // 97 keeps the bar on screen, 98 hides it; a later lower percent shows it again.
    if (percent > 97) object->SetActive(false);
}

void LoadProgressView::OnStartUpFault(const std::string& message, engine::Action<> retry)
{
    m_FaultMessage = message;
    m_Retry = std::move(retry);
    GetGameObject()->SetActive(true);
    if (MyText* text = loadDes.Get()) text->SetText(message);
    if (engine::Button* button = retryBtn.Get())
    {
        // The listener is added once for the view's life; a second one would call Retry twice for
        // each tap.
        if (!m_RetryWired)
        {
            const engine::Handle<LoadProgressView> self = engine::MakeHandle(this);
            button->OnClick().AddListener(
                [self]
                {
                    if (LoadProgressView* view = self.Get()) view->Retry();
                });
            m_RetryWired = true;
        }
        button->GetGameObject()->SetActive(true);
    }
}

void LoadProgressView::Retry()
{
    if (!m_Retry) return;
    // Taken once: a second tap before the step reports again does nothing.
    engine::Action<> retry = std::move(m_Retry);
    // The old fault is cleared before the retry runs, so a fault that the retry reports at once
    // keeps its own message and button.
    ClearFault();
    retry();
}

void LoadProgressView::ClearFault()
{
    m_Retry = {};
    m_FaultMessage.clear();
    if (engine::Button* button = retryBtn.Get()) button->GetGameObject()->SetActive(false);
}
