#pragma once

#include "core/world/GameWorld.h"
#include "core/world/HotBehaviour.h"
#include "core/world/WorldStartUp.h"
#include "engine/core/Math.h"

#include <memory>

namespace LumoFrameWork
{

// The one engine component through which the engine drives the game. When it is created it
// fixes the frame rate and the screen figures and builds the world; every engine frame it
// forwards the frame, the late frame and the fixed step to the world, once per FrameCount
// engine frames. It also hosts the framework's frame-stepped routines.
class GameEntry : public HotBehaviour
{
public:
    GameEntry();
    ~GameEntry() override;

    // The composition the world is built with; set before the entry is created.
    static void SetStartUp(WorldStartUp startUp);

    // The entry of the run, or nullptr.
    static GameEntry* Instance() { return s_Instance; }
    // Screen width and height in pixels, read when the entry is created.
    static engine::Vector2 CurScreenPixel() { return s_CurScreenPixel; }
    // (width / height) / 0.5625: 1.0 on a 9:16 portrait screen.
    static float ScreenRatio() { return s_ScreenRatio; }
    // Distance in pixels from the screen's corner to its centre, times 0.01, plus 1.
    static float MaxDistance() { return s_MaxDistance; }

    LumoFrameWork::GameWorld* GameWorld() const { return m_GameWorld.get(); }

    // Frame divider (a scene setting): the world is ticked once per FrameCount engine frames.
    int FrameCount = 1;
    // Frames counted since the last forwarded frame, late frame and fixed step.
    int UpdateFrameCount = 0;
    int LateUpdateFrameCount = 0;
    int FixedUpdateFrameCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    static inline GameEntry* s_Instance = nullptr;
    static inline engine::Vector2 s_CurScreenPixel{};
    static inline float s_ScreenRatio = 1.0f;
    static inline float s_MaxDistance = 0.0f;

    // Counts one frame; true when this one is forwarded.
    bool Forward(int& counter) const;

    std::unique_ptr<LumoFrameWork::GameWorld> m_GameWorld;
};

} // namespace LumoFrameWork
