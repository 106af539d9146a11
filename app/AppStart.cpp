/*
 * Carries the first scene from platform start-up to a running game. Awake and Start subscribe to
 * the platform, language, battle stage and content-update events, and the handlers do the rest: a
 * successful platform report goes to StarGame, which enables the waiting game entry, and the
 * battle stage's event puts the hub on show. The handlers capture this, so OnDestroy drops the
 * subscriptions. Scene handles may be empty, so an object is looked up and tested at the moment of
 * use.
 */
#include "AppStart.h"

#include "GameLoadState.h"

#include "battle/stage/PlayStage.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelParam.h"
#include "hub/MainPanelView.h"
#include "platform/Bootstrap.h"
#include "platform/SDKService.h"
#include "startup/ContentUpdate/CheckUpdateMgr.h"
#include "startup/ContentUpdate/PreLoad.h"
#include "ui/panels/UIManager.h"

namespace
{
constexpr int StartText = 11080;
}

void AppStart::Show(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void AppStart::Awake()
{
    engine::TweenManager::SetCapacity(500, 200);
    m_SdkInit = Bootstrap::WXInitFinishEvent.Connect([this](bool result) { SdkInitFinish(result); });
    for (const auto& tip : Tips)
        Show(tip, false);
    Show(TipCanvasObj, false);
    m_LanguageChange =
        LumoFrameWork::EventManager::LanguageChangeEvent.Connect([this] { OnLanguageLoadFinished(); });
    m_MainPanel = PlayStage::RegisterMainPanelEvent.Connect([this] { OnRegisterMainPanel(); });
    if (engine::GameObject* tip = GlobalTip.Get()) engine::GameObject::DontDestroyOnLoad(tip);
}

void AppStart::Start()
{
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    CheckUpdateMgr* checker = CheckUpdateMgr::Instance();
    // The checker is optional: without one the list stays empty and the game still starts through
    // the platform event.
    if (checker != nullptr)
    {
        m_CheckUpdate.push_back(checker->OnExceptionEvent.Connect([this] { OnException(); }));
        m_CheckUpdate.push_back(checker->OnDownloadEvent.Connect(
            [this](const std::string& info, float percent) { OnDownload(info, percent); }));
        m_CheckUpdate.push_back(
            checker->OnCheckInfoEvent.Connect([this](const std::string& info) { OnCheckInfo(info); }));
        m_CheckUpdate.push_back(checker->OnInitFinishEvent.Connect([this] { OnInitFinish(); }));
        m_CheckUpdate.push_back(
            checker->OnCheckResultEvent.Connect([this](bool needUpdate) { CheckResult(needUpdate); }));
    }
    LumoFrameWork::EventManager::AssetLoadingEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(StartText),
        LumoFrameWork::GameLoadState::GetLoadPercent(0, 1));
}

void AppStart::OnDestroy()
{
    m_SdkInit.Disconnect();
    m_LanguageChange.Disconnect();
    m_MainPanel.Disconnect();
    MainPanelTemplate.Release();
    m_CheckUpdate.clear();
    // gameEntry and GameEntry are two separate fields: this one names an object to destroy along
    // with the component, while StarGame works on GameEntry.
    if (engine::GameObject* entry = gameEntry.Get()) engine::GameObject::Destroy(entry);
    if (engine::GameObject* pre = preObj.Get()) engine::GameObject::Destroy(pre);
}

void AppStart::SdkInitFinish(bool result)
{
    // A failed start is logged and enables nothing; the connection is kept, so a later report of
    // true can still start the game.
    if (!result)
    {
        engine::Log::Error("SDK初始化错误");
        return;
    }
    StarGame();
}

void AppStart::StarGame()
{
    // Both events go out before the entry is looked up, so they are sent even when the game then
    // cannot start.
    SDKService::Analytics("game_start", "点击游戏开始", 1);
    SDKService::Analytics("loading_game", "开始加载游戏资源", 1);
    LumoFrameWork::GameEntry* entry = GameEntry.Get();
    if (entry == nullptr)
    {
        engine::Log::Error("AppStart.StarGame: the scene has no game entry; the game cannot start");
        return;
    }
    // The entry was built disabled, with its first state waiting; enabling it sets the game off.
    // It is then kept across scene loads, because the world hangs on it.
    entry->SetEnabled(true);
    engine::GameObject::DontDestroyOnLoad(entry->GetGameObject());
}

void AppStart::OnLanguageLoadFinished()
{
    for (const auto& tip : Tips)
        Show(tip, true);
    Show(TipCanvasObj, false);
}

void AppStart::OnRegisterMainPanel()
{
    // Hidden ahead of the checks below, so the canvas goes even when the hub cannot be registered.
    Show(TipCanvasObj, false);
    engine::GameObject* hub = MainPanel.Get();
    if (hub == nullptr)
    {
        // Without the hub the battle starts all the same.
        engine::Log::Error("AppStart.OnRegisterMainPanel: the scene holds no hub view");
        return;
    }
    LumoFrameWork::GameEntry* entry = GameEntry.Get();
    LumoFrameWork::GameWorld* world = entry != nullptr ? entry->GameWorld() : nullptr;
    auto* uiMgr = world != nullptr && world->Context() != nullptr
                      ? world->Context()->Get<LumoFrameWork::UIManager>()
                      : nullptr;
    if (uiMgr == nullptr)
    {
        engine::Log::Error("AppStart.OnRegisterMainPanel: no UI manager to register the hub with");
        return;
    }
    // Registered once for the run.
    if (uiMgr->GetPanel<::MainPanel>() != nullptr) return;
    hub->SetActive(true);
    auto* view = hub->GetComponent<MainPanelView>();
    if (view == nullptr)
    {
        engine::Log::Error("AppStart.OnRegisterMainPanel: the hub object carries no MainPanelView");
        return;
    }
    // The leading :: picks the global panel class; inside AppStart the plain name MainPanel is the
    // handle field.
    uiMgr->AddPanelByHand<::MainPanel>(view, std::make_shared<MainPanelParam>());
}

void AppStart::ToGame()
{
    ::PreLoad* screen = PreLoad.Get();
    CheckUpdateMgr* checker = CheckUpdateMgr::Instance();
    if (screen == nullptr || checker == nullptr) return;
    screen->OnUpdateBtnClickEvent.Add([checker] { checker->StartUpdate(); });
    screen->OnStartBtnClickEvent.Add([this] { StarGame(); });
    screen->SetUpdate(true);
    // Init comes last, once the buttons are wired and the screen is shown, so whatever the checker
    // reports from here on finds the screen ready.
    checker->Init();
}

void AppStart::CheckResult(bool needUpdate)
{
    if (::PreLoad* screen = PreLoad.Get())
        screen->ActiveUpdateBtn(needUpdate);
    else
        engine::Log::Error("AppStart.CheckResult: no content-update screen");
}

void AppStart::OnInitFinish()
{
    // The update screen is closed before the game starts; without a screen the game starts all the
    // same.
    if (::PreLoad* screen = PreLoad.Get()) screen->SetUpdate(false);
    StarGame();
}

void AppStart::OnCheckInfo(const std::string& info)
{
    if (::PreLoad* screen = PreLoad.Get()) screen->SetTip(info);
}

void AppStart::OnDownload(const std::string& info, float percent)
{
    if (::PreLoad* screen = PreLoad.Get()) screen->UpdateProgress(info, percent);
}
