#pragma once

#include "core/injection/Singleton.h"
#include "engine/content/ContentHandle.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
}
namespace LumoFrameWork
{
class GameEntry;
}
class PreLoad;
// The content-update screen's type; the start component's field of it is named PreLoad.
using PreLoadScreen = PreLoad;

// The start component of the first scene: holds the scene's loading objects and switches the
// game on (enables the disabled game entry) once the platform layer reports that it is ready.
class AppStart : public LumoFrameWork::Singleton<AppStart>
{
public:
    // Scene settings; each may be absent.
    engine::Handle<engine::GameObject> preObj;
    engine::Handle<engine::GameObject> gameEntry;
    engine::Handle<PreLoadScreen> PreLoad;
    // A tip layer that survives scene loads.
    engine::Handle<engine::GameObject> GlobalTip;
    // The game entry, disabled in the scene until StarGame.
    engine::Handle<LumoFrameWork::GameEntry> GameEntry;
    // The hub's view, a scene object hidden until the battle stage starts the game.
    engine::Handle<engine::GameObject> MainPanel;
    // The hub's template, held while the hub lives: its cards and cells are copied from parts
    // of it once it shows, and would otherwise parse the large file again.
    engine::ContentHandle<engine::TemplateAsset> MainPanelTemplate;
    // Hidden at start, on every language change and when the game starts.
    engine::Handle<engine::GameObject> TipCanvasObj;
    // Hidden until the first language change.
    std::vector<engine::Handle<engine::GameObject>> Tips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SdkInitFinish(bool result);
    void StarGame();
    void OnLanguageLoadFinished();
    // The way into the content-update screen; nothing calls it in this build.
    void ToGame();

    // The content-update checker's notifications.
    void CheckResult(bool needUpdate);
    void OnInitFinish();
    void OnCheckInfo(const std::string& info);
    void OnDownload(const std::string& info, float percent);
    void OnException() {}

    // The battle stage starts the game: the tip canvas goes, the hub object is shown and
    // registered with the UI manager as MainPanel (nothing when one is registered already).
    void OnRegisterMainPanel();

private:
    static void Show(const engine::Handle<engine::GameObject>& object, bool active);

    engine::Connection m_SdkInit;
    engine::Connection m_LanguageChange;
    engine::Connection m_MainPanel;
    std::vector<engine::Connection> m_CheckUpdate;
};
