#pragma once

#include "core/injection/Singleton.h"
#include "engine/core/Signal.h"
#include "engine/core/Routine.h"
#include "engine/core/Connection.h"
#include "startup/scene/SceneLoadOperation.h"

#include <memory>
#include <string>
#include <vector>

// How a loaded scene joined the others; the engine's loads always replace (Single).
enum class LoadSceneMode
{
    Single = 0,
    Additive = 1
};

// Loads engine scenes: at once with a callback when the scene is in, or asynchronously with a
// progress count from 0 to 100, a finish callback and a choice of whether the new scene may
// become active when it is ready. Scenes are numbered by the build list (SetBuildScenes).
// Lives for the whole run on its own object, kept across scene loads.
class SceneMgr : public LumoFrameWork::Singleton<SceneMgr>
{
public:
    using LoadedCallBack = engine::Action<const std::string&, LoadSceneMode>;

    // Progress of the current asynchronous load (0 to 100).
    engine::Signal<SceneMgr, int> ProgressValueNotify;
    // Called when the asynchronous load is done.
    engine::Action<> AsyncFinish;
    // The current asynchronous load.
    std::shared_ptr<SceneLoadOperation> AsyncOperation;
    engine::Action<const std::string&, LoadSceneMode> m_LoadedCallBack;

    // The scenes of the game in build order; a scene's build index is its position.
    static void SetBuildScenes(std::vector<std::string> sceneNames);
    static const std::vector<std::string>& BuildScenes();
    // The build index of a scene, -1 when it is not in the build list.
    static int GetBuildIndex(const std::string& sceneName);

    void Awake() override;
    void OnDestroy() override;

    // Replaces the loaded scenes with the named one; callBack when it is in. False (logged)
    // for a scene that is not in the build list or not registered.
    bool LoadScene(const std::string& sceneName, LoadedCallBack callBack);
    bool LoadScene(int index, LoadedCallBack callBack);
    // The engine's scene-loaded notification: unsubscribes and calls the callback.
    void SceneLoaded(const std::string& scene, LoadSceneMode mode);

    // Counts progress 0, 1, ... 100, one step a frame, and calls finish when the scene is in.
    // With active false the ready scene waits for ComeInScene. A load asked while another runs
    // replaces it (the earlier one is stopped and its callbacks are not called).
    bool LoadSceneAsync(const std::string& sceneName, engine::HandlerList<int> progress,
                        engine::Action<> finish, bool active);
    bool LoadSceneAsync(int index, engine::HandlerList<int> progress, engine::Action<> finish, bool active);
    // Lets the scene of the current asynchronous load become active.
    void ComeInScene();

    // The count an operation's progress allows: progress / 0.9 as a percent (the engine's
    // progress stops at 0.9 while a ready scene waits), clamped to 0..100 and truncated.
    static int TargetPercent(float progress);

private:
    engine::Routine LoadRoutine(std::shared_ptr<SceneLoadOperation> operation, bool active);
    engine::Routine ActivationWait(std::shared_ptr<SceneLoadOperation> operation, int value, bool active);
    void OnEngineSceneLoaded(const std::string& scene);
    static std::string NameAt(int index);

    engine::RoutineHandle m_LoadRoutine;
    // Our entry in the engine's scene-loaded notification, while a load is on its way.
    engine::Connection m_SceneLoaded;
    static inline std::vector<std::string> s_BuildScenes;
};
