/*
 * Carries one scene load from start to end in steps taken by the frame services. The first step
 * raises progress to 0.9, a later one asks the engine once activation is allowed, and the engine's
 * scene-loaded report marks it done. Done, cancelled or destroyed, the operation drops both
 * subscriptions through Unhook.
 */
#include "startup/scene/SceneLoadOperation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

SceneLoadOperation::SceneLoadOperation(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

SceneLoadOperation::~SceneLoadOperation()
{
    Unhook();
}

std::shared_ptr<SceneLoadOperation> SceneLoadOperation::Start(const std::string& sceneName)
{
    if (!engine::SceneManager::HasScene(sceneName))
    {
        engine::Log::Error("SceneLoadOperation: no scene named '" + sceneName + "'");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<SceneLoadOperation> operation(new SceneLoadOperation(sceneName));
    // Held by whoever started it; the service only looks in while it lives.
    const std::weak_ptr<SceneLoadOperation> self = operation;
    operation->m_Step = engine::Runtime::FrameServices().Connect(engine::Action<>(
        [self]
        {
            if (auto alive = self.lock()) alive->Step();
        }));
    return operation;
}

void SceneLoadOperation::Step()
{
    if (m_Done || m_Cancelled) return;
    // Becoming ready and asking the engine never fall in the same step, so progress stands at 0.9
    // for at least one step even when activation is already allowed.
    if (m_Progress < ReadyProgress)
    {
        m_Progress = ReadyProgress;
        return;
    }
    if (!allowSceneActivation || m_Asked) return;
    m_Asked = true;
    // Subscribed before LoadScene is called below, so the report cannot come while nobody listens.
    // The weak pointer keeps the subscription from holding the operation alive.
    const std::weak_ptr<SceneLoadOperation> self = weak_from_this();
    m_Loaded = engine::SceneManager::SceneLoaded().Connect(engine::Action<const std::string&>(
        [self](const std::string& name)
        {
            if (auto operation = self.lock()) operation->OnSceneLoaded(name);
        }));
    if (!engine::SceneManager::LoadScene(m_SceneName))
    {
        // Unregistered since the start: the load can never complete.
        engine::Log::Error("SceneLoadOperation: the scene '" + m_SceneName + "' can no longer be loaded");
        Cancel();
    }
}

void SceneLoadOperation::OnSceneLoaded(const std::string& name)
{
    // The report carries a scene name, and one for another scene is passed over.
    if (name != m_SceneName || m_Done || m_Cancelled) return;
    m_Progress = 1.0f;
    m_Done = true;
    Unhook();
}

void SceneLoadOperation::Cancel()
{
    if (m_Done) return;
    if (m_Asked && !m_Cancelled)
        engine::Log::Info("SceneLoadOperation: '" + m_SceneName +
                          "' was already asked of the engine; it still loads");
    m_Cancelled = true;
    Unhook();
}

void SceneLoadOperation::Unhook()
{
    m_Loaded.Disconnect();
    m_Step.Disconnect();
}
