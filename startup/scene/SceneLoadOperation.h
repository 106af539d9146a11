#pragma once

#include "engine/core/Action.h"

#include <memory>
#include <string>

// An asynchronous scene load over the engine's scenes, in the shape the scene loader expects:
// a progress from 0 to 1, a done flag and whether the scene may become active once it is ready.
//
// The engine builds a scene in one go, so a load is ready (progress 0.9, waiting for
// activation) from the first frame after it starts; once activation is allowed it asks the
// engine to load the scene, which happens at the end of that frame, and is done (progress 1)
// when the engine reports the scene loaded. Stepped by the frame services.
class SceneLoadOperation : public std::enable_shared_from_this<SceneLoadOperation>
{
public:
    static constexpr float ReadyProgress = 0.9f;

    // Starts loading the named scene (which must be registered with the engine); nullptr
    // (logged) when there is no such scene. The caller keeps it: a load nobody holds stops.
    static std::shared_ptr<SceneLoadOperation> Start(const std::string& sceneName);

    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& SceneName() const { return m_SceneName; }
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    bool IsDone() const { return m_Done; }
    bool allowSceneActivation = true;
    // Stops a load that has not asked the engine yet; a cancelled load never completes.
    void Cancel();
    bool IsCancelled() const { return m_Cancelled; }

private:
    explicit SceneLoadOperation(std::string sceneName);
    void Step();
    void OnSceneLoaded(const std::string& name);
    void Unhook();

    std::string m_SceneName;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Cancelled = false;
    bool m_Asked = false;
    // The frame-service entry and the engine's scene-loaded entry, removed when it ends.
    engine::Connection m_Step;
    engine::Connection m_Loaded;
};
